// Token lists: what the reader yields (blanks, empty items, the cut of long
// lists in the caller's own text), and how items are appended and checked.
#include "market/tokens.h"
#include "tests/support/testhome.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Reads the whole list; the caller's text is left as the reader cut it.
std::vector<std::string> readAll(std::string& list) {
    std::vector<std::string> items;
    for (char* item = _tovtok(list.data()); item; item = _tovtok(nullptr)) items.push_back(item);
    list.resize(std::char_traits<char>::length(list.c_str()));
    return items;
}

// n items of `width` digits each, joined by ';'.
std::string numbered(int n, int width) {
    std::string list;
    for (int i = 0; i < n; ++i) {
        std::string item = std::to_string(i);
        if (i) list += ';';
        list += std::string(width - item.size(), '0') + item;
    }
    return list;
}

std::vector<std::string> firstItems(int n, int width) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) {
        std::string item = std::to_string(i);
        items.push_back(std::string(width - item.size(), '0') + item);
    }
    return items;
}

struct ReadCase {
    const char* name;
    std::string list;
    std::vector<std::string> items;
    std::string listAfter;  // the caller's text once the reader has it
};

TEST(TokenLists, ReaderYieldsItemsAndCutsLongListsWithoutSplittingAnItem) {
    const ReadCase cases[] = {
        {"blanks and empty items", "AAA; BB ;;DD", {"AAA", "BB", "", "DD"}, "AAA; BB ;;DD"},
        {"empty list", "", {}, ""},
        {"trailing separator", "AAA;", {"AAA"}, "AAA;"},
        {"separator alone", ";", {""}, ";"},
        {"blanks alone", " \t ", {""}, " \t "},
        // 8-character items: the 57th runs from 504 to 511, so it is cut away.
        {"item across 511", numbered(67, 8), firstItems(56, 8), numbered(56, 8)},
        // 7-character items: index 511 holds a separator, so 64 items stay.
        {"separator at 511", numbered(75, 7), firstItems(64, 7), numbered(64, 7)},
        {"511 characters kept", std::string(511, 'x'), {std::string(511, 'x')}, std::string(511, 'x')},
        {"512 characters, no separator", std::string(512, 'x'), {}, ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list = c.list;
        EXPECT_EQ(readAll(list), c.items);
        EXPECT_EQ(list, c.listAfter);
        EXPECT_EQ(_tovtok(nullptr), nullptr) << "stays exhausted";
    }
}

TEST(TokenLists, AppendRespectsItemLengthAndCapacity) {
    struct {
        const char* before;
        int capacity;
        const char* item;
        int maxItem;
        const char* after;
    } cases[] = {
        {"", 3, "ABC", 8, "ABC"},    {"ABC", 3, "D", 8, "ABC"},  // 3 + 1 > 3
        {"ABC", 4, "D", 8, "ABC;D"}, {"AB", 10, "LONGER", 3, "AB"}, {"AB", 10, nullptr, 3, "AB"},
        {"", 5, "", 5, ""},          {"A", 5, "", 5, "A;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + (c.item ? c.item : "(null)"));
        char list[16] = "";
        std::snprintf(list, sizeof list, "%s", c.before);
        EXPECT_EQ(_tovtokrev(list, c.capacity, c.item, c.maxItem), list);
        EXPECT_STREQ(list, c.after);
    }
}

TEST(TokenLists, CheckDropsLongItemsInPlace) {
    struct {
        std::string before;
        int maxItem;
        std::string after;
    } cases[] = {
        {"AAA; BB ;DDDDDDDDD", 8, "AAA;BB"},
        {"", 8, ""},
        {"TOOLONGX;A", 3, "A"},
        {" A ;;B", 8, "A;;B"},
        {numbered(67, 8) + ";" + std::string(9, 'L'), 8, numbered(56, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.substr(0, 40));
        std::string list = c.before;
        EXPECT_EQ(_tovtokcheck(list.data(), c.maxItem), list.data());
        EXPECT_STREQ(list.c_str(), c.after.c_str());
    }
}

TEST(TokenLists, ListItemsAreTheTrimmedNonEmptyItems) {
    using Items = std::vector<std::string>;
    struct {
        std::string list;
        Items items;
    } cases[] = {
        {"eq1/; eq2/", {"eq1/", "eq2/"}},
        {" A ;;\tB\t;", {"A", "B"}},
        {"", {}},
        {" ; ;", {}},
        {"one dir/", {"one dir/"}},
        {std::string(600, 'x'), {std::string(600, 'x')}},  // no cut, unlike the reader
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 40));
        EXPECT_EQ(ll::ListItems(c.list), c.items);
    }
}

TEST(TokenLists, CheckDiscardsTheListBeingRead) {
    char reading[] = "X;Y";
    char other[] = "A;B";
    EXPECT_STREQ(_tovtok(reading), "X");
    _tovtokcheck(other, 8);
    EXPECT_EQ(_tovtok(nullptr), nullptr);
}

}  // namespace
