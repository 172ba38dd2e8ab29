// '*' and '?' are refused beside the path characters: the directory searches
// would read them as wildcards.
#include "dbmanager/newname.h"

#include "market/names.h"

#include <cstring>

int IsValidNewName(const char* name) { return IsSafeFileStem(name) && !std::strpbrk(name, "*?") ? 1 : 0; }
