// '*' and '?' are refused beside the path characters: the directory searches
// would read them as wildcards. A list name is a stem, so it holds no '.'.
#include "dbmanager/newname.h"

#include "market/names.h"

#include <cstring>

int IsValidNewName(const char* name) { return IsSafeFileStem(name) && !std::strpbrk(name, "*?") ? 1 : 0; }

int IsValidListName(const char* name) { return IsValidNewName(name) && !std::strchr(name, '.') ? 1 : 0; }
