// The records between drivers and host: each accessor reaches the bytes the
// suite's layout names, little-endian, texts cut so that their NUL stays.
#include "comms/records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const uint8_t* bytes, std::size_t from, std::size_t to) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = from; i < to; ++i) (out += digits[bytes[i] >> 4]) += digits[bytes[i] & 15];
    return out;
}

TEST(CommRecords, FieldsLieAtTheirOffsets) {
    RequestRecord r;
    r.clear();
    r.setSymbol("ABCDEFGHIJKLMNOPQRS");  // cut to 16 and its NUL
    r.setKind('O');
    r.setFlags(0x04030201u);
    r.setStart("01/13/99");
    r.setEnd("01/15/99");
    r.setItem(-2);
    EXPECT_EQ(r.symbol(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(r.bytes[16], 0);
    EXPECT_EQ(r.bytes[26], 'O');
    EXPECT_EQ(Hex(r.bytes, 27, 31), "01020304");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes + 35)), "01/13/99");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes + 44)), "01/15/99");
    EXPECT_EQ(Hex(r.bytes, 53, 55), "feff");
    r.setArticleId("1234567890123456789");
    EXPECT_EQ(r.articleId(), "1234567890123456");
    EXPECT_EQ(r.bytes[51], 0);

    ServiceRecord s;
    s.clear();
    s.setKind(ServiceRecord::kPrices);
    s.setPrice(3, 1.5f);
    s.setCount(0, 123000);
    EXPECT_EQ(Hex(s.bytes, 39, 43), "0000c03f");
    EXPECT_EQ(Hex(s.bytes, 43, 47), "78e00100");
    s.setItem(7);
    s.setTag(1);
    EXPECT_EQ(Hex(s.bytes, 27, 33), "070001000000");
    s.setRoot("ABCD");
    EXPECT_EQ(s.root(), "ABC");

    FieldSelection f;
    f.clear();
    f.setWanted(0, true);
    f.setWanted(9, true);
    f.setWanted(511, true);
    f.setWanted(512, true);  // beyond the set: ignored
    EXPECT_EQ(Hex(f.bytes, 0, 3), "000102");
    EXPECT_EQ(f.bytes[64], 0x80);
    EXPECT_TRUE(f.wanted(9));
    EXPECT_FALSE(f.wanted(8));
    EXPECT_FALSE(f.wanted(-1));

    HeadlineRecord h;
    h.clear();
    h.setStory("1234567890123456789");
    EXPECT_EQ(h.story(), "123456789012345");
    EXPECT_EQ(h.bytes[131], 0);
}

}  // namespace
