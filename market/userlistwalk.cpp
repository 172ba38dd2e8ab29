// Ancestry over a user list: which names lie above or below a symbol, as the
// cycle checks of inserts and renames need it. Names compare without regard
// to case; each symbol is expanded once per question, so a list file that
// already holds a cycle gives an answer instead of a hang.
#include "market/userlist.h"

#include <cctype>
#include <strings.h>

namespace {

std::string Folded(const char* name) {
    std::string folded = name;
    for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

bool SameNameNoCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

}  // namespace

// name equals symbol or lies above one of its parents.
bool UserList::isAncestor(const char* name, const char* symbol, std::set<std::string>& seen) {
    if (SameNameNoCase(name, symbol)) return true;
    if (!seen.insert(Folded(symbol)).second) return false;
    for (const NODEKEEPER& link : parentLinks(symbol))
        if (isAncestor(name, link.parent, seen)) return true;
    return false;
}

// name is a child of symbol or lies below one of its children.
bool UserList::isDescendant(const char* name, const char* symbol, std::set<std::string>& seen) {
    if (!seen.insert(Folded(symbol)).second) return false;
    for (const NODEKEEPER& link : Children(symbol))
        if (SameNameNoCase(name, link.symbol) || isDescendant(name, link.symbol, seen)) return true;
    return false;
}

int UserList::IsCircRef(const char* parent, const char* child) {
    ReadRun run(*this);
    if (SameNameNoCase(parent, child)) return 1;
    // parent under child's tree, or child above parent: the new link closes a loop.
    std::set<std::string> above;
    if (isAncestor(child, parent, above)) return 1;
    std::set<std::string> below;
    return isDescendant(parent, child, below);
}

int UserList::CanRename(const char* oldName, const char* newName) {
    if (status || SameNameNoCase(oldName, newName)) return 0;
    ReadRun run(*this);
    // A new name above old's parents or below old would close a loop once merged.
    std::set<std::string> above;
    for (const NODEKEEPER& link : parentLinks(oldName))
        if (isAncestor(newName, link.parent, above)) return 0;
    std::set<std::string> below;
    return !isDescendant(newName, oldName, below);
}
