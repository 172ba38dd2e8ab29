// Markets on real files: a new market's ".mkt" and breadth ".dat" against
// bytes written out by hand from the layout tables, reopening, old-type
// breadth files, the volume rule, the date overlap with the index ticker,
// read-only files, weekly breadth, and names that must not become paths.
#include "market/market.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testdb.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Takes a civil date to its calendar day number (1 January 1980 is day 1) and then to the business
// day number that the market's dates and the breadth array use. Tuesday 26 March 2024 is 16
// business days after Monday 4 March, though 22 calendar days lie between them.
short Bday(int day, int month, int year) { return ctbday(static_cast<short>(dmy_to_j(day, month, year))); }

// Keeps the low 16 bits, low byte first, so a negative day number comes out in two's complement:
// 0x3F07 gives 07 3F, -2 gives FE FF.
std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// The low half goes first: 750000 is 0x000B71B0 and gives B0 71 0B 00.
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// One stored breadth record: six counts, four volumes, a zero word.
struct Counts {
    // The fields stand in stored order, since tests fill them by position: total comes before
    // highs and lows, and the volumes follow all six counts.
    int adv, dec, unch, total, highs, lows;
    uint32_t upVol, downVol, unchVol, totalVol;
};
// Twelve bytes of counts, sixteen of volumes and the zero word make 32 bytes, so a 512-byte block
// holds 16 records. The offsets the tests expect all rest on that.
std::string RecordBytes(const Counts& c) {
    return Le16(c.adv) + Le16(c.dec) + Le16(c.unch) + Le16(c.total) + Le16(c.highs) + Le16(c.lows) + Le32(c.upVol) +
           Le32(c.downVol) + Le32(c.unchVol) + Le32(c.totalVol) + Le32(0);
}

// Breadth file bytes: the dates (calendar days, all after 1979 here, so plain
// little-endian), the marker when new, then the records from the first date.
std::string BreadthFile(bool newType, short first, short last, short interday, const std::vector<Counts>& records) {
    // The callers think in business days while the file stores calendar days, so each date is
    // turned back with cfbday first.
    std::string dates = Le16(cfbday(first)) + Le16(cfbday(last)) + Le16(cfbday(interday));
    std::string body;
    for (const Counts& c : records) body += RecordBytes(c);
    if (newType) {
        // The dates fill bytes 0 to 5 and the marker bytes 6 and 7. Record n then starts at 512 +
        // 32 * n.
        std::string header = dates + "\x55\xAA";
        header.resize(512, '\0');
        return header + body;
    }
    // Without a header block record n starts at 32 * n, and the dates take the place of record 0's
    // advances, declines and unchanged. What a test gives for those three is lost; total, highs,
    // lows and the volumes stay.
    body.replace(0, 6, dates);  // record 0 shares its first six bytes with the dates
    return body;
}

// A ".mkt" block: index, downloaded and computed names, code, kind, status,
// description at their offsets 0, 8, 16, 24, 26, 27, 28.
std::string MktBlock(const std::string& index, const std::string& downloaded, const std::string& computed, char kind) {
    // Each replace below puts in as many bytes as it takes out, so the block stays at 512. A name
    // may fill at most 8 bytes, or it would run into the next field.
    std::string b(512, '\0');
    b.replace(0, index.size(), index);
    b.replace(8, downloaded.size(), downloaded);
    b.replace(16, computed.size(), computed);
    b.replace(24, 2, "NY");
    // The kind picks the breadth name in use: with 'D' the tests supply the file of the downloaded
    // name, with 'C' that of the computed one.
    b[26] = kind;
    b[27] = 'A';
    b.replace(28, 11, "Test market");
    return b;
}

// Rows of 16 bytes as "offset: hex ...", all-zero rows left out.
std::vector<std::string> Dump(const std::string& bytes) {
    // Strings that differ only in zero rows at the end dump alike, so the byte-table test checks
    // the file sizes before it compares rows.
    std::vector<std::string> rows;
    for (size_t at = 0; at < bytes.size(); at += 16) {
        std::string row;
        bool zero = true;
        char text[24];
        std::snprintf(text, sizeof text, "%04zx:", at);
        row = text;
        for (size_t i = at; i < at + 16 && i < bytes.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            zero = zero && c == 0;
            std::snprintf(text, sizeof text, " %02x", c);
            row += text;
        }
        if (!zero) rows.push_back(row);
    }
    return rows;
}

