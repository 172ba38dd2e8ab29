// User lists: a hierarchy of symbols (root, groups and sectors, tickers) kept
// as keys of a ".lis" key file in the project directory. Every link between a
// parent and a child has exactly one down key and one up key, written and
// removed together in one write run; the up key's kind holds the link's
// active state. No walk here loops, even over a file that already holds a
// cycle.
#pragma once

#include "market/api.h"

#include "platform/recfile/tbtree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// A link as the lookups return it, and the cursor of the walks.
struct NODEKEEPER {
    char parent[10];  // up to 8 characters; empty for the root link
    int16_t active;   // 1 active, 0 inactive
    char symbol[10];  // up to 8 characters
    int16_t order;    // position among the parent's children; 0 in unordered lists
};

static_assert(sizeof(NODEKEEPER) == 24);
static_assert(offsetof(NODEKEEPER, active) == 10);
static_assert(offsetof(NODEKEEPER, symbol) == 12);
static_assert(offsetof(NODEKEEPER, order) == 22);

class MOSKET32_API UserList : public TBtree {
public:
    // Opens fileName (".lis" added when it has no extension) in directory:
    // mode 1 read, 2 read/write, 4 create. A created list is ordered and holds
    // the root link from the empty parent to the file's stem. A name that
    // could reach outside the directory, or whose extension is not ".lis" in
    // any case, fails the open.
    UserList(const char* fileName, int mode, const char* directory);
    // A list file not yet in directory, written from blank (what BlankFile
    // gave) and opened read/write, in place of a create laying it out afresh;
    // AddRoot then makes it the file a create of fileName makes.
    UserList(const char* fileName, const char* directory, const std::string& blank);
    // Links the file's stem under the empty name, as a create does.
    void AddRoot(const char* fileName);
    // The bytes of a list file as a create lays it out before its root link,
    // made in directory (and removed again) for the creates above; empty
    // when it cannot be made.
    static std::string BlankFile(const char* directory);

    // Links parent -> child; 0 when that would make the list circular or an
    // insert fails (the list is then as it was). The check and the insert are
    // one write run, so two programs cannot link a cycle between them.
    int SetParentChild(const char* parent, const char* child, int active, int order);
    // SetParentChild without the cycle check and without a write run of its
    // own, for a caller whose own walk tells that the link closes no loop
    // (the list rebuild's copy), inside the caller's write run: a 0 may leave
    // the link's first key, so the caller then lets its run go uncommitted.
    int AddLink(const char* parent, const char* child, int active, int order);
    // Removes the one link parent -> child; nonzero when a key went. A down
    // key left without its up key goes too.
    int DelSingleParentChild(const char* parent, const char* child);
    // Removes the link parent -> child and every link below the child (also
    // where those children hang elsewhere); 0 unless parent is a parent of child.
    int DelParentChild(const char* parent, const char* child);
    // Removes every link under which the list holds the symbol, each as
    // DelParentChild does, found in turn as FindSymbol finds it, all in one
    // write run; nonzero when a link went. A link found again after its
    // removal failed (a parent named past 8 characters, whose keys the
    // decoded link cannot name) ends the search.
    int RemoveSymbol(const char* symbol);

    // RemoveSymbol for many symbols of one pass, inside the caller's write
    // run: the links of all of them are read first, in one walk of the keys
    // between the first and last of them, and a symbol that is no parent and
    // whose links name their parents whole loses just its links' keys. Once
    // a symbol needs more (it has children, a long name, a key would not go,
    // or the walk ran long), it and the rest go through RemoveSymbol.
    class MOSKET32_API Removal {
    public:
        Removal(UserList& list, const WriteRun& run, const std::vector<std::string>& symbols);
        int remove(const char* symbol);  // as RemoveSymbol(symbol)

    private:
        bool walk(char kind, const std::string& first, const std::string& last, std::size_t most);
        int dropLinks(const std::vector<NODEKEEPER>& links);

        UserList& list_;
        bool read_ = false;                                               // the links below hold
        std::unordered_set<std::string> asked_;                           // the names read for
        std::unordered_map<std::string, std::vector<NODEKEEPER>> links_;  // as parentLinks gives them
        std::unordered_set<std::string> whole_;                           // asked names that need RemoveSymbol
    };

