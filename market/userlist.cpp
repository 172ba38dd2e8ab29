// User-list links: opening a list, inserting and removing the key pair of a
// link, and the lookups over up keys (a symbol's parents) and down keys (a
// parent's children). Every change of a link is one write run of the file, so
// a link is there whole or not at all, also after a kill.
#include "market/userlist.h"

#include "market/names.h"
#include "market/userlistkeys.h"
#include "platform/recfile/keys.h"
#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The file a list name opens: ".lis" added to a bare stem; empty when the
// name could reach outside the list directory or names a file of another
// kind (its extension is not ".lis" in any case), which a create would empty.
std::string ListFileName(const char* fileName) {
    if (!IsSafeFileStem(fileName)) return {};
    std::string name = fileName;
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos) return name + ".lis";
    return strcasecmp(name.c_str() + dot, ".lis") == 0 ? name : std::string();
}

// The list's root name: the file name without its extension.
std::string Stem(const char* fileName) {
    std::string name = fileName ? fileName : "";
    return name.substr(0, name.rfind('.'));
}

// A created list's one index, which tells that its links carry an order.
constexpr const char* kOrderedIndex = "ordered";
constexpr int kOrderedKeyBytes = 26;

// Writes blank as the list file fileName in directory, which must not exist
// yet; the file's name, or empty when it could not be written whole.
std::string WrittenBlank(const std::string& blank, const char* directory, const char* fileName) {
    const std::string name = ListFileName(fileName);
    if (name.empty() || blank.empty()) return {};
    const std::string path = std::string(directory ? directory : "") + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    const bool written = write(fd, blank.data(), blank.size()) == static_cast<ssize_t>(blank.size());
    if (close(fd) == 0 && written) return name;
    unlink(path.c_str());
    return {};
}

// The whole file at path; empty when it cannot be read.
std::string FileBytes(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    char buffer[16384];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return got < 0 ? std::string() : bytes;
}

// The name BlankFile makes its file under: no list's, which end in ".lis".
constexpr const char* kBlankName = "~blank.tmp";

bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool SameLink(const NODEKEEPER& a, const NODEKEEPER& b) {
    return std::strncmp(a.parent, b.parent, sizeof a.parent) == 0 &&
           std::strncmp(a.symbol, b.symbol, sizeof a.symbol) == 0 && a.order == b.order;
}

}  // namespace

UserList::UserList(const char* fileName, int mode, const char* directory)
    : TBtree(ListFileName(fileName).c_str(), mode, directory) {
    if (status) return;
    if (mode == 4) {
        ordered = 1;
        CreateNdx(kOrderedIndex, 1, kOrderedKeyBytes);
        AddRoot(fileName);
    } else {
        ordered = OpenNdx(kOrderedIndex) != -1;
    }
}

UserList::UserList(const char* fileName, const char* directory, const std::string& blank)
    : TBtree(WrittenBlank(blank, directory, fileName).c_str(), 2, directory) {
    if (status) return;
    ordered = OpenNdx(kOrderedIndex) != -1;
}

std::string UserList::BlankFile(const char* directory) {
    const std::string path = std::string(directory ? directory : "") + kBlankName;
    bool made;
    {
        TBtree file(kBlankName, 4, directory);
        made = file.status == 0 && file.CreateNdx(kOrderedIndex, 1, kOrderedKeyBytes) != -1;
    }
    std::string bytes = made ? FileBytes(path) : std::string();
    TOV_Delete(path.c_str());
    return bytes;
}

void UserList::AddRoot(const char* fileName) {
    std::string stem = Stem(fileName);
    if (!stem.empty()) insertLink("", stem.c_str(), 1, 0);
}

// Keys. Up keys put the child first so that a symbol's parents lie together;
// down keys put the parent first, then the order, so children sort by it.

int UserList::makeLinkKey(char* key, char kind, const char* parent, const char* child, int16_t order) {
    if (kind == kDown)
        return ordered ? MakeKey(0, key, "csis", &kind, parent, &order, child)
                       : MakeKey(0, key, "css", &kind, parent, child);
    return ordered ? MakeKey(0, key, "cssi", &kind, child, parent, &order)
                   : MakeKey(0, key, "css", &kind, child, parent);
}

int UserList::makePrefix(char* key, char kind, const char* first, const char* second) {
    return second ? MakeKey(0, key, "css", &kind, first, second) : MakeKey(0, key, "cs", &kind, first);
}

