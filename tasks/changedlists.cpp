// The changed-lists text and the removal of a symbol from one open list.
#include "tasks/changedlists.h"

#include "market/userlist.h"
#include "platform/suiteio/message.h"

// Keeps each changed list's name once in a ';' separated text and posts them in that order.
void ChangedLists::Add(const std::string& name) {
    if (name.empty()) return;
    // The added separators force whole-name matches: with ";AB;" held, "A" is sought as ";A;" and
    // still gets added.
    if ((";" + text_).find(";" + name + ";") != std::string::npos) return;
    text_ += name + ";";
}

void ChangedLists::Post() const {
    for (std::size_t at = 0; at < text_.size();) {
        std::size_t end = text_.find(';', at);
        if (end == std::string::npos) end = text_.size();
        if (end > at) PostTOVMessage(ListChanged, text_.substr(at, end - at).c_str());
        at = end + 1;
    }
}

bool RemoveSymbolFromList(UserList& list, const char* symbol) { return list.RemoveSymbol(symbol) != 0; }
