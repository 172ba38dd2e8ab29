// Fields are read and written byte by byte at any offset, and fixed-width
// texts are cut at their array's width.
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(LittleEndian, FieldsRoundTripAtOddOffsetsInTheFileByteOrder) {
    std::array<uint8_t, 32> b{};
    ll::StoreI16(&b[1], -2);
    ll::StoreU32(&b[3], 0x01020304u);
    ll::StoreF32(&b[7], 45.0f);
    ll::StoreF64(&b[11], -1.5);
    ll::StoreI64(&b[19], -3);
    EXPECT_EQ(b[1], 0xFE);
    EXPECT_EQ(b[2], 0xFF);
    EXPECT_EQ((std::array<uint8_t, 4>{b[3], b[4], b[5], b[6]}), (std::array<uint8_t, 4>{4, 3, 2, 1}));
    EXPECT_EQ((std::array<uint8_t, 4>{b[7], b[8], b[9], b[10]}), (std::array<uint8_t, 4>{0x00, 0x00, 0x34, 0x42}));
    EXPECT_EQ(ll::LoadI16(&b[1]), -2);
    EXPECT_EQ(ll::LoadU16(&b[1]), 0xFFFE);
    EXPECT_EQ(ll::LoadU32(&b[3]), 0x01020304u);
    EXPECT_EQ(ll::LoadF32(&b[7]), 45.0f);
    EXPECT_EQ(ll::LoadF64(&b[11]), -1.5);
    EXPECT_EQ(ll::LoadI64(&b[19]), -3);
}

TEST(FixedText, CopiesAreCutAtTheArrayWidthAndFieldsPadWithNul) {
    char four[4];
    ll::CopyText(four, "ABCDEFG");
    EXPECT_STREQ(four, "ABC");
    ll::CopyText(four, static_cast<const char*>(nullptr));
    EXPECT_STREQ(four, "");
    ll::CopyText(four, std::string_view("XY"));
    EXPECT_STREQ(four, "XY");

    char field[6] = {'z', 'z', 'z', 'z', 'z', 'z'};
    ll::PutField(field, 5, "AB");
    EXPECT_EQ(std::string(field, 6), std::string("AB\0\0\0z", 6));
    ll::PutField(field, 5, "ABCDEFG");
    EXPECT_EQ(std::string(field, 5), "ABCDE");
    EXPECT_EQ(ll::GetField(field, 5), "ABCDE");
    ll::PutField(field, 5, "A");
    EXPECT_EQ(ll::GetField(field, 5), "A");
}

// A record field as wide as its text array's characters: a full field has no
// terminator as stored, and the array read from it gets one.
TEST(FixedText, FieldsAsWideAsTheirTextArrayRoundTrip) {
    uint8_t record[8] = {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
    const char text[5] = "ABCD";
    ll::PutText(record + 1, text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 8), "zABCDzzz");
    const char shorter[5] = "AB";
    ll::PutText(record + 1, shorter);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 8), std::string("zAB\0\0zzz", 8));
    record[3] = 'C';
    record[4] = 'D';
    char back[5] = {'x', 'x', 'x', 'x', 'x'};
    ll::GetText(back, record + 1);
    EXPECT_STREQ(back, "ABCD");
}

}  // namespace