// Gives each test a home with an equity directory, a market directory, a master list and a fixed
// clock. A new market takes its first date from that clock, so the expected bytes don't depend on
// the day of the run.
class MarketTest : public lltest::SuiteHomeTest {
protected:
    // Monday 4 March 2024, noon local time.
    MarketTest() { db.Equity({"equity/"}).Markets("market/").Master().Clock(lltest::LocalTime(2024, 3, 4)); }

    // Creates the index ticker that a market header names. It has to exist before the market is
    // opened, since the market takes its code from it and limits its own dates by the ticker's.
    void MakeIndex(const char* symbol, short first, short last, const char* cusip = "") {
        Ticker* t = new Ticker(symbol, TICKER_CREATE, ctIndex, db.EquityPath().c_str(), 0);
        ASSERT_FALSE(t->isBad());
        t->SetFirstData(first);
        t->SetLastData(last);
        t->SetDescription("Composite index");
        t->SetMarketCode("NY");
        t->SetCusip(cusip);
        // The ticker is closed here, before the caller opens a market on the same symbol.
        delete t;
    }

    // Looks a symbol up in the master list through a fresh MasterList. Only the ticker is set
    // beforehand, so every other field in the result comes from the table; a symbol that isn't
    // found fails the test and returns those fields as zeros.
    SymDesc MasterRecord(const char* symbol) {
        MasterList list;
        SymDesc record{};
        std::snprintf(record.ticker, sizeof record.ticker, "%s", symbol);
        EXPECT_TRUE(list.FindTicker(&record)) << symbol;
        return record;
    }

    // Built after the base class, which home() belongs to, and before the constructor body that
    // sets it up.
    lltest::TestDb db{home()};
};

// The market of the byte-table test: three records written through the cache
// (records 0 and 1 in block 1, record 16 in block 2).
void WriteNewMarket() {
    // The clock is fixed, so a test that calls GetDosDate again after this function gets the same
    // day and can work out the same records.
    const short today = GetDosDate();
    Market* m = new Market("NYSE", "SPX", "NYSEDL", "NYSECMP", 1);
    ASSERT_FALSE(m->isBad());
    EXPECT_EQ(m->IsNewMktFileType(), 1);
    EXPECT_EQ(m->GetMktFirstData(), today);
    // A last date one day before the first is how a new market says it has no days yet.
    EXPECT_EQ(m->GetMktLastData(), today - 1);
    EXPECT_STREQ(m->GetMarketCode(), "NY");  // from the index ticker
    m->SetDescription("New York Stock Exchange");
    VMarketArray& breadth = m->GetMarketArray();
    // The first date is today, so today is record 0 at byte 512. All of r0 is filled in before the
    // array is asked for another day.
    tagMarketData& r0 = breadth[today];
    r0.advances = 1200, r0.declines = 800, r0.unchanged = 100, r0.totalIssues = 2100;
    r0.newHighs = 50, r0.newLows = 20;
    r0.upVolume = 400000, r0.downVolume = 300000, r0.unchangedVolume = 50000, r0.totalVolume = 750000;
    tagMarketData& r1 = breadth[static_cast<short>(today + 1)];
    // Total issues is 6 although highs and lows are 4 and 5: in the file the total comes fourth,
    // so the bytes read 1, 2, 3, 6, 4, 5 and a swapped field would show.
    r1.advances = 1, r1.declines = 2, r1.unchanged = 3, r1.totalIssues = 6, r1.newHighs = 4, r1.newLows = 5;
    // The total is left at 0 on purpose. It must be stored as 0, and come out as 10 + 20 + 30 = 60
    // when the file is opened again.
    r1.upVolume = 10, r1.downVolume = 20, r1.unchangedVolume = 30, r1.totalVolume = 0;
    // Record 16 starts at 512 + 16 * 32 = 1024, the first byte of the next block, so the cache has
    // to handle a second page.
    tagMarketData& r16 = breadth[static_cast<short>(today + 16)];
    // Every byte of these two values differs, so the byte order shows in the file: 34 12 and 04 03
    // 02 01.
    r16.advances = 0x1234;
    r16.upVolume = 0x01020304;
    // The records were written beyond the last date, and setting them did not move it; the date
    // has to be set apart.
    m->SetLastData(static_cast<short>(today + 16));
    m->SetInterdayDate(static_cast<short>(today + 15));
    // The files are complete only once the market is closed, so the tests read them after this
    // function returns.
    delete m;
}

