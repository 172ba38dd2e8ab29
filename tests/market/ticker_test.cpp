// Tickers on real files: the bytes of new ".dta" and ".idd" files, header
// fields, read/write opens that must leave files untouched, bad tickers that
// must write nothing, and the records the cache reads from a file, daily and
// weekly.
#include "market/ticker.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/daybytes.h"
#include "platform/base/le.h"
#include "platform/profile/profile.h"
#include "tests/market/fileimage.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using lltest::FileImage;
using lltest::readFile;
using lltest::writeFile;

// Tuesday 2 January 2024: calendar day 16073 (C9 3E), business day 11481.
constexpr short kTue = 11481;

// Two equity folders (the master list in the first), groups, profits and markets.
class TickerDb : public lltest::SuiteHomeTest {
protected:
    // The member db is built before this body runs, so the folders and master list exist before a
    // test opens its first ticker.
    TickerDb() { db.Equity({"eq1/", "eq2/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master(); }

    lltest::TestDb db{home()};
};

class TickerFile : public TickerDb {};

// Sets prices and volume and leaves date, weekday and openInterest as they are, so a caller that
// encodes the record itself must start from a zeroed one.
void SetBar(tagPriceData& r, float open, float high, float low, float close, int32_t volume) {
    r.open = open;
    r.high = high;
    r.low = low;
    r.close = close;
    r.volume = volume;
}

TEST_F(TickerFile, NewStockFileHoldsTheTableBytes) {
    ASSERT_EQ(cfbday(kTue), 16073);
    {
        // The inner block ends the ticker's life before the file is compared: no Flush is called,
        // so the records and header fields must be on disk once the destructor has run.
        Ticker t("ABCD", TICKER_CREATE, ctStock, db.Path("eq1/").c_str(), 0);
        ASSERT_FALSE(t.isBad());
        t.SetCusip("00123X10");
        t.SetDescription("Abcd Corp");
        t.SetUserCode("TECH");
        t.SetOptions(1);
        t.SetActiveStatus(1);
        // The first date fixes where records lie: kTue becomes record 0 at byte 1024 and kTue + 1
        // record 1, sixteen bytes further on.
        t.SetFirstData(kTue);
        SetBar(t.GetPriceArray()[kTue], 10.5f, 11.25f, 10.0f, 11.0f, 1000);
        SetBar(t.GetPriceArray()[kTue + 1], 11.0f, 12.5f, 10.75f, 12.0f, 2500);
        t.SetLastData(kTue + 1);
    }
    // Three 512-byte blocks: header, split block and one record block. Starting from zeros means
    // that each byte not set below must be zero in the file too.
    std::string expected(3 * 512, '\0');
    auto put = [&](int at, std::initializer_list<int> bytes) {
        for (int b : bytes) expected[at++] = static_cast<char>(b);
    };
    // Copies without the terminating NUL; the zeros already there pad the field.
    auto text = [&](int at, const char* s) { std::memcpy(&expected[at], s, std::strlen(s)); };
    text(0, "00123X10");
    text(8, "Abcd Corp");
    text(43, "SFF");  // class, store and display type
    text(46, "OC");   // four letters: the default exchange code
    text(48, "TECH");
    text(54, "YA");  // options, status
    text(67, "ZTOVZ");
    put(72, {0xC9, 0x3E, 0xCA, 0x3E, 0xC9, 0x3E});  // first, last, interday = last - 1
    // Block 1: no split. Block 2: two "F" records (whole, 32nds) and volumes.
    put(1024, {10, 0, 16, 11, 0, 8, 10, 0, 0, 11, 0, 0, 0xE8, 0x03, 0, 0});
    put(1040, {11, 0, 0, 12, 0, 16, 10, 0, 24, 12, 0, 0, 0xC4, 0x09, 0, 0});
    EXPECT_EQ(readFile(db.Path("eq1/") + "ABCD.dta"), expected);
}

TEST_F(TickerFile, NewGroupFileHoldsTheTableBytes) {
    {
        Ticker t("TECHGRP1", TICKER_CREATE, ctGroup, db.Path("grp/").c_str(), 0);
        ASSERT_FALSE(t.isBad());
        t.SetDescription("Technology");
        t.SetActiveStatus(1);
        t.SetFirstData(kTue);
        SetBar(t.GetPriceArray()[kTue], 10.5f, 11.25f, 10.0f, 11.0f, 1000);
        t.SetLastData(kTue);
    }
    std::string expected(3 * 512, '\0');
    auto put = [&](int at, std::initializer_list<int> bytes) {
        for (int b : bytes) expected[at++] = static_cast<char>(b);
    };
    auto text = [&](int at, const char* s) { std::memcpy(&expected[at], s, std::strlen(s)); };
    text(0, "TECHG");  // five characters of the symbol
    text(5, "Technology");
    text(40, "GA");
    text(42, "ZGRPZ");
    // With a single day of data the interday date falls before the first one: 0x3EC8 is 16072,
    // Monday 1 January. Stepping back goes by business day and does not skip the holiday.
    put(47, {0xC9, 0x3E, 0xC9, 0x3E, 0xC8, 0x3E});
    // The same bar as in the stock test, but a group stores hundredths: the half in 10.5 is 50
    // here, where the stock file has 16.
    put(1024, {10, 0, 50, 11, 0, 25, 10, 0, 0, 11, 0, 0, 0xE8, 0x03, 0, 0});  // "D": hundredths
    EXPECT_EQ(readFile(db.Path("grp/") + "TECHGRP1.idd"), expected);
}

TEST_F(TickerFile, FuturesRecordsCarryOpenInterest) {
    {
        Ticker t("CL", TICKER_CREATE, ctFutures, db.Path("eq1/").c_str(), 0);
        ASSERT_FALSE(t.isBad());
        // No store type was set, so this is the default for futures; a stock gets "F" in the same
        // situation.
        EXPECT_EQ(t.GetStoreType(), 'D');
        t.SetFirstData(kTue);
        SetBar(t.GetPriceArray()[kTue], 1, 2, 0.5f, 1.5f, 7);
        // Four different bytes, so that a swapped byte order would show; the file must hold them
        // as 04 03 02 01.
        t.GetPriceArray()[kTue].openInterest = 0x01020304;
        SetBar(t.GetPriceArray()[kTue + 1], 1, 1, 1, 1, 1);
        t.SetLastData(kTue + 1);
    }
    const std::string file = readFile(db.Path("eq1/") + "CL.dta");
    ASSERT_EQ(file.size(), 3u * 512);
    const std::string r0 = file.substr(1024, 20), r1 = file.substr(1044, 20);
    // Twelve bytes of prices, four of volume and four of open interest. The explicit length 20 is
    // needed because the literal contains NULs, at the first of which the string would otherwise
    // end.
    EXPECT_EQ(r0, std::string("\x01\0\0\x02\0\0\0\0\x32\x01\0\x32\x07\0\0\0\x04\x03\x02\x01", 20));
    // Record 1 must follow 20 bytes after record 0, not 16 as in a stock file; its open of 1 shows
    // that it does.
    EXPECT_EQ(r1.substr(0, 3), std::string("\x01\0\0", 3));
}

TEST_F(TickerFile, RecordsLieWhereTheLayoutPutsThem) {
    const struct {
        ClassType type;
        char store;
        // A block holds as many whole records as fit, and none crosses into the next: 512 / 20
        // gives 25 with 12 bytes left over, and 512 / 24 gives 21 with 8 left over.
        int size, perBlock;
    } layouts[] = {
        {ctStock, 'I', 20, 25},   {ctStock, 'F', 16, 32},   {ctStock, 'D', 16, 32},   {ctStock, '4', 20, 25},
        {ctFutures, 'I', 24, 21}, {ctFutures, 'F', 20, 25}, {ctFutures, 'D', 20, 25}, {ctFutures, '4', 24, 21},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(std::string(1, l.store) + (l.type == ctFutures ? " with open interest" : ""));
        // Two full blocks and two records more. With 25 per block the last record is 51, the
        // second one in the third record block.
        const int last = 2 * l.perBlock + 1;
        {
            Ticker t("LAY", TICKER_CREATE, l.type, db.Path("eq1/").c_str(), 0);
            t.SetStoreType(l.store);
            t.SetFirstData(kTue);
            // Whole-number prices have no fraction to round, so the same bars suit all four store
            // types.
            for (int i = 0; i <= last; ++i) SetBar(t.GetPriceArray()[kTue + i], i, i + 1, i, i, 100 + i);
            t.SetLastData(static_cast<short>(kTue + last));
        }
        const std::string file = readFile(db.Path("eq1/") + "LAY.dta");
        EXPECT_EQ(file[44], l.store);
        // Both sides of the first block boundary, the first record of all and one in the third
        // record block: the places where a wrong count per block would shift the offset.
        for (int i : {0, l.perBlock - 1, l.perBlock, last}) {
            // Record 25 of a 20-byte layout lies at (2 + 1) * 512 + 0 = 1536, not at 1024 + 25 *
            // 20 = 1524.
            const size_t at = (2 + i / l.perBlock) * 512 + (i % l.perBlock) * l.size;
            tagPriceData r{};
            SetBar(r, i, i + 1, i, i, 100 + i);
            uint8_t bytes[24] = {};
            // The expected bytes come from the encoder itself, so this test proves placement only;
            // the tests with literal bytes pin down the encoding.
            ll::EncodePriceRecord(l.store, l.type == ctFutures, r, bytes);
            EXPECT_EQ(file.substr(at, l.size), std::string(bytes, bytes + l.size)) << "record " << i;
        }
    }
}

// Pages written back in any order, across many read-ahead windows, read back
// as written from the same ticker and after a reopen; with open interest a
// page ends inside a block, which the next page shares.
TEST_F(TickerFile, ChangedPagesReadBackAsWrittenAcrossTheFile) {
    constexpr int kLong = 3000;
    // Runs from 1 to 500 and starts again. The fractions added to it are quarters, exact both in
    // hundredths and in a float, so check can compare with != and no tolerance.
    auto base = [](int i) { return static_cast<float>(i % 500 + 1); };
    auto expected = [&](int i) {
        // Repeats the order of the two write passes below: the backward pass comes last and wins.
        // Record 5 gets 0.25 since 2997 - 5 = 2992 is a multiple of 11, while record 7 is left
        // with its 0.5 from the forward pass. For records 2998 and 2999 the difference is
        // negative, and its remainder is not zero either.
        if ((kLong - 3 - i) % 11 == 0) return base(i) + 0.25f;
        return i % 7 == 0 ? base(i) + 0.5f : base(i) + 0.75f;
    };
    auto check = [&](Ticker& t) {
        int wrong = 0, holidays = 0;
        for (int i = 0; i < kLong; ++i) {
            const tagPriceData& r = t.GetPriceArray()[kTue + i];
            // Holidays read as weekday 7 and are counted, not compared. The limit on their number
            // matters: a record wrongly read back as empty would also show weekday 7 and would
            // otherwise pass unseen. 3000 business days are about eleven and a half years, so some
            // 104 holidays are expected.
            if (r.weekday == 7)
                ++holidays;
            else
                wrong += r.close != expected(i);
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_LT(holidays, 120);  // about nine a year
    };
    for (ClassType type : {ctStock, ctFutures}) {
        SCOPED_TRACE(type == ctFutures ? "with open interest" : "without open interest");
        {
            Ticker t("LONG", TICKER_CREATE, type, db.Path("eq1/").c_str(), 0);
            t.SetStoreType('D');
            t.SetFirstData(kTue);
            for (int i = 0; i < kLong; ++i)
                SetBar(t.GetPriceArray()[kTue + i], base(i), base(i) + 1, base(i), base(i), 100);
            t.SetLastData(static_cast<short>(kTue + kLong - 1));
        }
        {
            Ticker t("LONG", TICKER_READWRITE, type, db.Path("eq1/").c_str(), 0);
            ASSERT_FALSE(t.isBad());
            VPriceArray& cache = t.GetPriceArray();
            // Both passes change records through the cache's references, first page after page
            // upwards and then downwards, so pages are replaced and written back in both
            // directions.
            for (int i = 0; i < kLong; ++i) cache[kTue + i].close = base(i) + (i % 7 == 0 ? 0.5f : 0.75f);
            for (int i = kLong - 3; i >= 0; i -= 11) cache[kTue + i].close = base(i) + 0.25f;
            // Flush writes the changes and empties the cache's slots, so the check that follows
            // reads from the file and not from pages still in memory.
            cache.Flush();
            check(t);
        }
        Ticker reopened("LONG", TICKER_READ, type, db.Path("eq1/").c_str(), 0);
        check(reopened);
    }
}

// A file with records already on disk: "4" prices beyond what a float holds
// to the ten-thousandth, negative prices, a holiday and an all-zero day.
class ExistingFile : public TickerDb {
protected:
    static constexpr short kFirst = 11480;  // Monday 1 January 2024, a holiday
    static constexpr int kDays = 300;

    // Writes the file byte by byte without a Ticker, so that it can hold values a Ticker would not
    // write itself. Returns the path; the symbol is part of it and also decides whether the CUSIP
    // set below matches.
    std::string MakeFile(char store, const char* symbol) {
        FileImage image;
        lltest::PutTestHeader(image, 'S', store, kFirst, kFirst + kDays - 1);
        if (store == '4') {
            // Fields that read back otherwise than stored: a CUSIP equal to
            // the symbol (read as empty), no market code (a default is
            // taken), a Saturday interday date, bytes after a NUL.
            uint8_t* h = image.block(0);
            std::memcpy(h, "four", 4);
            h[46] = h[47] = 0;
            // kFirst + 20 is a Monday, four weeks after the first; five calendar days on is a
            // Saturday, which no business day number stands for.
            ll::EncodeHeaderDate(static_cast<int16_t>(cfbday(kFirst + 20) + 5), h + 76);
            std::memcpy(h + 8, "Four\0junk", 9);
        }
        const int size = ll::PriceRecordSize(store, false);
        // Record 0 stays all zero, as the first day is a holiday.
        for (int i = 1; i < kDays; ++i) {
            if (i == 17) continue;  // all zero: no data that day
            uint8_t* r = image.record(i, size);
            for (int p = 0; p < 4; ++p) {
                if (store == '4') {
                    // Each record with i divisible by 3 holds -3.25, both parts negative; the
                    // others hold 1234 to 1237 with a fraction in ten-thousandths, so the close of
                    // record 40 is 1237.5019.
                    ll::StoreI16(r + 4 * p, i % 3 ? 1234 + p : -3);
                    // Fractions that a float near 1234 cannot carry exactly.
                    const int16_t lossy[4] = {5003, 5008, 5014, 5019};
                    // Floats between 1024 and 2048 lie about 0.00012 apart, more than one
                    // ten-thousandth, so decoding and encoding again cannot be relied on to give
                    // these digits back.
                    ll::StoreI16(r + 4 * p + 2, i % 3 ? lossy[p] : -2500);
                } else {
                    ll::StoreI16(r + 3 * p, i % 3 ? 12 + p : -3);
                    r[3 * p + 2] = static_cast<uint8_t>(i % 3 ? 29 : -25);
                }
            }
            // The volume follows the prices, four of 4 bytes in "4" and four of 3 bytes otherwise.
            // Its value carries the record number, so 1016 identifies record 16.
            ll::StoreI32(r + (store == '4' ? 16 : 12), 1000 + i);
        }
        const std::string path = db.Path("eq1/") + symbol + ".dta";
        writeFile(path, image.str());
        return path;
    }
};

TEST_F(ExistingFile, ReadingEveryDayReadWriteLeavesTheFileUnchanged) {
    for (char store : {'4', 'D'}) {
        const std::string path = MakeFile(store, store == '4' ? "FOUR" : "DEC");
        const std::string before = readFile(path);
        {
            Ticker t(store == '4' ? "FOUR" : "DEC", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
            ASSERT_FALSE(t.isBad());
            VPriceArray& cache = t.GetPriceArray();
            float sum = cache.MarkDate(kFirst).close;
            // Goes 200 days past the last date. All these reads hand out writable references, so
            // the cache must judge by changed contents, not by access, what to write back.
            for (int i = 1; i < kDays + 200; ++i) sum += cache.NextData().close;
            for (int i = 0; i < 50; ++i) sum += cache.PreviousData().close;
            EXPECT_NE(sum, 0);
            cache.Flush();
            EXPECT_FALSE(t.isBad());
        }
        // Compared after the ticker is gone, so this covers the header as well: the odd fields in
        // the "4" file must not be tidied up on closing.
        EXPECT_EQ(readFile(path), before) << store;
    }
}

TEST_F(ExistingFile, ChangingOneRecordRewritesOnlyThatRecord) {
    const std::string path = MakeFile('4', "FOUR");
    const std::string before = readFile(path);
    {
        Ticker t("FOUR", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
        ASSERT_FALSE(t.isBad());
        tagPriceData& r = t.GetPriceArray()[kFirst + 40];
        EXPECT_FLOAT_EQ(r.close, 1237.5019f);
        r.close = 1300.25f;
        // Moves the cursor through other pages while the change waits. The 300 records touch no
        // more than four pages, fewer than the six the cache keeps, so the changed page is still
        // held when Flush is called.
        for (int i = 0; i < kDays; ++i) t.GetPriceArray().NextData();
        // Written back and read again by the same ticker, the page has the change.
        t.GetPriceArray().Flush();
        EXPECT_FLOAT_EQ(t.GetPriceArray()[kFirst + 40].close, 1300.25f);
    }
    const std::string after = readFile(path);
    ASSERT_EQ(after.size(), before.size());
    // 1024 + 512 + 15 * 20 + 12 = 1848: the close comes after three 4-byte prices.
    const int at = 2 * 512 + (40 / 25) * 512 + (40 % 25) * 20 + 12;  // record 40, its close
    // The other prices of record 40 are held to their old bytes too. They have fractions a float
    // cannot carry exactly, so encoding the whole record afresh could alter them.
    for (size_t i = 0; i < after.size(); ++i) {
        if (i >= static_cast<size_t>(at) && i < static_cast<size_t>(at) + 4) continue;
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(after.substr(at, 4), std::string("\x14\x05\xC4\x09", 4));  // 1300 and 2500
}

TEST_F(ExistingFile, NegativePricesReadAndWriteBackExactly) {
    MakeFile('D', "DEC");
    {
        Ticker t("DEC", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
        tagPriceData& r = t.GetPriceArray()[kFirst + 3];
        EXPECT_FLOAT_EQ(r.close, -3.25f);
        r.close = -7.35f;
        // The whole part of -0.07 is zero, so the sign has to be kept in the fraction byte.
        r.low = -0.07f;
    }
    Ticker t("DEC", TICKER_READ, ctStock, db.Path("eq1/").c_str(), 0);
    const tagPriceData& r = t.GetPriceArray()[kFirst + 3];
    EXPECT_FLOAT_EQ(r.close, -7.35f);
    EXPECT_FLOAT_EQ(r.low, -0.07f);
    EXPECT_FLOAT_EQ(r.open, -3.25f);
}

TEST_F(ExistingFile, HolidaysAndAllZeroDaysReadAsWeekdaySeven) {
    MakeFile('D', "DEC");
    Ticker t("DEC", TICKER_READ, ctStock, db.Path("eq1/").c_str(), 0);
    VPriceArray& cache = t.GetPriceArray();
    EXPECT_EQ(cache[kFirst].weekday, 7);  // New Year's Day
    // A holiday is marked by its weekday alone; the date is still filled in.
    EXPECT_EQ(cache[kFirst].date, cfbday(kFirst));
    EXPECT_EQ(cache[kFirst + 17].weekday, 7);  // stored as all zeros
    EXPECT_EQ(cache[kFirst + 17].volume, 0);
    EXPECT_EQ(cache[kFirst + 16].weekday, bdaywk(kFirst + 16));
    EXPECT_EQ(cache[kFirst + 16].volume, 1016);
    // A day past the last date keeps its normal weekday with zero volume, unlike an all-zero
    // record inside the range, which gets 7.
    EXPECT_EQ(cache[kFirst + kDays].weekday, bdaywk(kFirst + kDays));  // after the last date
    EXPECT_EQ(cache[kFirst + kDays].volume, 0);
}

TEST_F(ExistingFile, ShortFileReadsZerosPastItsEnd) {
    const std::string path = MakeFile('D', "DEC");
    std::string bytes = readFile(path);
    // 96 records fill the three blocks and 96 more bytes hold six of 16, so records 0 to 101 are
    // whole and the cut falls inside record 102.
    bytes.resize(2 * 512 + 3 * 512 + 96 + 5);  // 3 record blocks, 6 records and a scrap
    writeFile(path, bytes);
    Ticker t("DEC", TICKER_READ, ctStock, db.Path("eq1/").c_str(), 0);
    VPriceArray& cache = t.GetPriceArray();
    EXPECT_EQ(cache[kFirst + 101].volume, 1101);  // the last whole record
    // Five bytes of record 102 remain: its open and the whole part of its
    // high; everything after them reads as zeros.
    const tagPriceData& cut = cache[kFirst + 102];
    EXPECT_FLOAT_EQ(cut.open, -3.25f);
    EXPECT_FLOAT_EQ(cut.high, -3.0f);
    EXPECT_EQ(cut.low, 0);
    EXPECT_EQ(cut.volume, 0);
    // Still within the header's dates but past the end of the file: the zeros make an empty
    // record, hence 7. Running out of file does not make the ticker bad.
    EXPECT_EQ(cache[kFirst + 103].weekday, 7);
    EXPECT_EQ(cache[kFirst + 250].volume, 0);
    EXPECT_FALSE(t.isBad());
}

// The two-step read that lets another thread decode gives ReadBlock's
// records: days before the first date and after the last, a holiday, an
// all-zero day and the zeros past the end of a short file. So does the read
// taken with the caller's holiday flags and loaded on another thread.
TEST_F(ExistingFile, DayBytesDecodeAsReadBlockReads) {
    for (char store : {'4', 'D', 'd'}) {  // 'd': "D" cut short
        const std::string path = MakeFile(store == 'd' ? 'D' : store, "TWO");
        if (store == 'd') {
            std::string bytes = readFile(path);
            bytes.resize(2 * 512 + 3 * 512 + 96 + 5);
            writeFile(path, bytes);
        }
        Ticker t("TWO", TICKER_READ, ctStock, db.Path("eq1/").c_str(), 0);
        VPriceArray& cache = t.GetPriceArray();
        // The first run has 40 days before the first date and 40 after the last; the second is the
        // all-zero day alone; the third crosses the end of the short file, which comes in record
        // 102.
        for (const auto& [start, count] : {std::pair{kFirst - 40, kDays + 80}, {kFirst + 17, 1}, {kFirst + 100, 150}}) {
            std::vector<tagPriceData> direct(count), decoded(count);
            cache.ReadBlock(direct.data(), static_cast<short>(start), static_cast<short>(count));
            ll::DayBytes raw;
            ASSERT_TRUE(raw.Reserve(count));
            raw.Read(cache, static_cast<short>(start), count);
            raw.Decode(decoded.data());
            // Whole records are compared as bytes, date and weekday included. Both vectors start
            // out zeroed, so bytes that no decoder sets are equal.
            EXPECT_EQ(std::memcmp(direct.data(), decoded.data(), count * sizeof(tagPriceData)), 0)
                << store << " from " << start;

            std::vector<uint8_t> holidays(static_cast<size_t>(count));
            BdayHolidayFlags(static_cast<short>(start), count, holidays.data());
            ll::DayBytes apart;
            ASSERT_TRUE(apart.Reserve(count));
            // Take is the step that uses the cache, and it stays on this thread; Load gets no
            // cache and can run elsewhere. Decode must wait for Load.
            ASSERT_TRUE(apart.Take(cache, static_cast<short>(start), count, holidays.data()));
            bool loaded = false;
            // The join comes before loaded is read, so the flag needs no lock.
            std::thread([&] { loaded = apart.Load(); }).join();
            EXPECT_TRUE(loaded);
            std::vector<tagPriceData> taken(count);
            apart.Decode(taken.data());
            EXPECT_EQ(std::memcmp(direct.data(), taken.data(), count * sizeof(tagPriceData)), 0)
                << store << " from " << start << ", loaded apart";
        }
        EXPECT_FALSE(t.isBad());
    }
}

TEST_F(ExistingFile, BadStoreTypeMakesTheTickerBadAndWritesNothing) {
    const std::string path = MakeFile('D', "DEC");
    std::string bytes = readFile(path);
    bytes[44] = 'X';
    writeFile(path, bytes);
    {
        Ticker t("DEC", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
        // Opening does not reject the store type; the ticker turns bad when its price array is
        // first used.
        ASSERT_FALSE(t.isBad());
        // Leaves a header change pending before the ticker goes bad, so the comparison at the end
        // also proves that closing drops it.
        t.SetDescription("changed");
        t.GetPriceArray()[kFirst + 5].close = 99;
        EXPECT_TRUE(t.isBad());
    }
    EXPECT_EQ(readFile(path), bytes);
}

TEST_F(ExistingFile, ReadOnlyFileOpensReadOnlyAndStaysUnchanged) {
    const std::string path = MakeFile('D', "DEC");
    chmod(path.c_str(), 0444);
    const std::string before = readFile(path);
    {
        Ticker t("DEC", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
        ASSERT_FALSE(t.isBad());
        EXPECT_TRUE(t.IsReadOnly());
        // The setter has no effect on a ticker that fell back to read-only, although read/write
        // was asked for.
        t.SetLastData(kFirst + 5);
        EXPECT_EQ(t.GetLastData(), kFirst + kDays - 1);
        // The cache still hands out a writable record; the change stays in memory and never
        // reaches the file.
        t.GetPriceArray()[kFirst + 5].close = 99;
    }
    EXPECT_EQ(readFile(path), before);
}

TEST_F(ExistingFile, SplitBlockKeepsTheLaterSplit) {
    MakeFile('D', "DEC");
    {
        Ticker t("DEC", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
        short date;
        float ratio;
        t.GetSplitInfo(&date, &ratio);
        EXPECT_EQ(date, 0);
        EXPECT_EQ(ratio, 0.0f);
        t.SetSplitInfo(kFirst + 20, 2.5f);
        t.SetSplitInfo(kFirst + 10, 3.0f);  // earlier than the stored one: kept out
    }
    // Opened after the first ticker has closed, so the split comes from the file.
    Ticker t("DEC", TICKER_READ, ctStock, db.Path("eq1/").c_str(), 0);
    short date;
    float ratio;
    t.GetSplitInfo(&date, &ratio);
    EXPECT_EQ(date, kFirst + 20);
    EXPECT_FLOAT_EQ(ratio, 2.5f);
}

// Weekly records from a futures file: Monday to Friday of one week.
class WeeklyFile : public TickerDb {
protected:
    static constexpr short kMon = 11485;  // Monday 8 January 2024

    // The arrays have ten entries, so last may be at most first + 9.
    void Write(short first, short last, const int (&openInt)[10], const float (&close)[10]) {
        FileImage image;
        lltest::PutTestHeader(image, 'F', 'D', first, last);
        for (int i = 0; i <= last - first; ++i) {
            uint8_t* r = image.record(i, 20);
            tagPriceData d{};
            // High and low move away from the close by one more each day, which lets a test tell
            // whose high or low a weekly record took.
            SetBar(d, close[i] - 1, close[i] + 2 + i, close[i] - 2 - i, close[i], 100 + i);
            d.openInterest = openInt[i];
            ll::EncodePriceRecord('D', true, d, r);
        }
        writeFile(db.Path("eq1/") + "FUT.dta", image.str());
    }
};

TEST_F(WeeklyFile, OpenInterestAveragesTheNonZeroDaysAfterTheFirst) {
    const int oi[10] = {100, 0, 200, 300, 0, 0, 0, 0, 0, 0};
    const float close[10] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    Write(kMon, kMon + 4, oi, close);
    Ticker t("FUT", TICKER_READ, ctFutures, db.Path("eq1/").c_str(), 0);
    t.SetWeeklyOnly(1);
    ASSERT_TRUE(t.isWeekly());
    // Any day of the week finds the week's record: asked for Wednesday, it gives one dated Friday
    // with weekday 4.
    const tagPriceData& w = t.GetPriceArray()[kMon + 2];
    EXPECT_EQ(w.weekday, 4);
    EXPECT_EQ(w.date, cfbday(kMon + 4));
    // 100 + 200 + 300 = 600 over three days; the two zero days are left out of the divisor,
    // otherwise the result would be 120.
    EXPECT_EQ(w.openInterest, 200);  // 600 over 3 counted values
    EXPECT_FLOAT_EQ(w.open, 9);
    EXPECT_FLOAT_EQ(w.high, 14 + 2 + 4);
    // Each day's low comes to 8 with these closes, so this line does not tell which day supplied
    // it.
    EXPECT_FLOAT_EQ(w.low, 10 - 2 - 0);
    EXPECT_FLOAT_EQ(w.close, 14);
    // Volumes 100 to 104 are divided day by day, each giving 10 and together 50. Dividing the sum
    // 510 would give 51.
    EXPECT_EQ(w.volume, 10 + 10 + 10 + 10 + 10);  // each day's volume div 10
    EXPECT_EQ(t.GetFirstData(), kMon + 4);
}

TEST_F(WeeklyFile, WeekCutByTheLastDate) {
    const int oi[10] = {5, 6, 7, 0, 0, 0, 0, 0, 0, 0};
    const float close[10] = {10, 20, 15, 0, 0, 0, 0, 0, 0, 0};
    Write(kMon, kMon + 2, oi, close);  // Monday to Wednesday in range
    Ticker t("FUT", TICKER_READ, ctFutures, db.Path("eq1/").c_str(), 0);
    t.SetWeeklyOnly(1);
    const tagPriceData& w = t.GetPriceArray()[kMon];
    // The record carries Friday's date although the data ends on Wednesday.
    EXPECT_EQ(w.date, cfbday(kMon + 4));
    EXPECT_FLOAT_EQ(w.open, 9);           // Monday open
    EXPECT_FLOAT_EQ(w.high, 20 + 2 + 1);  // Tuesday high
    EXPECT_FLOAT_EQ(w.low, 10 - 2);       // Monday low
    EXPECT_FLOAT_EQ(w.close, 15);         // Wednesday close
    EXPECT_EQ(w.volume, 10 + 10 + 10);
    EXPECT_EQ(w.openInterest, 6);  // 18 over 3
    // Steps on from the cursor that the lookup of kMon set, to the following week, which lies
    // wholly after the last date.
    const tagPriceData& next = t.GetPriceArray().NextData();
    EXPECT_EQ(next.date, cfbday(kMon + 9));
    EXPECT_EQ(next.volume, 0);  // the accumulator was cleared after the range
}

TEST_F(WeeklyFile, HolidayFridayStillGivesAFridayRecord) {
    // Good Friday, 29 March 2024: business day 11544.
    const short mon = 11540;
    const int oi[10] = {};
    const float close[10] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    Write(mon, mon + 9, oi, close);
    Ticker t("FUT", TICKER_READ, ctFutures, db.Path("eq1/").c_str(), 0);
    // The Friday record is stored with a close of 14, but the holiday makes it read as weekday 7.
    // The weekly close is therefore Thursday's 13.
    ASSERT_TRUE(isBdayHoliday(mon + 4));
    EXPECT_EQ(t.GetPriceArray()[mon + 4].weekday, 7);
    // Switched after a daily read on the same ticker: the page loaded for that read must not
    // answer the weekly lookup.
    t.SetWeeklyOnly(1);
    const tagPriceData& w = t.GetPriceArray()[mon];
    EXPECT_EQ(w.weekday, 4);
    EXPECT_EQ(w.date, cfbday(mon + 4));
    EXPECT_FLOAT_EQ(w.close, 13);  // Thursday's
}

class TickerFields : public TickerDb {};

// The suffix does not count towards the length: "AB-W" has four characters but two letters before
// the dash and gets "NY". "@T" gives "TO" whatever the length, while "@X" changes nothing.
TEST_F(TickerFields, DefaultExchangeCodeFollowsTheSymbol) {
    const struct {
        const char* symbol;
        const char* code;
    } cases[] = {{"ABCD", "OC"}, {"AB", "NY"},     {"ABC", "NY"},  {"AB@T", "TO"},
                 {"AB@X", "NY"}, {"ABCD-W", "OC"}, {"AB-W", "NY"}, {"ABCDE@T", "TO"}};
    for (const auto& c : cases) {
        Ticker t(c.symbol, TICKER_CREATE, ctStock, db.Path("eq1/").c_str(), 0);
        ASSERT_FALSE(t.isBad()) << c.symbol;
        EXPECT_STREQ(t.GetMarketCode(), c.code) << c.symbol;
    }
}

TEST_F(TickerFields, ModesGateTheSetters) {
    {
        Ticker t("ABC", TICKER_CREATE, ctStock, db.Path("eq1/").c_str(), 0);
        t.SetFirstData(kTue);
        t.SetLastData(kTue + 10);
        // While creating, setting the last date also sets the interday date to one business day
        // earlier; the read/write part below shows that it then stays put.
        EXPECT_EQ(t.GetInterdayDate(), kTue + 9);
        t.SetStoreType('4');
        EXPECT_EQ(t.GetStoreType(), '4');
        t.SetCusip("abc");  // equal to the symbol but for case
        t.SetRSTicker("A-VERY-LONG-NAME");
        // Cut to eight characters.
        EXPECT_STREQ(t.GetRSTicker(), "A-VERY-L");
    }
    Ticker t("ABC", TICKER_READWRITE, ctStock, db.Path("eq1/").c_str(), 0);
    ASSERT_FALSE(t.isBad());
    // The stored "abc" equals the symbol apart from case and so reads as empty.
    EXPECT_STREQ(t.GetCusip(), "");
    EXPECT_EQ(t.GetStoreType(), '4');
    // First date and store type are fixed once the file exists: in read/write mode these setters
    // are ignored, while SetOptions still works.
    t.SetFirstData(kTue - 5);
    EXPECT_EQ(t.GetFirstData(), kTue);
    t.SetLastData(kTue + 20);
    EXPECT_EQ(t.GetInterdayDate(), kTue + 9);
    t.SetStoreType('D');
    EXPECT_EQ(t.GetStoreType(), '4');
    t.SetOptions(1);
    EXPECT_TRUE(t.HasOptions());
    EXPECT_TRUE(t.CanHaveOptions());
    EXPECT_EQ(t.GetAttributes(), 0x4F);
    EXPECT_STREQ(t.GetClassNameA(), "Stock");
}

TEST_F(TickerFields, RelativeStrengthMarketDefaultsFromTheProfile) {
    Ticker t("ABC", TICKER_CREATE, ctStock, db.Path("eq1/").c_str(), 0);
    EXPECT_STREQ(t.GetRSMarket(), "SPX");
    WritePrivateProfileString("Dorvan", "RSIndex", "NDX", GetProfileName());
    // The same ticker sees the new profile value, so the default is looked up at each call and not
    // kept from the first. A market set on the ticker takes precedence over it.
    EXPECT_STREQ(t.GetRSMarket(), "NDX");
    t.SetRSMarket("DJI");
    EXPECT_STREQ(t.GetRSMarket(), "DJI");
}

TEST_F(TickerFields, MutualFundGainsHighsAndLowsWeekly) {
    { Ticker create("FUND", TICKER_CREATE, ctMutualFund, db.Path("eq1/").c_str(), 0); }
    Ticker t("FUND", TICKER_READ, ctMutualFund, db.Path("eq1/").c_str(), 0);
    ASSERT_FALSE(t.isBad());
    EXPECT_EQ(t.GetAttributes(), 0x04);
    t.SetWeeklyOnly(1);
    // Weekly mode adds the bit 0x02 to the 0x04 the fund had before.
    EXPECT_EQ(t.GetAttributes(), 0x06);
}

TEST_F(TickerFields, UnsafeSymbolsNeverReachAPath) {
    for (const char* symbol : {"", ".", "..", "a/b", "..\\x", "c:x", "../../etc"}) {
        Ticker t(symbol, TICKER_CREATE, ctStock, db.Path("eq1/").c_str(), 0);
        EXPECT_TRUE(t.isBad()) << symbol;
    }
    EXPECT_EQ(readFile(db.Path("eq1/") + ".dta"), "");
}

TEST(ClassType, NamesAndPaths) {
    EXPECT_STREQ(ClassToString(ctMFundGroup), "MFund Group");
    // Values outside the enumeration must give a name, not an index beyond the table's end.
    for (int bad : {11, -1, 1000}) EXPECT_STREQ(ClassToString(static_cast<ClassType>(bad)), "Undefined");
    EXPECT_EQ(StringToClass("mfund group"), ctMFundGroup);
    EXPECT_EQ(StringToClass("MUTUAL FUND"), ctMutualFund);
    EXPECT_EQ(StringToClass(".\\"), ctUndefined);
    EXPECT_EQ(StringToClass(nullptr), ctUndefined);
    EXPECT_STREQ(FullPath(ctSector, "S1", "/d/"), "/d/S1.idd");
    EXPECT_STREQ(FullPath(ctMarket, "NYSE", "/d/"), "/d/NYSE.mkt");
    EXPECT_STREQ(FullPath(ctFutures, "CL", "/d/"), "/d/CL.dta");
    // A class value that is not known falls back to the ".dta" extension.
    EXPECT_STREQ(FullPath(static_cast<ClassType>(42), "X", "/d/"), "/d/X.dta");
}

TEST_F(TickerFields, FullPathTakesTheFirstDirectoryOfTheClass) {
    // Without a directory, the class picks the folder: this one lies among the profits but keeps
    // the group extension ".idd". For ctUndefined it is the first of the two equity folders.
    EXPECT_EQ(std::string(FullPath(ctPortFGroup, "P", nullptr)), db.Path("prf/") + "P.idd");
    EXPECT_EQ(std::string(FullPath(ctUndefined, "X", nullptr)), db.Path("eq1/") + "X.dta");
    EXPECT_EQ(std::string(FullPath(ctGroup, "G", nullptr)), db.Path("grp/") + "G.idd");
    EXPECT_EQ(std::string(FullPath(ctMarket, "M", nullptr)), db.Path("mkt/") + "M.mkt");
}

}  // namespace
