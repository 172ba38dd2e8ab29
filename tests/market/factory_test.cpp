// One run through a temporary database with two equity directories: tickers
// created through the factory and written through the cache, reopened
// read-only daily and weekly, re-based, edited in a scratch copy, saved (and
// a save that fails halfway), renamed and deleted, with the master list in
// step at each point.
#include "market/tempticker.h"
#include "market/ticker.h"

#include "market/calendar.h"
#include "market/marketfile.h"
#include "market/masterlist.h"
#include "platform/suiteio/files.h"
#include "tests/market/fileimage.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using lltest::readFile;

constexpr short kFirst = 10000;  // a Monday in 2018
// The run is 200 whole weeks from a Monday to a Friday, which lets the weekly check take five days
// at a time.
constexpr int kDays = 1000;
constexpr int kNoDataDay = 500;  // written as all zeros

// The bar written for day index i.
tagPriceData Bar(int i, bool openInterest) {
    // Prices are multiples of 0.25, which a float holds exactly, so the tests can compare them
    // with ASSERT_EQ. Bar 1, for example, has open 50.25, high 52, low 49 and close 50.75.
    tagPriceData r{};
    if (i == kNoDataDay) return r;
    r.open = 50 + (i % 37) * 0.25f;
    r.high = r.open + 1.5f + (i % 4) * 0.25f;
    r.low = r.open - 1.25f;
    r.close = r.open + (i % 2 ? 0.5f : -0.75f);
    r.volume = 1000 + 7 * i;
    // Every third day has no open interest, so that the weekly average has days to leave out.
    r.openInterest = openInterest ? (i % 3 == 1 ? 0 : 5000 + i) : 0;
    return r;
}

// Tells whether a day index must read back as a bar. Holidays are never written and kNoDataDay is
// written as zeros, yet both must read as days without data.
bool Counted(int i) { return i >= 0 && i < kDays && i != kNoDataDay && !isBdayHoliday(kFirst + i); }

// The weekly bar of week w, worked out from the daily bars as the rules say.
tagPriceData WeeklyBar(int w, bool openInterest) {
    // The week opens with its first counted day, which need not be Monday: week 100 begins with
    // index 501 because index 500 has no data.
    tagPriceData week{};
    int count = 0;
    bool started = false;
    for (int d = 5 * w; d < 5 * w + 5; ++d) {
        if (!Counted(d)) continue;
        const tagPriceData b = Bar(d, openInterest);
        if (!started) {
            week = b;
            // Each day's volume is divided by ten before it is added, so any rounding happens day
            // by day and not on the week's total.
            week.volume = b.volume / 10;
            // The first counted day goes into the divisor even when its open interest is 0; later
            // days do only when theirs is not. Week 0 has 5000, 0, 5002, 5003 and 0, a sum of
            // 15005 over 3. Week 2 begins with a 0 and still divides its three other values by 4.
            count = 1;
            started = true;
            continue;
        }
        week.high = std::max(week.high, b.high);
        week.low = std::min(week.low, b.low);
        week.close = b.close;
        week.volume += b.volume / 10;
        if (b.openInterest) {
            week.openInterest += b.openInterest;
            ++count;
        }
    }
    EXPECT_GE(count, 1) << "every week of the run has trading days";
    // The EXPECT above does not stop the function, so the test for zero keeps a week without data
    // from dividing by 0.
    if (count) week.openInterest /= count;
    return week;
}

// Looks a symbol up in a master list opened afresh for each call, so it shows what the list holds
// now. The one list lies in the first equity directory, also for tickers whose files are
// elsewhere. A caller that must tell a missing symbol from a listed one passes `found`.
SymDesc Find(const std::string& equity, const char* symbol, bool* found = nullptr) {
    MasterList list(TICKER_READ, "master", equity.c_str());
    SymDesc record{};
    std::strcpy(record.ticker, symbol);
    const bool ok = list.FindTicker(&record) != 0;
    if (found) *found = ok;
    return record;
}

bool Listed(const std::string& equity, const char* symbol) {
    bool found;
    Find(equity, symbol, &found);
    return found;
}

bool IsScratchName(const std::string& name) {
    // Four characters of prefix, six that vary and four of extension make 14.
    return name.size() == 14 && name.rfind("~tov", 0) == 0 && name.ends_with(".tmp");
}

