// The names of the lists a run changed, kept as a text of names each
// followed by ';' (the text may start with ';'), and the removal of one
// symbol from an open list that every removal across lists shares.
#pragma once

#include "tasks/api.h"

#include <string>

class UserList;

class HABLEN32_API ChangedLists {
public:
    explicit ChangedLists(std::string text = ";") : text_(std::move(text)) {}

    // Appends "name;" unless the name is in the text already as a whole name.
    void Add(const std::string& name);
    // True when the text names a list (holds more than its first character).
    bool Any() const { return text_.size() > 1; }
    // One ListChanged broadcast per name, in the text's order.
    void Post() const;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Removes every link under which the open list holds the symbol; true when
// one went. A link that cannot be removed ends the search in this list.
HABLEN32_API bool RemoveSymbolFromList(UserList& list, const char* symbol);
