// Removal of many symbols from one list in a pass: their links read in one
// walk of the key range they span, then only their own keys deleted. Only
// the removals of such links change the file meanwhile, and those touch no
// other symbol's links, so what was read stays what the look-ups would find.
#include "market/userlist.h"

#include "market/userlistkeys.h"
#include "platform/recfile/keys.h"

#include <algorithm>
#include <cstring>

namespace {

// Keys walked for each name asked before the walk gives up: past that the
// names lie too far apart for one walk to be cheaper than their look-ups.
constexpr std::size_t kKeysPerName = 16;

}  // namespace

UserList::Removal::Removal(UserList& list, const WriteRun& run, const std::vector<std::string>& symbols) : list_(list) {
    for (const std::string& symbol : symbols)
        if (symbol.size() <= 8 && symbol.find('\0') == std::string::npos) asked_.insert(symbol);
    if (!run.ok() || list.status || asked_.empty()) return;
    const auto [first, last] = std::minmax_element(asked_.begin(), asked_.end());
    const std::size_t most = asked_.size() * kKeysPerName + 64;
    ReadRun reading(list);
    read_ =
        walk(kUp, *first, *last, most) && walk(kUpInactive, *first, *last, most) && walk(kDown, *first, *last, most);
}

// Reads the keys of the kind whose first name lies from first to last: the
// up keys give the asked names' links (the active kind before the inactive,
// each in key order, as parentLinks reads them), the down keys the asked
// names that are parents. False when the walk would pass more than most keys.
bool UserList::Removal::walk(char kind, const std::string& first, const std::string& last, std::size_t most) {
    char start[kKeyBytes], prefix[kKeyBytes];
    list_.makePrefix(start, kind, first.c_str(), nullptr);
    list_.MakeKey(0, prefix, "c", &kind);
    std::size_t passed = 0;
    for (int on = list_.Locate(0, start, 0) != -1 || list_.KeyCheck(0, prefix) == NDX_KEYMATCH;
         on && list_.KeyCheck(0, prefix) == NDX_KEYMATCH; on = list_.Next(0) != -1) {
        if (++passed > most) return false;
        unsigned char key[kKeyBytes];
        const int length = list_.CurrentKey(0, reinterpret_cast<char*>(key));
        KeyPart parts[4];
        if (length <= 0 || KeyParts(key, length, parts, 4) < 2 || parts[1].format != 's') continue;
        const char* name = parts[1].text;
        if (std::strcmp(name, last.c_str()) > 0) break;
        if (!asked_.count(name)) continue;
        NODEKEEPER link;
        if (!ll::DecodeLinkKey(key, static_cast<std::size_t>(length), list_.ordered, link)) continue;
        if (kind == kDown) {
            whole_.insert(name);
        } else {
            links_[name].push_back(link);
            // A parent's name cut to 8 characters may not name its keys.
            if (strnlen(link.parent, sizeof link.parent) >= 8) whole_.insert(name);
        }
    }
    return true;
}

int UserList::Removal::remove(const char* symbol) {
    const std::string name = symbol;
    if (read_ && asked_.count(name) && !whole_.count(name)) {
        const auto held = links_.find(name);
        if (held == links_.end()) return 0;  // not listed, or removed before
        const std::vector<NODEKEEPER> links = std::move(held->second);
        links_.erase(held);
        const int dropped = dropLinks(links);
        if (dropped >= 0) return dropped;
    }
    // From here on the file may change beyond what was read.
    read_ = false;
    return list_.RemoveSymbol(symbol);
}

// Deletes each link's down key and its up key; 1 when one went, -1 when an
// up key read before would not go (left for RemoveSymbol to finish).
int UserList::Removal::dropLinks(const std::vector<NODEKEEPER>& links) {
    int removed = 0;
    for (const NODEKEEPER& link : links) {
        const int16_t order = list_.ordered ? link.order : 0;
        char down[kKeyBytes], up[kKeyBytes];
        list_.makeLinkKey(down, kDown, link.parent, link.symbol, order);
        list_.makeLinkKey(up, link.active ? kUp : kUpInactive, link.parent, link.symbol, order);
        list_.Delete(0, down, 0);
        if (list_.Delete(0, up, 0) == -1) return -1;
        removed = 1;
    }
    return removed;
}
