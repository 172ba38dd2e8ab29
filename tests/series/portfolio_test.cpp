// Decoding portfolio position records: each field from its offset, the
// symbol cut at 8 characters inside the record however the file fills it,
// and share counts that do not fit a weight held inside its range.
#include "series/beltro/portfolio.h"

#include "tests/series/serieshome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(PortfolioRecord, FieldsComeFromTheirOffsets) {
    struct Case {
        std::string symbol;  // bytes at offset 9 (up to 21, without terminator when that long)
        const char* expected;
    };
    for (const Case& c : {Case{"IBM", "IBM"}, Case{"ABCDEFGH", "ABCDEFGH"},
                          Case{"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGH"}, Case{"", ""}}) {
        const std::string bytes = lltest::PortfolioBytes({{'O', 'S', 'K', c.symbol, 12.75f}});
        uint8_t record[kPositionBytes];
        std::memcpy(record, bytes.data() + kPortfolioHeaderBytes, sizeof record);
        const PortfolioPosition p = DecodePosition(record);
        EXPECT_EQ(p.status, 'O');
        EXPECT_EQ(p.side, 'S');
        EXPECT_EQ(p.kind, 'K');
        EXPECT_STREQ(p.symbol, c.expected);
        EXPECT_EQ(p.shares, 12.75f);
    }
}

TEST(PortfolioRecord, WeightsTruncateWithinRange) {
    struct Case {
        float shares;
        int32_t weight;
    };
    for (const Case& c : {Case{300.9f, 300}, Case{-2.5f, -2}, Case{0, 0}, Case{1e12f, INT32_MAX},
                          Case{-1e12f, INT32_MIN}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(PositionWeight(c.shares), c.weight) << c.shares;
    }
}

}  // namespace