TEST_F(MarketTest, NewMarketFilesMatchTheByteTables) {
    MakeIndex("SPX", Bday(1, 2, 2024), Bday(29, 3, 2024));
    WriteNewMarket();

    const std::string mkt = lltest::readFile(db.Path("market/") + "NYSE.mkt");
    // The size comes first because Dump leaves zero rows out: a missing zero tail would otherwise
    // go unseen.
    ASSERT_EQ(mkt.size(), 512u);
    // "SPX", "NYSEDL", "NYSECMP", "NY", 'D', 'A', "New York Stock Exchange".
    EXPECT_EQ(Dump(mkt), (std::vector<std::string>{
                             "0000: 53 50 58 00 00 00 00 00 4e 59 53 45 44 4c 00 00",
                             "0010: 4e 59 53 45 43 4d 50 00 4e 59 44 41 4e 65 77 20",
                             "0020: 59 6f 72 6b 20 53 74 6f 63 6b 20 45 78 63 68 61",
                             "0030: 6e 67 65 00 00 00 00 00 00 00 00 00 00 00 00 00",
                         }));

    const std::string dat = lltest::readFile(db.Path("market/") + "NYSEDL.dat");
    // The header block, the block with records 0 to 15 and the block that starts with record 16.
    // The last one is written whole, though it holds a single record.
    ASSERT_EQ(dat.size(), 3 * 512u);
    // Dates 4 Mar 2024 (day 16135 = 3F07), 26 Mar (3F1D), 25 Mar (3F1C); marker
    // 55 AA. Record 0 at 0x200: 1200, 800, 100, 2100, 50, 20; 400000, 300000,
    // 50000, 750000. Record 1 at 0x220: 1-6; 10, 20, 30, 0. Record 16 at 0x400.
    EXPECT_EQ(Dump(dat), (std::vector<std::string>{
                             "0000: 07 3f 1d 3f 1c 3f 55 aa 00 00 00 00 00 00 00 00",
                             "0200: b0 04 20 03 64 00 34 08 32 00 14 00 80 1a 06 00",
                             "0210: e0 93 04 00 50 c3 00 00 b0 71 0b 00 00 00 00 00",
                             "0220: 01 00 02 00 03 00 06 00 04 00 05 00 0a 00 00 00",
                             "0230: 14 00 00 00 1e 00 00 00 00 00 00 00 00 00 00 00",
                             "0400: 34 12 00 00 00 00 00 00 00 00 00 00 04 03 02 01",
                         }));
}

TEST_F(MarketTest, NewMarketReopensAsNewTypeThroughTheFactory) {
    MakeIndex("SPX", Bday(1, 2, 2024), Bday(29, 3, 2024));
    WriteNewMarket();
    const short today = GetDosDate();

    // The master record is read before the market is opened again, so it shows what creating and
    // closing left there.
    const SymDesc record = MasterRecord("NYSE");
    EXPECT_EQ(record.classType, ctMarket);
    EXPECT_STREQ(record.description, "New York Stock Exchange");
    EXPECT_STREQ(record.path, db.Path("market/").c_str());
    // The index runs from 1 February to 29 March and so encloses the breadth dates; the overlap of
    // the two is the breadth range itself.
    EXPECT_EQ(record.FirstDate, today);
    EXPECT_EQ(record.LastData, today + 16);
    EXPECT_EQ(record.LastInterdayDate, today + 15);
    EXPECT_EQ(record.active, 1);

    // The caller names no class here, so the factory has to find out by itself that NYSE is a
    // market. The cast below fails if it builds a plain ticker.
    Ticker* t = GetTicker("NYSE", TICKER_READ, ctUndefined);
    ASSERT_NE(t, nullptr);
    Market* m = dynamic_cast<Market*>(t);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->isA(), ctMarket);
    EXPECT_EQ(m->IsNewMktFileType(), 1);
    EXPECT_STREQ(m->GetNdxFileName(), "SPX");
    EXPECT_STREQ(m->DetermineBreadthFile(), "NYSEDL");
    EXPECT_STREQ(m->GetGrpFileName(), "NYSECMP");
    EXPECT_EQ(m->GetAttributes(), 0xAF);
    VMarketArray& breadth = m->GetMarketArray();
    const tagMarketData& r0 = breadth[today];
    // Weekday and date are not among the stored bytes; they are filled in on reading. Monday is 0,
    // and the date is a calendar day, not a business day.
    EXPECT_EQ(r0.weekday, 0);
    EXPECT_EQ(r0.date, cfbday(today));
    EXPECT_EQ(r0.advances, 1200);
    EXPECT_EQ(r0.newLows, 20);
    EXPECT_EQ(r0.unchangedVolume, 50000u);
    EXPECT_EQ(r0.totalVolume, 750000u);
    EXPECT_EQ(breadth[static_cast<short>(today + 1)].totalVolume, 60u);
    EXPECT_EQ(breadth[static_cast<short>(today + 2)].weekday, 7);  // all zero: no data
    EXPECT_EQ(breadth[static_cast<short>(today + 16)].advances, 0x1234);
    delete t;
}

