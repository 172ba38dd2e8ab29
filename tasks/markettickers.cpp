// CheckMarketTickers: the market-ticker list of [KESTRA] MARKET, read whole
// (of any length), edited once and written back.
#include "tasks/maintenance.h"

#include "market/paths.h"
#include "market/tokens.h"
#include "platform/profile/profile.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMaxSymbol = 8;

// The list's items without surrounding blanks; items longer than a symbol
// are dropped.
std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items = ll::ListItems(list);
    std::erase_if(items, [](const std::string& item) { return item.size() > kMaxSymbol; });
    return items;
}

}  // namespace

CheckMarketTickers::CheckMarketTickers() {
    for (unsigned size = 512;; size *= 2) {
        std::vector<char> buffer(size);
        const unsigned length = GetPrivateProfileString("KESTRA", "MARKET", "", buffer.data(), size, GetProfileName());
        if (length + 1 < size) {
            list_.assign(buffer.data(), length);
            return;
        }
    }
}

CheckMarketTickers::~CheckMarketTickers() {
    if (writeBack_) WritePrivateProfileString("KESTRA", "MARKET", list_.c_str(), GetProfileName());
}

int CheckMarketTickers::DeleteTicker(const char* symbol) {
    Edit(symbol, nullptr);
    return 1;
}

int CheckMarketTickers::RenameMarketTicker(const char* newSymbol, const char* oldSymbol) {
    Edit(oldSymbol, newSymbol);
    return 1;
}

// Each entry equal to the symbol is dropped (no replacement) or replaced.
void CheckMarketTickers::Edit(const char* symbol, const char* replacement) {
    if (list_.empty()) return;
    std::string edited;
    for (const std::string& item : Items(list_)) {
        if (item == symbol) {
            if (!replacement) continue;
            edited += replacement;
        } else {
            edited += item;
        }
        edited += ';';
    }
    if (!edited.empty()) edited.pop_back();
    list_ = edited;
}