// Decodes the link at the cursor of index 0, stepping on (forward or back)
// over keys that begin with prefix but are no link; 0 once the cursor leaves
// the keys that begin with it.
int UserList::linkHere(const char* prefix, NODEKEEPER& node, bool forward) {
    for (;;) {
        if (KeyCheck(0, prefix) != NDX_KEYMATCH) return 0;
        unsigned char key[kKeyBytes];
        int length = CurrentKey(0, reinterpret_cast<char*>(key));
        if (length > 0 && ll::DecodeLinkKey(key, static_cast<std::size_t>(length), ordered, node)) {
            lastKey.assign(reinterpret_cast<char*>(key), static_cast<std::size_t>(length));
            lastLink = node;
            return 1;
        }
        if ((forward ? Next(0) : Prev(0)) == -1) return 0;
    }
}

// Positions index 0 on the link's key of the given kind.
int UserList::locateLink(const NODEKEEPER& node, char kind) {
    if (lastKey.size() > 1 && lastKey[1] == kind && SameLink(node, lastLink)) return Locate(0, lastKey.data(), 1) != -1;
    char key[kKeyBytes];
    makeLinkKey(key, kind, node.parent, node.symbol, node.order);
    return Locate(0, key, 1) != -1;
}

int UserList::firstWith(const char* prefix, NODEKEEPER& node) {
    return Locate(0, prefix, 0) != -1 && linkHere(prefix, node, true);
}

int UserList::insertLink(const char* parent, const char* child, int active, int16_t order) {
    WriteRun run(*this);
    return run.ok() && insertKeys(parent, child, active, order) && run.commit();
}

int UserList::insertKeys(const char* parent, const char* child, int active, int16_t order) {
    char down[kKeyBytes], up[kKeyBytes];
    makeLinkKey(down, kDown, parent, child, order);
    makeLinkKey(up, active ? kUp : kUpInactive, parent, child, order);
    return Insert(0, down, 0) != -1 && Insert(0, up, 0) != -1;
}

int UserList::removeLink(const char* parent, const char* child, int16_t order) {
    WriteRun run(*this);
    int removed = 0;
    for (char kind : {kDown, kUp, kUpInactive}) {
        char key[kKeyBytes];
        makeLinkKey(key, kind, parent, child, order);
        if (Delete(0, key, 0) != -1) removed = 1;
    }
    return removed && run.commit();
}

int UserList::SetParentChild(const char* parent, const char* child, int active, int order) {
    if (status) return 0;
    // The check and the insert are one run, so no other program links the
    // two the other way round in between.
    WriteRun run(*this);
    if (!run.ok() || IsCircRef(parent, child)) return 0;
    return AddLink(parent, child, active, order) && run.commit();
}

int UserList::AddLink(const char* parent, const char* child, int active, int order) {
    if (status) return 0;
    return insertKeys(parent, child, active, ordered ? static_cast<int16_t>(order) : 0);
}

int UserList::DelSingleParentChild(const char* parent, const char* child) {
    if (status) return 0;
    WriteRun run(*this);
    if (!run.ok()) return 0;
    int16_t order = 0;
    if (ordered) {
        // Only the up key tells the order, and so which down key is the link's.
        NODEKEEPER link;
        char key[kKeyBytes];
        makePrefix(key, kUp, child, parent);
        if (!firstWith(key, link)) {
            makePrefix(key, kUpInactive, child, parent);
            if (!firstWith(key, link) && !halfLink(parent, child, link)) return 0;
        }
        order = link.order;
    }
    return removeLink(parent, child, order) && run.commit();
}

// A down key parent -> child without an up key, as a program killed between
// the two inserts of a link could leave it before links were written whole.
int UserList::halfLink(const char* parent, const char* child, NODEKEEPER& link) {
    for (const NODEKEEPER& node : Children(parent)) {
        if (std::strncmp(node.symbol, child, 8) != 0) continue;
        link = node;
        return 1;
    }
    return 0;
}

int UserList::DelParentChild(const char* parent, const char* child) {
    if (status) return 0;
    WriteRun run(*this);
    if (!run.ok()) return 0;
    bool isParent = false;
    for (const NODEKEEPER& link : parentLinks(child)) isParent |= SameName(link.parent, parent);
    if (!isParent) return 0;
    removeBelow(child);
    DelSingleParentChild(parent, child);
    return run.commit();
}

