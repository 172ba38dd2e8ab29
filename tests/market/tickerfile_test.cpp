// The byte layouts of ticker data files: header dates, price fields by store
// type, record sizes and class letters, checked against bytes written out by
// hand from the format tables.
#include "market/tickerfile.h"
#include "platform/base/le.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The parenthesised iterator form converts each int to a byte, so tables can write 0xF9 without a
// cast; a braced list of int variables would be refused as narrowing. A value past 255 would wrap
// silently, so keep entries within 0 to 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) { return std::vector<uint8_t>(list.begin(), list.end()); }

// The low byte is the day's ordinary two's complement low byte, but the high byte is the day
// divided by 256, rounded toward zero. -300 gives 0xD4 and -1, stored as 0xFF. From -1 to -255
// that quotient is 0 and would lose the sign, so the high byte is 0x80 instead: -1 is FF 80, not
// FF FF.
TEST(HeaderDate, StoresTheTableBytes) {
    struct Case {
        int16_t day;
        uint8_t lo, hi;
    };
    const Case cases[] = {
        {0, 0x00, 0x00},     {1, 0x01, 0x00},    {255, 0xFF, 0x00},    {256, 0x00, 0x01},
        {32767, 0xFF, 0x7F}, {-1, 0xFF, 0x80},   {-255, 0x01, 0x80},   {-256, 0x00, 0xFF},
        {-300, 0xD4, 0xFF},  {-512, 0x00, 0xFE}, {-32767, 0x01, 0x81},
    };
    for (const Case& c : cases) {
        uint8_t out[2];
        ll::EncodeHeaderDate(c.day, out);
        EXPECT_EQ(out[0], c.lo) << c.day;
        EXPECT_EQ(out[1], c.hi) << c.day;
        EXPECT_EQ(ll::DecodeHeaderDate(out), c.day) << c.day;
    }
}

TEST(HeaderDate, EveryDayRoundTrips) {
    // The counter is an int because an int16_t could never pass 32767 and the loop would not end.
    // The range starts at -32767, so nothing is claimed here about -32768.
    for (int day = -32767; day <= 32767; ++day) {
        uint8_t out[2];
        ll::EncodeHeaderDate(static_cast<int16_t>(day), out);
        ASSERT_EQ(ll::DecodeHeaderDate(out), day);
    }
}

// The store letter sets the unit of the fraction: 'D' keeps hundredths in one byte (12.25 is 12,
// 0, 25), 'F' keeps 32nds in one byte (0.5 is 16), and '4' keeps ten-thousandths in two bytes
// (0.3456 is 3456, or 80 0D). 'I' has no fraction and cuts toward zero in a four-byte whole, so
// -7.9 becomes -7.
TEST(PriceField, StoresWholePartAndFraction) {
    struct Case {
        char store;
        float price;
        std::vector<uint8_t> bytes;
        // Differs from price where the store type drops or clamps something: 12.9 stored as 'I'
        // reads back as 12.
        float readBack;
    };
    const Case cases[] = {
        {'D', 12.25f, Bytes({12, 0, 25}), 12.25f},
        {'F', 12.5f, Bytes({12, 0, 16}), 12.5f},
        {'F', 12.96875f, Bytes({12, 0, 31}), 12.96875f},
        {'I', 12.9f, Bytes({12, 0, 0, 0}), 12.0f},
        {'I', -7.9f, Bytes({0xF9, 0xFF, 0xFF, 0xFF}), -7.0f},
        {'4', 12.3456f, Bytes({12, 0, 0x80, 0x0D}), 12.3456f},
        // Negative prices: a negative whole part and a negative fraction.
        {'D', -3.25f, Bytes({0xFD, 0xFF, 0xE7}), -3.25f},
        {'D', -0.01f, Bytes({0, 0, 0xFF}), -0.01f},
        {'F', -3.25f, Bytes({0xFD, 0xFF, 0xF8}), -3.25f},
        {'4', -3.25f, Bytes({0xFD, 0xFF, 0x3C, 0xF6}), -3.25f},
        {'4', -0.0001f, Bytes({0, 0, 0xFF, 0xFF}), -0.0001f},
        // Values beyond the whole-part field are clamped, never undefined.
        {'D', 1e9f, Bytes({0xFF, 0x7F, 0}), 32767.0f},
        {'I', -1e12f, Bytes({0, 0, 0, 0x80}), -2147483648.0f},
    };
    for (const Case& c : cases) {
        // The filler is not zero, so a byte that EncodePrice fails to write shows up even where
        // the expected byte is 0. Only as many bytes as the case lists are compared; the fourth is
        // not looked at for 'D' and 'F'.
        uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        ll::EncodePrice(c.store, c.price, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + c.bytes.size()), c.bytes) << c.store << " " << c.price;
        EXPECT_FLOAT_EQ(ll::DecodePrice(c.store, out), c.readBack) << c.store << " " << c.price;
    }
}