TEST_F(MarketTest, OldTypeFileKeepsRecordZeroInBlockZeroAndItsDates) {
    // Monday to Friday of the next week: ten business days, one for each of the ten records.
    const short first = Bday(1, 6, 1998), last = Bday(12, 6, 1998);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock("SPX", "NYSEDL", "", 'D'));
    std::vector<Counts> records(10, Counts{});
    // The three zeros are overwritten by the dates. The total of 900 lands in bytes 6 and 7 as 84
    // 03, where a new-type file has its marker 55 AA, so the file is taken for the old type.
    records[0] = {0, 0, 0, 900, 11, 12, 100, 200, 300, 0};
    records[1] = {5, 6, 7, 18, 1, 2, 1000, 2000, 3000, 6000};
    const std::string fixture = BreadthFile(false, first, last, last, records);
    lltest::writeFile(db.Path("market/") + "NYSEDL.dat", fixture);

    {
        Market m("NYSE", TICKER_READ, ctMarket, nullptr, 0);
        ASSERT_FALSE(m.isBad());
        EXPECT_EQ(m.IsNewMktFileType(), 0);
        EXPECT_EQ(m.GetMktFirstData(), first);
        EXPECT_EQ(m.GetMktLastData(), last);
        const tagMarketData& r0 = m.GetMarketArray()[first];
        EXPECT_EQ(r0.advances, cfbday(first));  // the date bytes, read as counts
        EXPECT_EQ(r0.totalIssues, 900);
        EXPECT_EQ(r0.newHighs, 11);
        // The stored total is 0, so the three volumes are added up: 100 + 200 + 300.
        EXPECT_EQ(r0.totalVolume, 600u);
        EXPECT_EQ(m.GetMarketArray()[static_cast<short>(first + 1)].declines, 6);
    }

    // Record 0 rewritten and the last date moved: the pages go out first, so
    // the dates written after them survive the close.
    {
        Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
        ASSERT_FALSE(m.isBad());
        // newHighs lies at byte 8, past the dates, but in the same block as they do: writing the
        // page out also writes bytes 0 to 5.
        m.GetMarketArray()[first].newHighs = 77;
        // The day after the last is record 10. It goes to byte 320, where the fixture ends, so the
        // file has to grow.
        m.GetMarketArray()[static_cast<short>(last + 1)].advances = 9;
        m.SetLastData(static_cast<short>(last + 1));
    }
    const std::string dat = lltest::readFile(db.Path("market/") + "NYSEDL.dat");
    // Only the middle date has moved, from Friday 12 to Monday 15 June; the interday date still
    // names the old last day.
    EXPECT_EQ(dat.substr(0, 6), Le16(cfbday(first)) + Le16(cfbday(static_cast<short>(last + 1))) + Le16(cfbday(last)));
    EXPECT_EQ(dat.substr(8, 2), Le16(77));
    EXPECT_EQ(dat.substr(10 * 32, 2), Le16(9));
    Market m("NYSE", TICKER_READ, ctMarket, nullptr, 0);
    EXPECT_EQ(m.GetMktLastData(), last + 1);
}