int UserList::RemoveSymbol(const char* symbol) {
    if (status) return 0;
    WriteRun run(*this);
    if (!run.ok()) return 0;
    // Nothing else changes the file in this run, so a link FindSymbol finds
    // is one of the symbol's parents: DelParentChild's check holds. While
    // only the links' own removals change it, the links read at the start,
    // less those removed, are what FindSymbol would find in turn, and a link
    // whose parent's name is whole is removed by its own keys.
    std::vector<NODEKEEPER> known = parentLinks(symbol);
    bool exact = true, failed = false;
    int removed = 0;
    NODEKEEPER link{}, last{};
    for (;;) {
        if (exact && known.empty()) break;
        if (exact)
            link = known.front();
        else if (!FindSymbol(symbol, link))
            break;
        if (failed && SameLink(link, last) && link.active == last.active) break;
        const bool below = removeBelow(link.symbol);
        exact = exact && !below && strnlen(link.parent, sizeof link.parent) < 8;
        if (exact) {
            failed = !removeLink(link.parent, link.symbol, ordered ? link.order : 0);
            if (!failed) std::erase_if(known, [&](const NODEKEEPER& k) { return SameLink(k, link); });
        } else {
            failed = !DelSingleParentChild(link.parent, link.symbol);
        }
        last = link;
        if (below || !failed) removed = 1;
    }
    return run.commit() ? removed : 0;
}

// Removes the links to every child of symbol, and every link below them.
// Each symbol's children are read once, so a cycle in the file ends the walk,
// and the walk keeps its own stack, so a list of any depth is cleared.
bool UserList::removeBelow(const char* symbol) {
    bool removed = false;
    std::set<std::string> seen;
    std::vector<std::string> pending{symbol};
    while (!pending.empty()) {
        const std::string parent = std::move(pending.back());
        pending.pop_back();
        if (!seen.insert(parent).second) continue;
        for (const NODEKEEPER& link : Children(parent.c_str())) {
            removed |= removeLink(parent.c_str(), link.symbol, link.order) != 0;
            pending.emplace_back(link.symbol);
        }
    }
    return removed;
}

// Lookups.

int UserList::TopSymbol(NODEKEEPER& node) { return FirstChild("", node); }

int UserList::FindSymbol(const char* symbol, NODEKEEPER& node) {
    if (status) return 0;
    ReadRun run(*this);
    char key[kKeyBytes];
    makePrefix(key, kUp, symbol, nullptr);
    if (firstWith(key, node)) return 1;
    makePrefix(key, kUpInactive, symbol, nullptr);
    return firstWith(key, node);
}

int UserList::FindNextSymbol(NODEKEEPER& node) {
    if (status) return 0;
    ReadRun run(*this);
    Kind kind = node.active ? kUp : kUpInactive;
    char prefix[kKeyBytes];
    makePrefix(prefix, kind, node.symbol, nullptr);
    if (!locateLink(node, kind)) return 0;
    if (Next(0) != -1 && linkHere(prefix, node, true)) return 1;
    if (kind == kUpInactive) return 0;
    // After the last active link come the inactive ones.
    makePrefix(prefix, kUpInactive, node.symbol, nullptr);
    return firstWith(prefix, node);
}

void UserList::forEachKey(char kind, const std::function<void(const unsigned char* key, int length)>& visit) {
    if (status) return;
    ReadRun run(*this);
    char prefix[kKeyBytes];
    MakeKey(0, prefix, "c", &kind);
    for (int on = Locate(0, prefix, 0) != -1; on && KeyCheck(0, prefix) == NDX_KEYMATCH; on = Next(0) != -1) {
        unsigned char key[kKeyBytes];
        const int length = CurrentKey(0, reinterpret_cast<char*>(key));
        if (length > 0) visit(key, length);
    }
}

void UserList::forEachLink(char kind, const std::function<void(const char* name, const NODEKEEPER& link)>& visit) {
    forEachKey(kind, [&](const unsigned char* key, int length) {
        NODEKEEPER node;
        // The first text whole: the decoded link holds only 8 characters of it.
        KeyPart parts[4];
        if (ll::DecodeLinkKey(key, static_cast<std::size_t>(length), ordered, node) &&
            KeyParts(key, length, parts, 4) > 1)
            visit(parts[1].text, node);
    });
}

void UserList::forEachUpLink(const std::function<void(const char* name, const NODEKEEPER& link)>& visit) {
    ReadRun run(*this);
    for (char kind : {kUp, kUpInactive}) forEachLink(kind, visit);
}

std::unordered_set<std::string> UserList::ListedSymbols() {
    std::unordered_set<std::string> names;
    forEachUpLink([&](const char* name, const NODEKEEPER&) { names.emplace(name); });
    return names;
}