// Each round encodes the value the round before decoded, so an encoder that lost a unit on a price
// just under its decimal value would drift further every time. The tolerances are half a stored
// unit: 0.005 for hundredths, 0.00005 for ten-thousandths.
TEST(PriceField, DecimalPricesSurviveRepeatedReadAndWrite) {
    for (char store : {'D', '4'}) {
        for (float price : {-3.25f, -0.07f, -1234.56f, 0.07f, 3.25f, 99.99f}) {
            uint8_t first[4] = {}, again[4] = {};
            ll::EncodePrice(store, price, first);
            float value = ll::DecodePrice(store, first);
            for (int round = 0; round < 5; ++round) {
                ll::EncodePrice(store, value, again);
                value = ll::DecodePrice(store, again);
            }
            EXPECT_EQ(std::memcmp(first, again, store == 'D' ? 3 : 4), 0) << store << " " << price;
            EXPECT_NEAR(value, price, store == 'D' ? 0.005 : 0.00005) << store << " " << price;
        }
    }
}

// A record is four prices, a four-byte volume and, if kept, a four-byte open interest. For 'D'
// that is 4 * 3 + 4 = 16 bytes, or 20 with open interest. Records do not cross blocks: 512 / 20
// gives 25, and the last 12 bytes stay unused.
TEST(PriceRecord, SizeByStoreTypeAndOpenInterest) {
    struct Case {
        char store;
        bool openInterest;
        int size, perBlock;
    };
    const Case cases[] = {
        {'I', false, 20, 25}, {'I', true, 24, 21}, {'F', false, 16, 32}, {'F', true, 20, 25},
        {'D', false, 16, 32}, {'D', true, 20, 25}, {'4', false, 20, 25}, {'4', true, 24, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ll::PriceRecordSize(c.store, c.openInterest), c.size) << c.store;
        EXPECT_EQ(ll::RecordsPerBlock(c.size), c.perBlock) << c.store;
    }
    // A letter that names no store type gives size 0, with or without open interest, and so does a
    // zero byte such as a zeroed header holds.
    EXPECT_EQ(ll::PriceRecordSize('X', false), 0);
    EXPECT_EQ(ll::PriceRecordSize(0, true), 0);
}

TEST(PriceRecord, EncodesFieldsInOrder) {
    tagPriceData r{};
    r.open = 10.5f;
    r.high = 11.25f;
    r.low = 9.75f;
    r.close = 10.0f;
    // Every byte of the two integers is different, so a swapped byte order or a mix-up of volume
    // and open interest cannot pass.
    r.volume = 0x01020304;
    r.openInterest = 0x0A0B0C0D;
    uint8_t out[24];
    ll::EncodePriceRecord('D', true, r, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 20),
              Bytes({10, 0, 50, 11, 0, 25, 9, 0, 75, 10, 0, 0, 4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A}));
    // Without open interest the volume ends the record, at bytes 16 to 19. These held the open
    // interest of the 'D' record just written to the same buffer, so leftovers would show. The
    // fraction 0.5 is now 5000, or 88 13.
    ll::EncodePriceRecord('4', false, r, out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 20),
              Bytes({10, 0, 0x88, 0x13, 11, 0, 0xC4, 0x09, 9, 0, 0x4C, 0x1D, 10, 0, 0, 0, 4, 3, 2, 1}));

    tagPriceData back{};
    ll::DecodePriceRecord('4', false, out, back);
    // Exact comparison is right here because 10.5 and 9.75 have exact float forms and whole
    // numbers of ten-thousandths.
    EXPECT_EQ(back.open, 10.5f);
    EXPECT_EQ(back.low, 9.75f);
    EXPECT_EQ(back.volume, 0x01020304);
    EXPECT_EQ(back.openInterest, 0);
}

