// Ancestry over a user list: which names lie above or below a symbol, as the
// cycle checks of inserts and renames need it. Names compare without regard
// to case; each symbol is expanded once per question, so a list file that
// already holds a cycle gives an answer instead of a hang, and a list of any
// depth gives one without overflowing the stack.
#include "market/userlist.h"

#include <strings.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

std::string Folded(const char* name) {
    std::string folded = name;
    for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

bool SameNameNoCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

}  // namespace

// The walks keep their own stack of names still to expand, so a list of any
// depth is walked without a deep call stack.

// name equals symbol or lies above one of its parents.
bool UserList::isAncestor(const char* name, const char* symbol, std::set<std::string>& seen) {
    std::vector<std::string> pending{symbol};
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        if (SameNameNoCase(name, next.c_str())) return true;
        if (!seen.insert(Folded(next.c_str())).second) continue;
        for (const NODEKEEPER& link : parentLinks(next.c_str())) pending.emplace_back(link.parent);
    }
    return false;
}

// name is a child of symbol or lies below one of its children.
bool UserList::isDescendant(const char* name, const char* symbol, std::set<std::string>& seen) {
    std::vector<std::string> pending{symbol};
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        if (!seen.insert(Folded(next.c_str())).second) continue;
        for (const NODEKEEPER& link : Children(next.c_str())) {
            if (SameNameNoCase(name, link.symbol)) return true;
            pending.emplace_back(link.symbol);
        }
    }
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
