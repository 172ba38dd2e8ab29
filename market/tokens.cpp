// The token-list reader and its two helpers. The reader copies a list of at
// most 511 characters into its own 512-byte buffer, so nothing it returns
// points into the caller's text and no list overruns the buffer.
#include "market/tokens.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kReaderSize = 512;

char reader[kReaderSize];
std::size_t readerLength = 0;
std::size_t position = 0;

// Cuts the caller's list to fit the reader without splitting an item.
void CutToReader(char* list) {
    if (std::strlen(list) < kReaderSize) return;
    char cut = list[kReaderSize - 1];
    list[kReaderSize - 1] = '\0';
    if (cut == ';') return;
    if (char* last = std::strrchr(list, ';'))
        *last = '\0';
    else
        list[0] = '\0';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

char* _tovtok(char* list) {
    if (list) {
        CutToReader(list);
        readerLength = std::strlen(list);
        std::memmove(reader, list, readerLength + 1);  // the list may be an item of the last one
        position = 0;
    }
    if (position >= readerLength) return nullptr;
    char* item = reader + position;
    std::size_t length = std::strcspn(item, ";");
    item[length] = '\0';
    position += length + 1;
    while (IsBlank(*item)) ++item, --length;
    while (length > 0 && IsBlank(item[length - 1])) item[--length] = '\0';
    return item;
}

char* _tovtokrev(char* list, int capacity, const char* item, int maxItemLength) {
    if (!list || !item) return list;
    std::size_t itemLength = std::strlen(item), listLength = std::strlen(list);
    if (maxItemLength < 0 || capacity < 0 || itemLength > static_cast<std::size_t>(maxItemLength) ||
        listLength + itemLength > static_cast<std::size_t>(capacity))
        return list;
    if (listLength) std::strcat(list, ";");
    std::strcat(list, item);
    return list;
}

char* _tovtokcheck(char* list, int maxItemLength) {
    if (!list) return list;
    std::size_t before = std::strlen(list);
    int capacity = static_cast<int>(before < kReaderSize ? before : kReaderSize);
    // The kept items and their separators are never longer than the text they
    // came from, which the reader holds in fewer than 512 characters.
    char kept[kReaderSize + 2] = "";
    for (char* item = _tovtok(list); item; item = _tovtok(nullptr)) _tovtokrev(kept, capacity, item, maxItemLength);
    std::strcpy(list, kept);
    return list;
}

namespace ll {

std::vector<std::string> ListItems(std::string_view list) {
    std::vector<std::string> items;
    for (;;) {
        const std::size_t end = std::min(list.find(';'), list.size());
        std::string_view item = list.substr(0, end);
        const std::size_t first = item.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            item = item.substr(first, item.find_last_not_of(" \t") - first + 1);
            items.emplace_back(item);
        }
        if (end == list.size()) return items;
        list.remove_prefix(end + 1);
    }
}

}  // namespace ll