TEST_F(MarketTest, ReadingEveryDayReadWriteLeavesTheFilesUnchanged) {
    const short first = Bday(1, 6, 1998);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    std::vector<Counts> records;
    // Forty records span three blocks, 16 + 16 + 8, and the last one is only half full, so a write
    // that rounds up to whole blocks would change the file's length.
    for (int i = 0; i < 40; ++i) records.push_back({i, 2 * i, 3, 40, 1, 0, 100u * i, 50, 7, 0});
    // Reading gives 1000 - 400 - 500 = 100 while the file says 7. If the value worked out on
    // reading were written back, the bytes would change.
    records[3] = {1, 1, 1, 3, 0, 0, 400, 500, 7, 1000};  // unchanged volume reads as 100
    records[5] = Counts{};                               // a day without data
    // The same records serve both layouts. In the old type the first day shares its bytes with the
    // dates, in the new type it doesn't.
    for (bool newType : {false, true}) {
        const std::string fixture =
            BreadthFile(newType, first, static_cast<short>(first + 39), static_cast<short>(first + 39), records);
        const std::string header = MktBlock("SPX", "NYSEDL", "NYSECMP", 'D');
        lltest::writeFile(db.Path("market/") + "NYSE.mkt", header);
        lltest::writeFile(db.Path("market/") + "NYSEDL.dat", fixture);
        {
            Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
            ASSERT_FALSE(m.isBad());
            ASSERT_FALSE(m.IsReadOnly());
            VMarketArray& breadth = m.GetMarketArray();
            EXPECT_EQ(breadth[static_cast<short>(first + 3)].unchangedVolume, 100u);
            // The array hands out a writable reference even to a caller that just looks, so being
            // asked for a day must not count as a change.
            for (int d = m.GetMktFirstData(); d <= m.GetMktLastData(); ++d) breadth[static_cast<short>(d)];
            // An explicit flush and then the close at the end of the block: neither may write
            // different bytes.
            breadth.Flush();
        }
        EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSEDL.dat"), fixture) << newType;
        EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSE.mkt"), header) << newType;
    }
}

// A date may be stored in a form the writer would not give it (00 80 and
// 00 FF both read as calendar day -256): a close that changes no date leaves
// those bytes, and one that moves the last date rewrites only its two bytes.
TEST_F(MarketTest, BreadthDatesKeepTheirBytesUnlessTheirValueChanges) {
    const short first = Bday(1, 6, 1998), last = static_cast<short>(first + 9);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock("SPX", "NYSEDL", "", 'D'));
    std::vector<Counts> records(10, Counts{1, 2, 3, 6, 0, 0, 10, 20, 30, 60});
    for (bool newType : {false, true}) {
        SCOPED_TRACE(newType ? "new type" : "old type");
        std::string fixture = BreadthFile(newType, first, last, last, records);
        // The length is given because the first byte is zero, which would otherwise end the string
        // at once.
        fixture.replace(4, 2, std::string("\x00\x80", 2));  // the interday date
        lltest::writeFile(db.Path("market/") + "NYSEDL.dat", fixture);
        const short interday = ctbday(-256);
        {
            Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
            ASSERT_FALSE(m.isBad());
            ASSERT_EQ(m.GetMktInterdayDate(), interday);
            // Setting a date to the value it already has must not count as a change, or the close
            // would store the writer's own form of it.
            m.SetInterdayDate(interday);
            // The days are read as well, so that the block holding the dates is in the cache when
            // the market closes.
            for (short d = first; d <= last; ++d) m.GetMarketArray()[d];
        }
        EXPECT_EQ(Dump(lltest::readFile(db.Path("market/") + "NYSEDL.dat")), Dump(fixture));
        {
            Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
            ASSERT_FALSE(m.isBad());
            m.SetLastData(static_cast<short>(last - 1));
        }
        // Only bytes 2 and 3 are expected to differ; the interday date must still stand as 00 80
        // although another date was written.
        fixture.replace(2, 2, Le16(cfbday(static_cast<short>(last - 1))));
        EXPECT_EQ(Dump(lltest::readFile(db.Path("market/") + "NYSEDL.dat")), Dump(fixture));
    }
}

TEST_F(MarketTest, TotalVolumeRule) {
    struct Case {
        // The first four are what the file holds, the last two what the array must return for the
        // same day.
        uint32_t up, down, unch, total;
        uint32_t readUnch, readTotal;
    };
    const Case cases[] = {
        {10, 20, 30, 0, 30, 60},         // no total: the sum of the three
        {400, 500, 7, 1000, 100, 1000},  // a total: unchanged is what is left
        {0, 0, 250, 0, 250, 250},
    };
    const short first = Bday(1, 6, 1998);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    std::vector<Counts> records;
    for (const Case& c : cases) records.push_back({1, 1, 1, 3, 0, 0, c.up, c.down, c.unch, c.total});
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock("SPX", "NYSEDL", "", 'D'));
    // One day for each case: three cases end at first + 2.
    const short last = static_cast<short>(first + std::size(cases) - 1);
    lltest::writeFile(db.Path("market/") + "NYSEDL.dat", BreadthFile(true, first, last, last, records));

    Market m("NYSE", TICKER_READ, ctMarket, nullptr, 0);
    ASSERT_FALSE(m.isBad());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const tagMarketData& r = m.GetMarketArray()[static_cast<short>(first + i)];
        EXPECT_EQ(r.unchangedVolume, cases[i].readUnch) << i;
        EXPECT_EQ(r.totalVolume, cases[i].readTotal) << i;
    }
}