// The size of the one unnamed scratch file of a directory that this process
// holds open, -1 when there is none.
long UnnamedScratchSize(const std::string& dir) {
    // A scratch file may be open without a name, so a directory listing cannot show it. Linux
    // still lists the descriptor under /proc/self/fd, with " (deleted)" after the old path. `dir`
    // must end in a slash, because the file name is cut out right behind it.
    long size = -1;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        const std::string gone = " (deleted)";
        if (error || !target.ends_with(gone) || target.rfind(dir, 0) != 0) continue;
        const std::string name = target.substr(dir.size(), target.size() - dir.size() - gone.size());
        struct stat st;
        // stat on the /proc entry follows it to the open file itself, so the size is right
        // although the path no longer exists.
        if (IsScratchName(name) && stat(fd.path().c_str(), &st) == 0) size = static_cast<long>(st.st_size);
    }
    return size;
}

// Scratch files that still have a name in a directory.
int ScratchFilesIn(const std::string& dir) {
    // A directory that cannot be opened counts as 0, the same as one without scratch files.
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) n += IsScratchName(e->d_name);
        closedir(d);
    }
    return n;
}

class Database : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    Database() {
        // Two equity directories, so that tests can place a file where the first directory
        // searched does not have it.
        db.Equity({"eq1/", "eq2/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master();
        tmp = homeFile("tmp/");
        mkdir(tmp.c_str(), 0755);
        const char* old = std::getenv("TMPDIR");
        hadTmp = old != nullptr;
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        // hadTmp tells an unset variable from an empty one, so the destructor can restore either.
        if (old) oldTmp = old;
        setenv("TMPDIR", tmp.c_str(), 1);
    }
    ~Database() override {
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Creates a ticker through the factory and writes the 1,000 days.
    void Create(const char* symbol, ClassType type) {
        // The ticker closes when the function returns, and the tests then open the file anew. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_CREATE, type));
        ASSERT_TRUE(t);
        t->SetFirstData(kFirst);
        t->SetDescription("Made by the test");
        t->SetActiveStatus(1);
        VPriceArray& cache = t->GetPriceArray();
        // The ticker's own attributes decide about open interest: the futures get it and the stock
        // does not.
        const bool oi = t->GetAttributes() & ATTR_OPENINT;
        for (int i = 0; i < kDays; ++i) {
            // Holidays are left unwritten on purpose; they must read back just like the day of
            // zeros.
            if (isBdayHoliday(kFirst + i)) continue;
            tagPriceData& r = cache[kFirst + i];
            const tagPriceData b = Bar(i, oi);
            // The fields are copied one by one because Bar leaves date and weekday at 0, and
            // assigning the whole record would put those zeros into the cache.
            r.open = b.open;
            r.high = b.high;
            r.low = b.low;
            r.close = b.close;
            r.volume = b.volume;
            r.openInterest = b.openInterest;
        }
        t->SetLastData(kFirst + kDays - 1);
    }

    // Checks the days `from` to `to`, both included. The first is fetched by its day number and
    // the others by NextData, so both ways through the cache are covered.
    void ExpectDailyBars(Ticker& t, int from, int to, bool oi) {
        VPriceArray& cache = t.GetPriceArray();
        for (int i = from; i <= to; ++i) {
            const tagPriceData& r = i == from ? cache[kFirst + i] : cache.NextData();
            ASSERT_EQ(r.date, cfbday(kFirst + i)) << i;
            // A day without data still carries its calendar date. Its mark is weekday 7, which no
            // trading day has, as bdaywk gives 0 to 4.
            if (!Counted(i)) {
                ASSERT_EQ(r.weekday, 7) << i;
                ASSERT_EQ(r.close, 0) << i;
                continue;
            }
            const tagPriceData b = Bar(i, oi);
            ASSERT_EQ(r.weekday, bdaywk(kFirst + i)) << i;
            ASSERT_EQ(r.open, b.open) << i;
            ASSERT_EQ(r.high, b.high) << i;
            ASSERT_EQ(r.low, b.low) << i;
            ASSERT_EQ(r.close, b.close) << i;
            ASSERT_EQ(r.volume, b.volume) << i;
            ASSERT_EQ(r.openInterest, b.openInterest) << i;
        }
    }

    std::string tmp, oldTmp;
    bool hadTmp = false;
};

// One long run in which each step starts from the files and the master list the step before left
// behind, so the order of the blocks matters.
TEST_F(Database, TickersFromCreationToDeletion) {
    // Created through the factory, written through the cache.
    Create("IBM", ctStock);
    Create("CLF", ctFutures);
    const std::string ibm = db.Path("eq1/") + "IBM.dta";
    ASSERT_EQ(readFile(ibm).size() % 512, 0u);

    // The master records are in step with the headers.
    const SymDesc listed = Find(db.Path("eq1/"), "IBM");
    EXPECT_EQ(listed.classType, ctStock);
    EXPECT_STREQ(listed.path, db.Path("eq1/").c_str());
    EXPECT_STREQ(listed.description, "Made by the test");
    EXPECT_STREQ(listed.market, "NY");
    EXPECT_EQ(listed.active, 1);
    EXPECT_EQ(listed.FirstDate, kFirst);
    EXPECT_EQ(listed.LastData, kFirst + kDays - 1);
    // The last interday date is one business day before the last data date, though only the latter
    // was set.
    EXPECT_EQ(listed.LastInterdayDate, kFirst + kDays - 2);

    // Reopened read-only: exact daily values, then hand-worked weekly bars.
    for (const char* symbol : {"IBM", "CLF"}) {
        SCOPED_TRACE(symbol);
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_READ, ctUndefined));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->IsReadOnly());
        const bool oi = std::strcmp(symbol, "CLF") == 0;
        EXPECT_EQ(t->isA(), oi ? ctFutures : ctStock);
        ExpectDailyBars(*t, 0, kDays - 1, oi);
        // The same open ticker switches to weekly bars, so daily bars already read must not be
        // served again.
        t->SetWeeklyOnly(1);
        for (int w = 0; w < kDays / 5; ++w) {
            // The index is the week's Wednesday: any day inside the week has to lead to its bar,
            // which is dated on the Friday.
            const tagPriceData& r = t->GetPriceArray()[kFirst + 5 * w + 2];
            const tagPriceData e = WeeklyBar(w, oi);
            ASSERT_EQ(r.weekday, 4) << w;
            ASSERT_EQ(r.date, cfbday(kFirst + 5 * w + 4)) << w;
            ASSERT_EQ(r.open, e.open) << w;
            ASSERT_EQ(r.high, e.high) << w;
            ASSERT_EQ(r.low, e.low) << w;
            ASSERT_EQ(r.close, e.close) << w;
            ASSERT_EQ(r.volume, e.volume) << w;
            ASSERT_EQ(r.openInterest, e.openInterest) << w;
        }
    }

    // Start date moved earlier: five zero days in front, every record kept.
    ASSERT_EQ(ChangeTickerStartDate("IBM", kFirst - 5), 1);
    {
        std::unique_ptr<Ticker> t(GetTicker("IBM", TICKER_READ, ctUndefined));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetFirstData(), kFirst - 5);
        EXPECT_EQ(t->GetLastData(), kFirst + kDays - 1);
        for (int i = -5; i < 0; ++i) EXPECT_EQ(t->GetPriceArray()[kFirst + i].weekday, 7);
        ExpectDailyBars(*t, 0, kDays - 1, false);
        EXPECT_EQ(Find(db.Path("eq1/"), "IBM").FirstDate, kFirst - 5);
    }
    // ... and later: the records before it are gone.
    ASSERT_EQ(ChangeTickerStartDate("IBM", kFirst + 100), 1);
    {
        std::unique_ptr<Ticker> t(GetTicker("IBM", TICKER_READ, ctUndefined));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetFirstData(), kFirst + 100);
        ExpectDailyBars(*t, 100, kDays - 1, false);
        // A day before the first record gives the first record, as its date shows, and not an
        // empty bar.
        EXPECT_EQ(t->GetPriceArray()[kFirst + 10].date, cfbday(kFirst + 100));
        uint8_t first[16];
        // The records begin after two blocks of 512 bytes. Finding bar 100 encoded there shows
        // that the older records are gone from the file and not merely hidden by the header's new
        // start date.
        ll::EncodePriceRecord('F', false, Bar(100, false), first);
        EXPECT_EQ(readFile(ibm).substr(2 * 512, 16), std::string(first, first + 16));
    }
    EXPECT_EQ(ChangeTickerStartDate("NOSUCH", kFirst), 0);
    EXPECT_EQ(ScratchFilesIn(tmp), 0);
    EXPECT_EQ(ScratchFilesIn(db.Path("eq1/")), 0);

    // A scratch copy dropped without saving changes nothing.
    const std::string saved = readFile(ibm);
    {
        TempTicker copy("IBM", 0);
        ASSERT_FALSE(copy.isBad());
        // The scratch copy is as large as the real file and has no name in the directory, so it
        // vanishes with its last open handle.
        EXPECT_EQ(UnnamedScratchSize(tmp), static_cast<long>(readFile(ibm).size()));
        EXPECT_EQ(ScratchFilesIn(tmp), 0);
        copy.GetPriceArray()[kFirst + 200].close = 1;
        copy.SetDescription("never saved");
    }
    // The files are compared inside EXPECT_TRUE so that a failure does not print their bytes.
    EXPECT_TRUE(readFile(ibm) == saved);
    EXPECT_STREQ(Find(db.Path("eq1/"), "IBM").description, "Made by the test");
    EXPECT_EQ(ScratchFilesIn(tmp), 0);

    // An edit saved over the real file.
    {
        TempTicker copy("IBM", 0);
        ASSERT_FALSE(copy.isBad());
        copy.GetPriceArray()[kFirst + 200].close = 77.25f;
        copy.SetDescription("Edited");
        ASSERT_EQ(copy.Save(), 1);
    }
    {
        std::unique_ptr<Ticker> t(GetTicker("IBM", TICKER_READ, ctUndefined));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetPriceArray()[kFirst + 200].close, 77.25f);
        // The neighbouring day shows that the save changed the one bar alone.
        EXPECT_EQ(t->GetPriceArray()[kFirst + 201].close, Bar(201, false).close);
        EXPECT_STREQ(t->GetDescription(), "Edited");
    }
    EXPECT_STREQ(Find(db.Path("eq1/"), "IBM").description, "Edited");

    // A save that fails halfway (the file size limit stops the copy) leaves
    // the old file and no scratch files.
    const std::string beforeFailure = readFile(ibm);
    ASSERT_GT(beforeFailure.size(), 8u * 512);
    // The size limit applies to a whole process, and a lowered hard limit cannot be raised again
    // without privilege, so the failing save runs in a child.
    const pid_t child = fork();
    if (child == 0) {
        int result;
        {
            // The copy is made and edited before the limit is set, since it needs the full size
            // itself. The inner block ends its life before _exit, which runs no destructors.
            TempTicker copy("IBM", 0);
            copy.GetPriceArray()[kFirst + 150].close = 1;
            // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail
            // with an error that Save can report.
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = beforeFailure.size() / 2;
            rlimit rl{limit, limit};
            setrlimit(RLIMIT_FSIZE, &rl);
            // The exit code carries the outcome to the parent: 0 for a save that failed as wanted,
            // 1 for one that succeeded, 2 for a copy that was bad from the start.
            result = copy.isBad() ? 2 : copy.Save() == 0 ? 0 : 1;
        }
        // _exit keeps the child from running the test program's exit handlers and from writing out
        // buffered output a second time.
        _exit(result);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this comes before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(readFile(ibm) == beforeFailure);
    EXPECT_EQ(ScratchFilesIn(db.Path("eq1/")), 0);
    EXPECT_EQ(ScratchFilesIn(tmp), 0);

    // Renamed: file and record move together; an existing target refuses.
    ASSERT_EQ(RenTicker("IBM", "IBMX"), 1);
    EXPECT_EQ(TOV_Access(ibm.c_str()) > 0, false);
    // A rename must not touch the contents, which are still those from before the failed save.
    EXPECT_TRUE(readFile(db.Path("eq1/") + "IBMX.dta") == beforeFailure);
    EXPECT_FALSE(Listed(db.Path("eq1/"), "IBM"));
    EXPECT_EQ(Find(db.Path("eq1/"), "IBMX").LastData, kFirst + kDays - 1);
    EXPECT_EQ(RenTicker("IBMX", "CLF"), 0);  // listed
    // A file without a record in the master list, so that the refusal below can only come from the
    // file.
    lltest::writeFile(db.Path("eq1/") + "ORPHAN.dta", "");
    EXPECT_EQ(RenTicker("IBMX", "ORPHAN"), 0);  // its file exists
    EXPECT_EQ(RenTicker("NOSUCH", "OTHER"), 0);
    EXPECT_EQ(RenTicker("IBMX", "../IBM"), 0);
    EXPECT_TRUE(Listed(db.Path("eq1/"), "IBMX"));
    EXPECT_TRUE(readFile(db.Path("eq1/") + "IBMX.dta") == beforeFailure);

    // Deleted, but not while another process holds the file open.
    int ready[2], release[2];
    // `ready` carries one byte from the child once it has tried to open the file. `release`
    // carries nothing: closing its write end is the signal for the child to let go.
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(ready[0]);
        // If the child kept this write end open, its own read below would never see the end of the
        // pipe and it would wait forever.
        close(release[1]);
        const int handle = TOV_Open((db.Path("eq1/") + "IBMX.dta").c_str(), TOV_MODE_READ);
        char c = handle >= 1 ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        // Blocks until the parent closes its end, which keeps the file open during the first
        // DelTicker.
        while (read(release[0], &c, 1) > 0) {}
        TOV_Close(handle);
        _exit(0);
    }
    // With the parent's copy closed, a child that dies early makes the read below return 0 instead
    // of hanging.
    close(ready[1]);
    close(release[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(DelTicker("IBMX"), 0);
    // A refused deletion must leave both halves in place, the record as well as the file.
    EXPECT_TRUE(Listed(db.Path("eq1/"), "IBMX"));
    EXPECT_TRUE(readFile(db.Path("eq1/") + "IBMX.dta") == beforeFailure);
    close(release[1]);
    // Waiting for the child to end makes sure its handle is gone before the second deletion is
    // tried.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    close(ready[0]);
    EXPECT_EQ(DelTicker("IBMX"), 1);
    EXPECT_FALSE(Listed(db.Path("eq1/"), "IBMX"));
    EXPECT_LT(TOV_Access((db.Path("eq1/") + "IBMX.dta").c_str()), 0);
}

TEST_F(Database, UnlistedFilesAreFoundAndListed) {
    // A file in the second equity directory, not in the master list.
    lltest::FileImage image;
    lltest::PutTestHeader(image, 'I', 'D', kFirst, kFirst + 9);
    lltest::writeFile(db.Path("eq2/") + "SPX.dta", image.str());
    std::unique_ptr<Ticker> t(GetTicker("SPX", TICKER_READ, ctStock));
    ASSERT_TRUE(t);
    // The caller asked for a stock, but the class letter 'I' in the file's header decides.
    EXPECT_EQ(t->isA(), ctIndex);
    EXPECT_EQ(t->GetLastData(), kFirst + 9);
    // Opening the ticker has added it to the master list, with the second directory as its path.
    const SymDesc record = Find(db.Path("eq1/"), "SPX");
    EXPECT_STREQ(record.path, db.Path("eq2/").c_str());
    EXPECT_EQ(record.classType, ctIndex);
    EXPECT_EQ(record.LastData, kFirst + 9);

    // A group file in the portfolio directory.
    lltest::FileImage group;
    ll::TickerHeaderFields h{};
    h.classLetter = 'P';
    h.status = 'A';
    // Headers hold calendar days while the master records hold business days, hence cfbday on the
    // way in.
    h.firstDate = cfbday(kFirst);
    h.lastDate = cfbday(kFirst);
    ll::PutIddHeader(group.block(0), h);
    lltest::writeFile(db.Path("prf/") + "MYPF.idd", group.str());
    SymDesc found{};
    EXPECT_EQ(IdSymbol("MYPF", found), ctPortFGroup);
    EXPECT_STREQ(found.path, db.Path("prf/").c_str());
    EXPECT_EQ(found.active, 1);

    // A market: its header names the breadth file whose first bytes hold the dates.
    ll::MarketHeader market{};
    std::strcpy(market.indexSymbol, "SPX");
    std::strcpy(market.downloadedName, "NYSEDL");
    std::strcpy(market.computedName, "NYSEC");
    std::strcpy(market.marketCode, "NY");
    // The download flag picks the breadth file: 1 takes the dates from NYSEDL.dat, 0 would look
    // for NYSEC.
    market.download = 1;
    market.status = 'A';
    std::strcpy(market.description, "New York");
    uint8_t block[ll::kMarketBlockSize];
    ll::EncodeMarketHeader(market, block);
    lltest::writeFile(db.Path("mkt/") + "NYSE.mkt", std::string(block, block + sizeof block));
    // The dates are given as first, last and last interday, and come back in FirstDate, LastData
    // and LastInterdayDate.
    ll::NewBreadthHeaderBlock({cfbday(kFirst), cfbday(kFirst + 20), cfbday(kFirst + 19)}, block);
    lltest::writeFile(db.Path("mkt/") + "NYSEDL.dat", std::string(block, block + sizeof block));
    EXPECT_EQ(IdSymbol("NYSE", found), ctMarket);
    EXPECT_STREQ(found.description, "New York");
    EXPECT_STREQ(found.market, "NY");
    EXPECT_EQ(found.FirstDate, kFirst);
    EXPECT_EQ(found.LastData, kFirst + 20);
    EXPECT_EQ(found.LastInterdayDate, kFirst + 19);
    EXPECT_STREQ(found.path, db.Path("mkt/").c_str());
    market.download = 0;  // its computed breadth file is missing
    ll::EncodeMarketHeader(market, block);
    lltest::writeFile(db.Path("mkt/") + "NYSE.mkt", std::string(block, block + sizeof block));
    // Without the breadth file there are no dates, so the market is not recognised although its
    // own header can be read.
    EXPECT_EQ(IdSymbol("NYSE", found), ctUndefined);

    // Neither listed nor on disk: no ticker in read mode, nothing listed.
    EXPECT_EQ(GetTicker("NONE", TICKER_READ, ctStock), nullptr);
    EXPECT_FALSE(Listed(db.Path("eq1/"), "NONE"));
    EXPECT_EQ(IdSymbol("NONE", found), ctUndefined);
    // Symbols holding a path are refused, even where they would lead to a file that exists.
    EXPECT_EQ(GetTicker("../SPX", TICKER_READ, ctStock), nullptr);
    EXPECT_EQ(IdSymbol("a\\b", found), ctUndefined);

    // A listed symbol whose file is missing is not deleted.
    db.Listed("GONE", ctStock, 0, db.Path("eq1/"));
    EXPECT_EQ(DelTicker("GONE"), 0);
    EXPECT_TRUE(Listed(db.Path("eq1/"), "GONE"));
}

// The record from a just-written file's first bytes is IdSymbol's: for a
// whole file and a short one in the first equity directory, and for a file
// in the second while the first holds one of the same name (IdSymbol's).
TEST_F(Database, AWrittenTickersFirstBytesGiveIdSymbolsRecord) {
    lltest::FileImage image, other;
    lltest::PutTestHeader(image, 'S', 'D', kFirst, kFirst + 9);
    lltest::PutTestHeader(other, 'I', 'W', kFirst + 2, kFirst + 5);
    const std::string whole = image.str(), shorter = whole.substr(0, 60), second = other.str();
    struct Case {
        const char* symbol;
        // firstDir is the content of a file of the same name in eq1/, empty for none. For TWICE it
        // is the stock in eq1/ that must be reported, although the bytes handed over are those of
        // the index in eq2/.
        std::string firstDir, written;
        std::string dir;  // where `written` goes
    } cases[] = {
        {"WHOLE", "", whole, "eq1/"},
        {"SHORT", "", shorter, "eq1/"},
        {"TWICE", whole, second, "eq2/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        if (!c.firstDir.empty()) lltest::writeFile(db.Path("eq1/") + c.symbol + ".dta", c.firstDir);
        lltest::writeFile(db.Path(c.dir.c_str()) + c.symbol + ".dta", c.written);
        // Zeroed first, so that for the 60-byte file the rest of the header reads as 0. The copy
        // takes no more than the file has.
        uint8_t start[kDtaHeaderBytes] = {};
        std::memcpy(start, c.written.data(), std::min<std::size_t>(c.written.size(), sizeof start));
        // Both records start as zeros because memcmp also compares the bytes behind the end of
        // each text.
        SymDesc expected{}, made{};
        const ClassType kind = IdSymbol(c.symbol, expected);
        ASSERT_NE(kind, ctUndefined);
        EXPECT_EQ(IdWrittenTicker(c.symbol, db.Path(c.dir.c_str()).c_str(), start, made), kind);
        EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0) << made.path << " " << made.LastData;
    }
}

TEST_F(Database, ChangeToTickerServesTheNewFile) {
    // The two files differ only in the volume of day 3, which is 1 in AAA and 2 in BBB.
    for (int n : {1, 2}) {
        lltest::FileImage image;
        lltest::PutTestHeader(image, 'S', 'D', kFirst, kFirst + 9);
        tagPriceData r{};
        r.close = 1;
        r.volume = n;
        ll::EncodePriceRecord('D', false, r, image.record(3, 16));
        const std::string symbol = n == 1 ? "AAA" : "BBB";
        lltest::writeFile(db.Path("eq2/") + symbol + ".dta", image.str());
        db.Listed(symbol.c_str(), ctStock, 0, db.Path("eq2/"));
    }
    Ticker t("AAA", TICKER_READ, ctStock, db.Path("eq2/").c_str(), 0);
    // Reading the bar here puts AAA's data into the cache, so a cache kept across the change would
    // answer 1 below.
    EXPECT_EQ(t.GetPriceArray()[kFirst + 3].volume, 1);
    ASSERT_EQ(t.ChangeToTicker("BBB", ctUndefined, nullptr, 0), 1);
    EXPECT_STREQ(t.GetName(), "BBB");
    EXPECT_TRUE(t.IsReadOnly());
    EXPECT_EQ(t.GetPriceArray()[kFirst + 3].volume, 2);
    EXPECT_EQ(t.ChangeToTicker("NOSUCH", ctUndefined, nullptr, 0), 0);
    EXPECT_EQ(t.GetPriceArray()[kFirst + 3].volume, 2);  // still open on BBB
}

TEST_F(Database, ScratchTickersSaveUnderNewSymbols) {
    {
        TempTicker fresh(ctGroup);
        ASSERT_FALSE(fresh.isBad());
        // A scratch ticker made from a type alone carries this name until SaveAs gives it a
        // symbol.
        EXPECT_STREQ(fresh.GetName(), "XXXXXX");
        fresh.SetFirstData(kFirst);
        fresh.GetPriceArray()[kFirst].close = 12.5f;
        fresh.SetLastData(kFirst);
        fresh.SetDescription("A new group");
        ASSERT_EQ(fresh.SaveAs("NEWGRP", nullptr), 1);
    }
    const SymDesc record = Find(db.Path("eq1/"), "NEWGRP");
    EXPECT_EQ(record.classType, ctGroup);
    // With no directory passed to SaveAs, the type decides, and a group goes to the groups
    // directory.
    EXPECT_STREQ(record.path, db.Path("grp/").c_str());
    std::unique_ptr<Ticker> t(GetTicker("NEWGRP", TICKER_READ, ctUndefined));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetPriceArray()[kFirst].close, 12.5f);
    EXPECT_STREQ(t->GetDescription(), "A new group");

    // A market cannot be made as a scratch ticker, and the attempt must leave no file behind.
    TempTicker market(ctMarket);
    EXPECT_TRUE(market.isBad());
    EXPECT_EQ(ScratchFilesIn(tmp), 0);
    {
        // The second argument 1 copies the headers without the price records, where 0 copies the
        // whole file.
        TempTicker headers("NEWGRP", 1);
        ASSERT_FALSE(headers.isBad());
        EXPECT_EQ(UnnamedScratchSize(tmp), 2 * 512);  // header and split blocks only
        EXPECT_EQ(headers.SaveAs("../X", nullptr), 0);
    }
    TempTicker absent("NOSUCH", 0);
    EXPECT_TRUE(absent.isBad());
}

}  // namespace