// A name of up to 8 characters is its decoded link's symbol, so the walk of
// its up keys that parentLinks makes keeps to the name's own keys: the links
// in walk order are the ones it gives.
std::unordered_map<std::string, std::vector<NODEKEEPER>> UserList::ListedLinks() {
    std::unordered_map<std::string, std::vector<NODEKEEPER>> links;
    forEachUpLink([&](const char* name, const NODEKEEPER& link) {
        if (strnlen(name, 9) <= 8) links[name].push_back(link);
    });
    return links;
}

int UserList::GetParent(const char* symbol, NODEKEEPER& node) {
    return FindSymbol(symbol, node) && node.parent[0] != '\0';
}

int UserList::FirstChild(const char* parent, NODEKEEPER& node) {
    if (status) return 0;
    ReadRun run(*this);
    char prefix[kKeyBytes];
    makePrefix(prefix, kDown, parent, nullptr);
    if (!firstWith(prefix, node)) return 0;
    node.active = childActive(node);
    return 1;
}

int UserList::NextChild(NODEKEEPER& node) { return stepChild(node, true); }
int UserList::PrevChild(NODEKEEPER& node) { return stepChild(node, false); }

int UserList::stepChild(NODEKEEPER& node, bool forward) {
    if (status) return 0;
    ReadRun run(*this);
    char prefix[kKeyBytes];
    makePrefix(prefix, kDown, node.parent, nullptr);
    if (!locateLink(node, kDown)) return 0;
    if ((forward ? Next(0) : Prev(0)) == -1 || !linkHere(prefix, node, forward)) return 0;
    node.active = childActive(node);
    return 1;
}

// A parent of up to 8 characters is its decoded links' parent, so the walk
// Children makes keeps to the parent's own down keys; each link's state is
// looked up by the key childActive makes.
std::unordered_map<std::string, std::vector<NODEKEEPER>> UserList::ChildrenByParent() {
    std::unordered_map<std::string, std::vector<NODEKEEPER>> children;
    ReadRun run(*this);
    std::unordered_set<std::string> inactive;
    forEachKey(kUpInactive, [&](const unsigned char* key, int length) {
        inactive.emplace(reinterpret_cast<const char*>(key), static_cast<std::size_t>(length));
    });
    forEachLink(kDown, [&](const char* parent, const NODEKEEPER& link) {
        if (strnlen(parent, 9) > 8) return;
        NODEKEEPER child = link;
        child.active = 1;
        if (!inactive.empty()) {  // most lists have no inactive link
            char key[kKeyBytes];
            const int length = makeLinkKey(key, kUpInactive, link.parent, link.symbol, link.order);
            child.active = length <= 0 || !inactive.count(std::string(key, static_cast<std::size_t>(length)));
        }
        children[parent].push_back(child);
    });
    return children;
}

// A link is active unless its inactive up key exists.
int16_t UserList::childActive(const NODEKEEPER& node) {
    char key[kKeyBytes];
    makeLinkKey(key, kUpInactive, node.parent, node.symbol, node.order);
    return Locate(0, key, 1) == -1;
}

// The active up keys, then the inactive ones, each run walked once by the
// cursor: what FindSymbol and FindNextSymbol give, without re-locating.
std::vector<NODEKEEPER> UserList::parentLinks(const char* symbol) {
    std::vector<NODEKEEPER> links;
    ReadRun run(*this);
    for (char kind : {kUp, kUpInactive}) {
        char prefix[kKeyBytes];
        makePrefix(prefix, kind, links.empty() ? symbol : links.back().symbol, nullptr);
        NODEKEEPER node;
        for (int found = firstWith(prefix, node); found; found = Next(0) != -1 && linkHere(prefix, node, true)) {
            links.push_back(node);
            makePrefix(prefix, kind, node.symbol, nullptr);  // as FindNextSymbol does, from the decoded symbol
        }
    }
    return links;
}

// The cursor walks the down keys once, then each link's state is looked up;
// stepping on from the cursor finds what re-locating each link would.
std::vector<NODEKEEPER> UserList::Children(const char* parent) {
    std::vector<NODEKEEPER> links;
    if (status) return links;
    ReadRun run(*this);
    char prefix[kKeyBytes];
    makePrefix(prefix, kDown, parent, nullptr);
    NODEKEEPER node;
    for (int found = firstWith(prefix, node); found; found = Next(0) != -1 && linkHere(prefix, node, true)) {
        links.push_back(node);
        makePrefix(prefix, kDown, node.parent, nullptr);  // as NextChild does, from the decoded parent
    }
    for (NODEKEEPER& link : links) link.active = childActive(link);
    return links;
}