TEST_F(MarketTest, DatesAreWhereIndexAndBreadthOverlap) {
    struct Case {
        // Business day numbers: the index range, the breadth range, and the range the market
        // should report. In the first case the breadth lies inside the index, in the second the
        // index lies inside the breadth.
        short indexFirst, indexLast, breadthFirst, breadthLast, first, last;
    };
    const Case cases[] = {
        {100, 500, 120, 480, 120, 480},
        {130, 470, 120, 480, 130, 470},
    };
    for (const Case& c : cases) {
        MakeIndex("SPX", c.indexFirst, c.indexLast);
        // Kind 'C' with an empty downloaded name: the breadth file is found by the computed name.
        lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock("SPX", "", "NYSEC", 'C'));
        lltest::writeFile(db.Path("market/") + "NYSEC.dat",
                          BreadthFile(true, c.breadthFirst, c.breadthLast, c.breadthLast, {}));
        Market m("NYSE", TICKER_READ, ctMarket, nullptr, 0);
        ASSERT_FALSE(m.isBad());
        EXPECT_EQ(m.GetFirstData(), c.first);
        EXPECT_EQ(m.GetLastData(), c.last);
        // The index's interday date is the day before its last.
        EXPECT_EQ(m.GetInterdayDate(), std::min<short>(c.indexLast - 1, c.breadthLast));
        m.SetWeeklyOnly(1);
        // With Monday as 0, taking the weekday off gives Monday and adding 4 gives Friday. A
        // Wednesday, 2, moves on by two days.
        EXPECT_EQ(m.GetFirstData(), c.first - bdaywk(c.first) + 4);  // the Friday of its week
    }
}

TEST_F(MarketTest, ReadOnlyHeaderInModeTwoOpensReadOnly) {
    const short first = Bday(1, 6, 1998);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    const std::string header = MktBlock("SPX", "NYSEDL", "", 'D');
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", header);
    const std::string fixture = BreadthFile(true, first, first, first, {Counts{1, 2, 3, 6, 0, 0, 1, 2, 3, 6}});
    lltest::writeFile(db.Path("market/") + "NYSEDL.dat", fixture);
    // Only the header loses its write permission. The breadth file keeps its own, so its unchanged
    // bytes below show that the read-only state covers it as well.
    ASSERT_EQ(chmod((db.Path("market/") + "NYSE.mkt").c_str(), 0444), 0);
    {
        Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
        ASSERT_FALSE(m.isBad());
        EXPECT_TRUE(m.IsReadOnly());
        EXPECT_TRUE(static_cast<Ticker&>(m).IsReadOnly());  // the index ticker too
        // A read-only market ignores the new date at once, in memory too, and not just when it
        // closes.
        m.SetLastData(static_cast<short>(first + 5));
        EXPECT_EQ(m.GetMktLastData(), first);
        // The cached record can still be altered, but the change has to be dropped on close.
        m.GetMarketArray()[first].advances = 99;
        m.SetDescription("Changed");  // dirty, but nothing may be written
    }
    EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSEDL.dat"), fixture);
    EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSE.mkt"), header);
}

