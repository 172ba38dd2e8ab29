// Link keys decoded from bytes written out by hand in the record-file key
// layout (01 char, 20 text + NUL, 40 integer offset by 0x8000 high byte
// first, 00 end): every shape a list holds, and the shapes that are no link.
#include "market/userlistkeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the decoder test. The fields from parent on are compared just where link is true, so
// a row for a refused key leaves them at their defaults.
struct KeyCase {
    const char* what;
    std::string bytes;
    // Passed to the decoder, not read from the key: the same GRP and IBM bytes are a link under
    // one value and refused under the other.
    bool ordered;
    bool link;
    const char* parent = "";
    const char* symbol = "";
    int active = 0;
    int order = 0;
};

using namespace std::string_literals;

// The byte after tag 01 picks the shape: 00 is a down key, parent before symbol and active 1; 01
// and 02 are up keys, symbol first, active 1 and 0. Order bytes 80 03 give 0x8003 - 0x8000 = 3,
// and 7F FE give -2. The s suffix keeps embedded NULs in the length. A name starting with A to F
// needs its literal split after \x20, or the escape would take those letters as digits.
const KeyCase kCases[] = {
    {"ordered down", "\x01\x00\x20GRP\x00\x40\x80\x03\x20IBM\x00\x00"s, true, true, "GRP", "IBM", 1, 3},
    {"ordered up, active", "\x01\x01\x20IBM\x00\x20GRP\x00\x40\x7F\xFE\x00"s, true, true, "GRP", "IBM", 1, -2},
    {"ordered up, inactive", "\x01\x02\x20IBM\x00\x20GRP\x00\x40\x80\x00\x00"s, true, true, "GRP", "IBM", 0, 0},
    {"root link", "\x01\x00\x20\x00\x40\x80\x00\x20TECH\x00\x00"s, true, true, "", "TECH", 1, 0},
    {"unordered down", "\x01\x00\x20GRP\x00\x20IBM\x00\x00"s, false, true, "GRP", "IBM", 1, 0},
    {"unordered up, inactive", "\x01\x02\x20IBM\x00\x20GRP\x00\x00"s, false, true, "GRP", "IBM", 0, 0},
    {"names cut to 8",
     "\x01\x01\x20"
     "ABCDEFGHIJ\x00\x20"
     "KLMNOPQRST\x00\x00"s,
     false, true, "KLMNOPQR", "ABCDEFGH", 1, 0},
    {"unordered key in an ordered list", "\x01\x00\x20GRP\x00\x20IBM\x00\x00"s, true, false},
    {"ordered key in an unordered list", "\x01\x00\x20GRP\x00\x40\x80\x03\x20IBM\x00\x00"s, false, false},
    {"kind 3", "\x01\x03\x20GRP\x00\x20IBM\x00\x00"s, false, false},
    {"no kind byte", "\x20GRP\x00\x20IBM\x00\x20X\x00\x00"s, false, false},
    {"integer for a name", "\x01\x00\x40\x80\x00\x20IBM\x00\x40\x80\x00\x00"s, true, false},
    {"two integers", "\x01\x00\x20GRP\x00\x40\x80\x00\x40\x80\x00\x00"s, true, false},
    {"unknown tag", "\x01\x00\x20GRP\x00\x60IBM\x00\x00"s, false, false},
    {"text without its NUL", "\x01\x00\x20GRP\x00\x20IBM"s, false, false},
    {"no end mark", "\x01\x00\x20GRP\x00\x20IBM\x00"s, false, false},
    {"a byte after the end mark", "\x01\x00\x20GRP\x00\x20IBM\x00\x00\x00"s, false, false},
    {"too many parts", "\x01\x00\x20G\x00\x20I\x00\x20J\x00\x20K\x00\x00"s, true, false},
    {"empty", ""s, false, false},
};

TEST(UserListKeys, DecodeEveryShapeOfLinkAndRefuseTheRest) {
    for (const KeyCase& c : kCases) {
        // Zeroed for each row, so a value decoded from an earlier key cannot pass for this one's.
        NODEKEEPER node{};
        bool link =
            ll::DecodeLinkKey(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), c.ordered, node);
        ASSERT_EQ(link, c.link) << c.what;
        if (!link) continue;
        EXPECT_STREQ(node.parent, c.parent) << c.what;
        EXPECT_STREQ(node.symbol, c.symbol) << c.what;
        EXPECT_EQ(node.active, c.active) << c.what;
        EXPECT_EQ(node.order, c.order) << c.what;
    }
}

}  // namespace