    int TopSymbol(NODEKEEPER& node);  // the root link
    // The symbol's first up link, active links first; 0 when it is not listed.
    int FindSymbol(const char* symbol, NODEKEEPER& node);
    // The symbol's next up link: the rest of the active ones, then the
    // inactive ones; 0 after the last.
    int FindNextSymbol(NODEKEEPER& node);
    // Every name FindSymbol finds a link for, read in one walk of the up keys:
    // FindSymbol(name) finds one exactly when the set holds name as written
    // (names compare byte for byte and whole, also past 8 characters).
    std::unordered_set<std::string> ListedSymbols();
    // The names of up to 8 characters of ListedSymbols, each with the links
    // FindSymbol and FindNextSymbol give it in turn, read in the same one
    // walk (longer names are left out).
    std::unordered_map<std::string, std::vector<NODEKEEPER>> ListedLinks();
    // As FindSymbol, but 0 for the root.
    int GetParent(const char* symbol, NODEKEEPER& node);
    // A parent's children in key order (by order number in ordered lists),
    // each with its link's active state.
    int FirstChild(const char* parent, NODEKEEPER& node);
    int NextChild(NODEKEEPER& node);
    int PrevChild(NODEKEEPER& node);
    // Every child link of the parent, as FirstChild and NextChild give them,
    // read in one pass.
    std::vector<NODEKEEPER> Children(const char* parent);
    // Children(parent) of every parent of up to 8 characters that has
    // children, read in one walk of the down keys and one of the inactive up
    // keys (longer names are left out).
    std::unordered_map<std::string, std::vector<NODEKEEPER>> ChildrenByParent();

    // Sets the state of every parent link of the symbol; 0 when it reaches
    // the root link or a link cannot be changed, else 1.
    int ChangeStatus(const char* symbol, int active);
    // ChangeStatus over one symbol's links as ListedLinks read them, none
    // changed since: for a pass over many symbols in the caller's write run,
    // which commits them (each link changes whole in any case).
    int ChangeStatus(const std::vector<NODEKEEPER>& links, int active);
    // 1 when linking parent -> child would make a cycle (or they are the same name).
    int IsCircRef(const char* parent, const char* child);
    // 1 when oldName can take newName without making a cycle.
    int CanRename(const char* oldName, const char* newName);
    // Moves every link of oldName to newName (the names merge when newName is
    // listed already); 0 when CanRename refuses.
    int Rename(const char* oldName, const char* newName);

    int ordered = 0;  // 1 when links carry an order number

private:
    enum Kind : char { kDown = 0, kUp = 1, kUpInactive = 2 };
    static constexpr int kKeyBytes = NDX_MAXKEY;

    int makeLinkKey(char* key, char kind, const char* parent, const char* child, int16_t order);
    int makePrefix(char* key, char kind, const char* first, const char* second);
    int linkHere(const char* prefix, NODEKEEPER& node, bool forward);
    int firstWith(const char* prefix, NODEKEEPER& node);
    int locateLink(const NODEKEEPER& node, char kind);
    int stepChild(NODEKEEPER& node, bool forward);
    int16_t childActive(const NODEKEEPER& node);
    int insertLink(const char* parent, const char* child, int active, int16_t order);
    // The link's two keys inserted in the caller's run; 0 when one failed.
    int insertKeys(const char* parent, const char* child, int active, int16_t order);
    int removeLink(const char* parent, const char* child, int16_t order);
    int halfLink(const char* parent, const char* child, NODEKEEPER& link);
    int setLinkState(const NODEKEEPER& link, int active);
    std::vector<NODEKEEPER> parentLinks(const char* symbol);
    // Every key of the kind, in key order, end mark included.
    void forEachKey(char kind, const std::function<void(const unsigned char* key, int length)>& visit);
    // Every key of the kind that is a link, in key order, with its first name whole.
    void forEachLink(char kind, const std::function<void(const char* name, const NODEKEEPER& link)>& visit);
    // Every up key that is a link, the active ones first, each kind in key
    // order, with the linked name whole.
    void forEachUpLink(const std::function<void(const char* name, const NODEKEEPER& link)>& visit);
    bool isAncestor(const char* name, const char* symbol, std::set<std::string>& seen);
    bool isDescendant(const char* name, const char* symbol, std::set<std::string>& seen);
    bool removeBelow(const char* symbol);  // true when a link went

    // The key the last lookup decoded, so that the next step starts from the
    // stored bytes even where a name was longer than a cursor holds.
    std::string lastKey;
    NODEKEEPER lastLink{};
};

// Renames a symbol in one list file of the project directory (read-only when
// only checking whether it may); 0 when the file cannot be opened.
MOSKET32_API int RenameSymbolInAList(const char* listFile, const char* oldName, const char* newName, int checkOnly);

// Renames a symbol in every list of the project directory, all or none: 0
// when a list refuses or cannot be written, with that list's stem copied into
// failedList (when not null; it holds 256 bytes).
MOSKET32_API int RenameSymbolInAllLists(const char* oldName, const char* newName, char* failedList);