TEST_F(MarketTest, WeeklyBreadthOfAHolidayFridayCarriesThursday) {
    // 22 June to 10 July 1998; Friday 3 July is a holiday (its record, though
    // filled, is skipped).
    const short first = Bday(22, 6, 1998), last = Bday(10, 7, 1998);
    // The expected sums below hold only if the calendar knows this holiday, so the test stops here
    // if it doesn't.
    ASSERT_TRUE(isBdayHoliday(Bday(3, 7, 1998)));
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    std::vector<Counts> records;
    // The holiday has a business day number like any other Friday, so it needs a record: i = 9,
    // with 10 advances. Advances rise by one a day, so a wrong day in a weekly sum changes it.
    for (int i = 0; i < 15; ++i) records.push_back({i + 1, 1, 0, i + 2, 0, 0, 10, 0, 0, 10});
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock("SPX", "NYSEDL", "", 'D'));
    lltest::writeFile(db.Path("market/") + "NYSEDL.dat", BreadthFile(true, first, last, last, records));

    Market m("NYSE", TICKER_READ, ctMarket, nullptr, 0);
    ASSERT_FALSE(m.isBad());
    m.SetWeeklyOnly(1);
    ASSERT_TRUE(m.isWeekly());
    VMarketArray& breadth = m.GetMarketArray();
    struct Week {
        short day;    // any day of the week asked for
        int weekday;  // of the emitted record
        short calendarDay;
        int advances;  // the sum over the counted days
        uint32_t totalVolume;
    };
    // The weeks add up to 15, 30 and 65. The second would be 40 with the holiday's 10 counted; its
    // volume is 4 * 10, and it is dated Thursday, weekday 3.
    const Week weeks[] = {
        {Bday(24, 6, 1998), 4, static_cast<short>(dmy_to_j(26, 6, 1998)), 1 + 2 + 3 + 4 + 5, 50},
        {Bday(3, 7, 1998), 3, static_cast<short>(dmy_to_j(2, 7, 1998)), 6 + 7 + 8 + 9, 40},
        {Bday(6, 7, 1998), 4, static_cast<short>(dmy_to_j(10, 7, 1998)), 11 + 12 + 13 + 14 + 15, 50},
        // After the last date: the last week once more, then nothing.
        {Bday(17, 7, 1998), 4, static_cast<short>(dmy_to_j(10, 7, 1998)), 11 + 12 + 13 + 14 + 15, 50},
        {Bday(24, 7, 1998), 4, static_cast<short>(dmy_to_j(24, 7, 1998)), 0, 0},
    };
    for (const Week& w : weeks) {
        const tagMarketData& r = breadth[w.day];
        EXPECT_EQ(r.weekday, w.weekday) << w.day;
        EXPECT_EQ(r.date, w.calendarDay) << w.day;
        EXPECT_EQ(r.advances, w.advances) << w.day;
        EXPECT_EQ(r.totalVolume, w.totalVolume) << w.day;
    }
    // Going back to the first week after a day past the end also sets the place from which
    // NextData moves on, to the week that closes on Thursday 2 July.
    EXPECT_EQ(breadth[Bday(24, 6, 1998)].advances, 15);
    EXPECT_EQ(breadth.NextData().date, static_cast<short>(dmy_to_j(2, 7, 1998)));
}

TEST_F(MarketTest, NamesThatWouldLeaveTheDirectoryAreRefused) {
    const short first = Bday(1, 6, 1998);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    // The file exists, so a refusal below comes from a name in the header and not from a missing
    // breadth file.
    lltest::writeFile(db.Path("market/") + "GOOD.dat", BreadthFile(true, first, first, first, {}));
    struct Case {
        std::string index, downloaded, computed;
        char kind;
    };
    const Case headers[] = {
        {"../SPX", "GOOD", "", 'D'},                                                       // index symbol
        {"SPX", "../GOOD", "", 'D'},                                                       // breadth name in use
        {"SPX", "", "a\\b", 'C'},    {"SPX", "", "..", 'C'}, {"SPX", "x:y", "GOOD", 'C'},  // the other breadth name
        {"SPX", "", "", 'C'},                                                              // no breadth name at all
    };
    for (const Case& c : headers) {
        lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock(c.index, c.downloaded, c.computed, c.kind));
        // Opened for writing, the mode in which a bad header could do the most.
        Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
        EXPECT_TRUE(m.isBad()) << c.index << " " << c.downloaded << " " << c.computed;
    }
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", MktBlock("SPX", "GOOD", "", 'D'));
    // With good names the same files open, so the refusals above don't come from the fixture.
    EXPECT_FALSE(Market("NYSE", TICKER_READ, ctMarket, nullptr, 0).isBad());
    for (const char* symbol : {"../NYSE", "a/b", "c:d", ".", ""})
        EXPECT_TRUE(Market(symbol, TICKER_READ, ctMarket, nullptr, 0).isBad()) << symbol;

    // The making constructor creates nothing for a bad name.
    for (const char* name : {"../../evil", "sub/evil", "..", ""}) {
        // The symbol is good here and just the breadth name is bad, so the constructor has to
        // check both names before it makes a file.
        Market* m = new Market("NEWMKT", "SPX", name, "", 1);
        EXPECT_TRUE(m->isBad()) << name;
        delete m;
    }
    // Now the other way round: the breadth name is good and the symbol would lead out of the
    // market directory.
    Market* m = new Market("../NEWMKT", "SPX", "GOOD", "", 1);
    EXPECT_TRUE(m->isBad());
    delete m;
    EXPECT_FALSE(std::filesystem::exists(homeFile("evil.dat")));
    // The header must not be left behind when it was the breadth name that got refused.
    EXPECT_FALSE(std::filesystem::exists(db.Path("market/") + "NEWMKT.mkt"));
    // From the market directory, "../NEWMKT" would end up here in the home.
    EXPECT_FALSE(std::filesystem::exists(homeFile("NEWMKT.mkt")));
}

