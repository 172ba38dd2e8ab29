// Reading and writing user-list files in the list tests: a list's tree and a
// symbol's parent links as text, every key of a file as bytes, and links
// written straight into a key file as a damaged or foreign file holds them.
#pragma once

#include "market/userlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lltest {

// The tree below a symbol as text: children in list order, '-' after an
// inactive link, a child's own children in brackets.
inline std::string Tree(UserList& list, const char* symbol, int depth = 0) {
    std::string text = symbol;
    std::vector<NODEKEEPER> children;
    NODEKEEPER node;
    for (int found = list.FirstChild(symbol, node); found; found = list.NextChild(node)) children.push_back(node);
    if (children.empty() || depth > 8) return text;
    text += "[";
    for (size_t i = 0; i < children.size(); ++i) {
        if (i) text += " ";
        text += Tree(list, children[i].symbol, depth + 1);
        if (!children[i].active) text += "-";
    }
    return text + "]";
}

// The parent links of a symbol as "PARENT:active:order", in lookup order.
inline std::string Parents(UserList& list, const char* symbol) {
    std::string text;
    NODEKEEPER node;
    for (int found = list.FindSymbol(symbol, node); found; found = list.FindNextSymbol(node)) {
        if (!text.empty()) text += " ";
        text += std::string(node.parent) + ":" + std::to_string(node.active) + ":" + std::to_string(node.order);
    }
    return text;
}

// Every key of a list file, as bytes, in key order.
inline std::vector<std::string> AllKeys(const std::string& file, const std::string& directory) {
    TBtree raw(file.c_str(), 1, directory.c_str());
    std::vector<std::string> keys;
    char key[NDX_MAXKEY];
    while (raw.Next(0) != -1) {
        int length = raw.CurrentKey(0, key);
        keys.emplace_back(key, length > 0 ? length : 0);
    }
    return keys;
}

// Writes the down key of an ordered link, and its active up key unless
// downOnly, straight into a key file.
inline void RawLink(TBtree& file, const char* parent, const char* child, int16_t order, bool downOnly = false) {
    char down = 0, up = 1;
    char key[NDX_MAXKEY];
    file.MakeKey(0, key, "csis", &down, parent, &order, child);
    ASSERT_EQ(file.Insert(0, key, 0), 0);
    if (downOnly) return;
    file.MakeKey(0, key, "cssi", &up, child, parent, &order);
    ASSERT_EQ(file.Insert(0, key, 0), 0);
}

}  // namespace lltest