// A record's four "4" prices decode together as each decodes alone, for every
// fraction with the wholes near zero (where a sum of parts of opposite sign
// comes closest to rounding the other way) and with every 97th whole.
TEST(PriceRecord, TenThousandthsDecodeAsEachPriceAlone) {
    long mismatches = 0;
    auto check = [&](int whole) {
        // Steps of four with p added cover all 65536 fractions once, the last group being 32764 to
        // 32767. That includes fractions past 9999 and ones whose sign differs from the whole's,
        // which the decoder must still treat alike on both paths.
        for (int fraction = -32768; fraction <= 32767; fraction += 4) {
            uint8_t record[20] = {};
            for (int p = 0; p < 4; ++p) {
                ll::StoreI16(record + 4 * p, whole);
                ll::StoreI16(record + 4 * p + 2, fraction + p);
            }
            tagPriceData r{};
            ll::DecodePriceRecord('4', false, record, r);
            const float prices[4] = {r.open, r.high, r.low, r.close};
            for (int p = 0; p < 4; ++p) {
                const float alone = ll::DecodePrice('4', record + 4 * p);
                // Bits are compared, not values, so 0 against -0 or a difference in the last place
                // counts. The increment runs only on a mismatch; all are counted, but just the
                // first four are printed.
                if (std::memcmp(&prices[p], &alone, sizeof alone) != 0 && ++mismatches < 5)
                    ADD_FAILURE() << "whole " << whole << ", fraction " << fraction + p;
            }
        }
    };
    for (int whole = -64; whole <= 64; ++whole) check(whole);
    for (int whole = -32768; whole <= 32767; whole += 97) check(whole);
    EXPECT_EQ(mismatches, 0);
}