TEST_F(MarketTest, OddFilesNeitherCrashNorChange) {
    const short first = Bday(1, 6, 1998);
    MakeIndex("SPX", first, Bday(31, 12, 1998));
    const std::string header = MktBlock("SPX", "NYSEDL", "", 'D');
    struct Case {
        const char* what;
        std::string mkt, dat;
        bool bad;
    };
    // Dates -32512 (00 81) to 32767 (FF 7F) over a file of two records.
    const std::string wide = std::string("\x00\x81\xff\x7f\xff\x7f", 6) + std::string(58, '\x01');
    std::string saturday =
        Le16(dmy_to_j(6, 6, 1998)) + Le16(dmy_to_j(13, 6, 1998)) + Le16(dmy_to_j(13, 6, 1998)) + "\x55\xAA";
    // The marker makes this a new-type file: a 512-byte header and ten records filled with 02.
    saturday.resize(512 + 32 * 10, '\x02');
    const Case cases[] = {
        {"short header", header.substr(0, 100), BreadthFile(true, first, first, first, {}), true},
        {"breadth file without dates", header, std::string("\x01\x02\x03", 3), true},
        {"dates far apart", header, wide, false},
        {"dates on a Saturday", header, saturday, false},
    };
    for (const Case& c : cases) {
        lltest::writeFile(db.Path("market/") + "NYSE.mkt", c.mkt);
        lltest::writeFile(db.Path("market/") + "NYSEDL.dat", c.dat);
        {
            Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
            EXPECT_EQ(m.isBad() != 0, c.bad) << c.what;
            // This runs for the bad markets too: their array must exist and answer.
            VMarketArray& breadth = m.GetMarketArray();
            // The loops count in int and narrow only for the call, because a date near 32767 plus
            // 700 doesn't fit a short. For the short ranges they run far outside the stored days
            // on both sides.
            for (int d = m.GetMktFirstData(); d < m.GetMktFirstData() + 700; ++d) breadth[static_cast<short>(d)];
            for (int d = m.GetMktLastData() - 700; d <= m.GetMktLastData(); ++d) breadth[static_cast<short>(d)];
            breadth.NextData();
        }
        // Opened for writing and closed without a change, even the 100-byte header and the 3-byte
        // breadth file must keep their length.
        EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSE.mkt"), c.mkt) << c.what;
        EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSEDL.dat"), c.dat) << c.what;
    }

    // A short old-type file gets its new dates and keeps its length.
    lltest::writeFile(db.Path("market/") + "NYSE.mkt", header);
    // Two records, 64 bytes: less than the 512-byte block that the cache reads and writes.
    lltest::writeFile(db.Path("market/") + "NYSEDL.dat", BreadthFile(false, first, first, first, {Counts{}, Counts{}}));
    {
        Market m("NYSE", TICKER_READWRITE, ctMarket, nullptr, 0);
        ASSERT_FALSE(m.isBad());
        m.SetLastData(static_cast<short>(first + 1));
    }
    EXPECT_EQ(lltest::readFile(db.Path("market/") + "NYSEDL.dat"),
              BreadthFile(false, first, static_cast<short>(first + 1), first, {Counts{}, Counts{}}));
}

TEST_F(MarketTest, IndexTickerKeepsItsCusip) {
    MakeIndex("SPX", Bday(1, 2, 2024), Bday(29, 3, 2024), "SPXALIAS");
    // Just the first 512 bytes are compared, the part of the file that begins with the CUSIP.
    const std::string before = lltest::readFile(db.EquityPath() + "SPX.dta").substr(0, 512);
    ASSERT_EQ(before.substr(0, 8), "SPXALIAS");
    {
        // Making the market opens the SPX ticker too. The market's own empty CUSIP must not reach
        // that ticker's file or its master record when it closes.
        Market m("NYSE", "SPX", "NYSEDL", "", 1);
        ASSERT_FALSE(m.isBad());
        EXPECT_STREQ(m.GetCusip(), "");  // a market has no CUSIP of its own
    }
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "SPX.dta").substr(0, 512), before);
    EXPECT_STREQ(MasterRecord("SPX").cusip, "SPXALIAS");
    EXPECT_STREQ(MasterRecord("NYSE").cusip, "");
}

}  // namespace