// A record's prices are stored as each price alone is, whether the four are
// encoded together or one by one (a price at or past the whole part's limits,
// or a NaN, sends the record down the one-by-one path).
TEST(PriceRecord, FractionPricesEncodeAsEachPriceAlone) {
    // The hand-picked values sit where the two paths could part: halves of a stored unit (0.005,
    // 0.00005), fractions that may round up to a full unit (0.995, 0.99995), both sides of 1024
    // where float spacing doubles, and the limits of the whole part.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.00005f,
                                 -0.00005f,
                                 0.99995f,
                                 -0.99995f,
                                 1.00005f,
                                 12.3456f,
                                 0.005f,
                                 -0.005f,
                                 0.995f,
                                 -0.995f,
                                 12.96875f,
                                 -12.96875f,
                                 -3.25f,
                                 1023.9999f,
                                 1024.0001f,
                                 32766.99f,
                                 -32766.99f,
                                 32767.0f,
                                 -32767.0f,
                                 1e9f,
                                 -1e9f,
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // A fixed seed and unsigned wraparound give the same sequence on every run, so a failure can
    // be repeated.
    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float scale = i % 3 == 0 ? 1.0f : i % 3 == 1 ? 100.0f : 30000.0f;
        // The top 24 bits fit a float exactly and become a number from 0 up to 1, then from -scale
        // up to scale: 0.75 at scale 100 gives 50. The largest scale, 30000, stays inside the
        // whole part's range, so only the hand-picked values reach the one-by-one path.
        values.push_back((static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 2 * scale);
    }
    long mismatches = 0;
    for (char store : {'F', 'D', '4'}) {
        const int width = store == '4' ? 4 : 3;
        // The window moves by one value, so apart from those at the ends every value is tried in
        // all four price positions. Adding 3 to i avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 3 < values.size(); ++i) {
            tagPriceData r{};
            r.open = values[i];
            r.high = values[i + 1];
            r.low = values[i + 2];
            r.close = values[i + 3];
            uint8_t together[20], alone[16];
            ll::EncodePriceRecord(store, false, r, together);
            const float prices[4] = {r.open, r.high, r.low, r.close};
            for (int p = 0; p < 4; ++p) ll::EncodePrice(store, prices[p], alone + width * p);
            // Only the price bytes are compared, 12 or 16 of them; the volume that follows in
            // together has no counterpart in alone.
            if (std::memcmp(together, alone, static_cast<size_t>(4 * width)) != 0 && ++mismatches < 5)
                ADD_FAILURE() << store << ": " << r.open << " " << r.high << " " << r.low << " " << r.close;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The first price is 1234 and 5003 ten-thousandths. Floats near 1234 are about 0.00012 apart, so
// it decodes to about 1234.50024, which encodes as 5002. Writing back a record that was merely
// read would therefore alter it unless unchanged fields are left alone.
TEST(PriceRecord, ChangedFieldsOnlyAreRewritten) {
    // A stored "4" record whose prices no float carries exactly.
    std::vector<uint8_t> bytes = Bytes(
        {0xD2, 0x04, 0x8B, 0x13, 0xD2, 0x04, 0x90, 0x13, 0xD2, 0x04, 0x96, 0x13, 0xD2, 0x04, 0x9B, 0x13, 100, 0, 0, 0});
    tagPriceData r{};
    ll::DecodePriceRecord('4', false, bytes.data(), r);
    // The output must start as the stored record, since EncodeChangedFields leaves the bytes of
    // unchanged fields as it finds them.
    std::vector<uint8_t> out = bytes;
    ll::EncodeChangedFields('4', false, r, out.data());
    EXPECT_EQ(out, bytes);  // nothing changed: not one byte differs
    r.close = 10.5f;
    r.volume = 7;
    ll::EncodeChangedFields('4', false, r, out.data());
    std::vector<uint8_t> expected = bytes;
    // Close takes bytes 12 to 15 and becomes 10 and 5000 (88 13). Volume starts at byte 16, where
    // 100 becomes 7 and its upper bytes are already 0.
    expected[12] = 10, expected[13] = 0, expected[14] = 0x88, expected[15] = 0x13;
    expected[16] = 7;
    EXPECT_EQ(out, expected);
    // Without an exact stored form, every field is written.
    ll::EncodePriceRecord('4', false, r, out.data());
    EXPECT_NE(out, expected);
}

// The same letter means different classes in the two formats, so a letter has to be decoded by the
// function for its own file type. Letters unknown to a format give ctUndefined, and classes
// without a letter give a space.
TEST(ClassLetters, SeparateAlphabetsPerFormat) {
    EXPECT_EQ(ll::DtaLetterClass('S'), ctStock);
    EXPECT_EQ(ll::IddLetterClass('S'), ctSector);
    EXPECT_EQ(ll::DtaLetterClass('M'), ctMutualFund);
    EXPECT_EQ(ll::IddLetterClass('M'), ctMFundGroup);
    EXPECT_EQ(ll::DtaLetterClass('G'), ctUndefined);
    EXPECT_EQ(ll::IddLetterClass('F'), ctUndefined);
    EXPECT_EQ(ll::DtaLetterClass(0), ctUndefined);
    const ClassType all[] = {ctStock, ctWarrant, ctIndex, ctMutualFund, ctFutures};
    // The round trip also proves that no two classes in the list share a letter.
    for (ClassType c : all) EXPECT_EQ(ll::DtaLetterClass(ll::DtaClassLetter(c)), c);
    const ClassType groups[] = {ctGroup, ctSector, ctMFundGroup, ctPortFGroup};
    for (ClassType c : groups) EXPECT_EQ(ll::IddLetterClass(ll::IddClassLetter(c)), c);
    EXPECT_EQ(ll::DtaClassLetter(ctGroup), ' ');
    EXPECT_EQ(ll::DtaClassLetter(static_cast<ClassType>(99)), ' ');
}

TEST(HeaderBlock, WritesOnlyItsFields) {
    uint8_t block[ll::kFileBlock];
    // A recognisable fill makes any byte that PutIddHeader writes outside its own fields visible.
    std::memset(block, 0xAB, sizeof block);
    ll::TickerHeaderFields h{};
    std::strcpy(h.name, "12345678");
    std::strcpy(h.description, "A group with a long name");
    h.classLetter = 'G';
    h.status = 'A';
    h.firstDate = -1;
    h.lastDate = 256;
    h.interdayDate = 255;
    std::strcpy(h.rsMarket, "SPX");
    ll::PutIddHeader(block, h);
    // The group header keeps five characters of the symbol.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 5), "12345");
    // This marker does not come from h; PutIddHeader writes it itself, just before the first date
    // at bytes 47 and 48.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 42), 5), "ZGRPZ");
    EXPECT_EQ(block[47], 0xFF);
    EXPECT_EQ(block[48], 0x80);
    EXPECT_EQ(block[69], 0xAB);  // reserved bytes stay as they were
    EXPECT_EQ(block[511], 0xAB);
    ll::TickerHeaderFields back;
    ll::GetIddHeader(block, back);
    EXPECT_STREQ(back.name, "12345");
    EXPECT_STREQ(back.description, "A group with a long name");
    EXPECT_EQ(back.firstDate, -1);
    EXPECT_EQ(back.lastDate, 256);
    EXPECT_STREQ(back.rsMarket, "SPX");
}

// The ratio is split into a whole and ten-thousandths, so 1.5 is 1 and 5000. The block holds three
// little-endian 16-bit values from byte 503: 4000 (A0 0F), 1, and 5000 (88 13).
TEST(SplitBlock, RatioInTenThousandths) {
    const ll::SplitFields split = ll::MakeSplit(4000, 1.5f);
    EXPECT_EQ(split.whole, 1);
    EXPECT_EQ(split.fraction, 5000);
    uint8_t block[ll::kFileBlock] = {};
    ll::PutSplitBlock(block, split);
    EXPECT_EQ(std::vector<uint8_t>(block + 503, block + 509), Bytes({0xA0, 0x0F, 1, 0, 0x88, 0x13}));
    EXPECT_FLOAT_EQ(ll::SplitRatio(ll::GetSplitBlock(block)), 1.5f);
    // 0.3333 has no exact float form, so this guards against a fraction that comes out one short
    // at 3332.
    EXPECT_EQ(ll::MakeSplit(1, 0.3333f).fraction, 3333);
}

}  // namespace
