// The registry and the library object: the one table of built-in
// indicators, which of them a ticker's kind may be offered, the custom
// indicators of a real "rwkind.def", and what follows a change of that file.
#include "indicators/customhook.h"
#include "market/market.h"
#include "tests/indicators/customfile.h"
#include "tests/indicators/indicatorhome.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace lltest {
namespace {

// Runs an IndicatorLibrary against real files in a test home directory. Two numberings run through
// the tests: a table index, 0 to 60 for the built-ins with custom indicators from 61, and a class
// id, where custom ones start at 8192. Tests write "rwkind.def", then build, rebind or reset a
// library and check both numberings. SetTicker and Reset are the calls after which a changed file
// shows.
class IndicatorRegistryTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);

    // Writes the definitions last, once each rule file they name exists. A second call replaces
    // the whole list but leaves the earlier rule files in place.
    void WriteCustomFile(const std::vector<CustomRecord>& records) {
        for (const CustomRecord& r : records) writeFile(homeFile(r.ruleFile), "rule file");
        writeFile(homeFile("rwkind.def"), CustomFileBytes(2, records));
    }
    static struct stat Stat(const std::string& path) {
        struct stat st {};
        stat(path.c_str(), &st);
        return st;
    }
};

TEST_F(IndicatorRegistryTest, OneTableMapsIndexesClassIdsAndNames) {
    IndicatorLibrary library;
    EXPECT_EQ(library.GetNumIndicators(), 61);
    // IndicatorId goes from class id to index and GetIndicatorClass goes back: class 4 sits at
    // index 53, so the two numbers can't be swapped.
    EXPECT_EQ(library.IndicatorId(4), 53);
    EXPECT_EQ(library.GetIndicatorClass(53), 4);
    EXPECT_STREQ(library.IndicatorName(53), "AD Ind");
    EXPECT_STREQ(library.IndicatorName(60), "Close");
    EXPECT_EQ(library.IndicatorId(62), kNoIndicator);
    EXPECT_EQ(library.IndicatorId(8192), kNoIndicator);
    EXPECT_STREQ(library.IndicatorName(61), "");
    EXPECT_EQ(library.GetIndicatorClass(-1), 0);
    EXPECT_EQ(library.GetDefSelection(14), 0);  // "Upper MA"
    EXPECT_EQ(library.GetDefSelection(0), 1);
    // An unregistered class id gives no indicator and ends nothing.
    EXPECT_EQ(library.GetIndicator(62), nullptr);
    EXPECT_EQ(library[61], nullptr);
    EXPECT_EQ(library[-1], nullptr);
    // Every row makes an indicator of its own class id, named as the row.
    for (int i = 0; i < 61; ++i) {
        // operator[] takes an index while GetIndicator takes a class id; both must hand out the
        // same object, not two of one class.
        Indicator* indicator = library[i];
        ASSERT_NE(indicator, nullptr) << i;
        EXPECT_EQ(indicator->isA(), library.GetIndicatorClass(i)) << i;
        EXPECT_EQ(library.IndicatorId(indicator->isA()), i);
        EXPECT_STREQ(indicator->GetIndicatorName(), library.IndicatorName(i));
        EXPECT_EQ(library.GetIndicator(indicator->isA()), indicator);
    }
}

TEST_F(IndicatorRegistryTest, ATickersAttributesChooseWhatMayBeOffered) {
    const std::vector<Bar> bars(30, Flat(10));
    db.Bars("STK", ctStock, first, bars);
    db.Bars("NDX", ctIndex, first, bars);
    db.Bars("SPX", ctIndex, first, bars);
    // The object is destroyed at once; what the test needs is the "NYSE" ticker that Open finds
    // afterwards.
    delete new Market("NYSE", "SPX", "NYSEDL", "NYSECMP", 1);

    // Table indexes, not class ids.
    const int volume = 25, erUpDown = 59, trin = 24, openInt = 7;
    IndicatorLibrary library;
    EXPECT_EQ(library.isSelectable(volume), 0);  // no ticker bound
    struct Case {
        const char* symbol;
        int mask;
        std::vector<std::pair<int, int>> offered;
    };
    // 0x4F and 0xAF both hold bit 0x08, which 0x07 lacks, and the up/down row is offered to just
    // those two.
    for (const Case& c :
         {Case{"STK", 0x4F, {{volume, 1}, {erUpDown, 1}, {trin, 0}}}, Case{"NYSE", 0xAF, {{trin, 1}, {erUpDown, 1}}},
          Case{"NDX", 0x07, {{volume, 0}, {openInt, 0}, {erUpDown, 0}}}}) {
        TickerPtr t = Open(c.symbol);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetAttributes(), c.mask) << c.symbol;
        library.SetTicker(t.get());
        for (auto [index, expected] : c.offered)
            EXPECT_EQ(library.isSelectable(index), expected) << c.symbol << " " << library.IndicatorName(index);
        // The ticker dies at the end of each pass while the library lives on, so it is unbound
        // first.
        library.SetTicker(nullptr);
    }
    EXPECT_EQ(library.isSelectable(61), 0);
}

TEST_F(IndicatorRegistryTest, CustomIndicatorsOfTheDefinitionsFileFollowTheBuiltIns) {
    WriteCustomFile({{"Alpha", "alpha.rul"}, {"Beta", "beta.rul", "B1", "", 3, 1}});
    IndicatorLibrary library;
    EXPECT_EQ(library.GetNumIndicators(), 63);
    EXPECT_EQ(library.IndicatorId(8192), 61);
    // Class ids and indexes rise together in file order: 8192 is at 61, 8193 at 62.
    EXPECT_EQ(library.IndicatorId(8193), 62);
    EXPECT_EQ(library.GetIndicatorClass(62), 8193);
    EXPECT_STREQ(library.IndicatorName(62), "Beta");
    EXPECT_EQ(library.GetDefSelection(62), 1);
    // Until the rule language installs its builder, a blank one stands in.
    Indicator* beta = library.GetIndicator(8193);
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->isA(), 8193);
    EXPECT_STREQ(beta->GetClassNameA(), "Beta");
    EXPECT_EQ(beta->GetDataClass(), 1);
    EXPECT_EQ(beta->GetPlotClass(), 3);
    EXPECT_EQ(beta->NumConstants(), 0);
    EXPECT_EQ(beta->GetUserValue1(first), 0);
    EXPECT_EQ(beta->Barometer(first), 4);
    EXPECT_EQ(library[62], beta);

    db.Bars("STK", ctStock, first, std::vector<Bar>(30, Flat(10)));
    TickerPtr t = Open("STK");
    library.SetTicker(t.get());
    EXPECT_EQ(library.isSelectable(62), 1);  // mask 255
}

TEST_F(IndicatorRegistryTest, AChangedDefinitionsFileRemakesTheCustomIndicatorsAndTheSets) {
    WriteCustomFile({{"Alpha", "alpha.rul"}, {"Beta", "beta.rul"}});
    db.Bars("STK", ctStock, first, std::vector<Bar>(30, Flat(10)));
    TickerPtr t = Open("STK");
    IndicatorLibrary library, other;
    library.SetTicker(t.get());
    // Index 61 is the first custom indicator, class id 8192.
    library.SetIndSelect(61, 0, 0);  // "Alpha" off in the chart set
    EXPECT_EQ(library.isSelected(61, 0), 0);
    EXPECT_NE(access(homeFile("global.prf").c_str(), F_OK), 0);  // nothing saved yet

    // The same number of definitions, another name where "Alpha" was.
    WriteCustomFile({{"Gamma", "gamma.rul"}, {"Beta", "beta.rul"}});
    // Binding the same ticker again is enough to have the definitions file looked at.
    library.SetTicker(t.get());
    EXPECT_EQ(library.GetNumIndicators(), 63);
    EXPECT_STREQ(library.GetIndicator(8192)->GetClassNameA(), "Gamma");
    // Both sets were saved and read back: "Gamma" takes its defaults, last.
    EXPECT_EQ(readFile(homeFile("global.prf")).size(), 6u + 26 * 63);
    EXPECT_EQ(readFile(homeFile("print.prf")).size(), 6u + 26 * 63);
    // The 0 set for "Alpha" at this index does not pass to the new name there.
    EXPECT_EQ(library.isSelected(61, 0), 1);

    // One definition fewer: every library follows, whichever reloaded it.
    const ino_t saved = Stat(homeFile("global.prf")).st_ino;
    WriteCustomFile({{"Beta", "beta.rul"}});
    library.SetTicker(t.get());
    EXPECT_EQ(library.GetNumIndicators(), 62);
    EXPECT_NE(Stat(homeFile("global.prf")).st_ino, saved);
    EXPECT_EQ(readFile(homeFile("global.prf")).size(), 6u + 26 * 63);  // as it was before the change
    // A library keeps its own count until it is bound again itself.
    EXPECT_EQ(other.GetNumIndicators(), 63);
    other.SetTicker(t.get());
    EXPECT_EQ(other.GetNumIndicators(), 62);
    // Custom class ids follow the position in the file: with one definition left, "Beta" moves
    // from 8193 to 8192.
    EXPECT_STREQ(other.GetIndicator(8192)->GetClassNameA(), "Beta");
    EXPECT_EQ(other.GetIndicator(8193), nullptr);
}

TEST_F(IndicatorRegistryTest, AnUnreadableDefinitionsFileKeepsTheList) {
    WriteCustomFile({{"Alpha", "alpha.rul"}});
    IndicatorLibrary library;
    ASSERT_EQ(library.GetNumIndicators(), 62);
    ASSERT_EQ(unlink(homeFile("rwkind.def").c_str()), 0);
    // A directory under that name exists but can't be read as a file, even by root, whom
    // permission bits wouldn't stop.
    ASSERT_EQ(mkdir(homeFile("rwkind.def").c_str(), 0755), 0);
    library.Reset();
    EXPECT_EQ(library.GetNumIndicators(), 62);
    EXPECT_STREQ(library.IndicatorName(61), "Alpha");
    // A missing file is an empty one.
    ASSERT_EQ(rmdir(homeFile("rwkind.def").c_str()), 0);
    library.Reset();
    EXPECT_EQ(library.GetNumIndicators(), 61);
}

TEST_F(IndicatorRegistryTest, FilesThatComeIntoALongUnchangedHomeAreFound) {
    db.Bars("STK", ctStock, first, std::vector<Bar>(30, Flat(10)));
    TickerPtr t = Open("STK");
    IndicatorLibrary library;
    // A home last changed an hour ago: that the files are missing is remembered.
    const timespec hourAgo[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
    // Set after the ticker file is made, since creating an entry renews the directory's
    // modification time.
    ASSERT_EQ(utimensat(AT_FDCWD, home().c_str(), hourAgo, 0), 0);
    // Bound twice, so that the second bind can go by what the first one found missing.
    library.SetTicker(t.get());
    library.SetTicker(t.get());
    ASSERT_EQ(library.GetNumIndicators(), 61);
    WriteCustomFile({{"Alpha", "alpha.rul"}});
    std::string prefs(6 + 42, '\0');
    prefs[0] = 2, prefs[4] = 1;
    // Copies no terminator; the zero-filled string supplies it.
    std::memcpy(prefs.data() + 6, "ST MA", 5);
    prefs[6 + 16] = 1, prefs[6 + 18] = 30;
    writeFile(homeFile("stocks.prf"), prefs);
    library.SetTicker(t.get());
    EXPECT_EQ(library.GetNumIndicators(), 62);
    Constant k[kMaxConstants];
    library.GetIndicator(11)->GetConstant(k);
    // The 30 stored at byte 24 replaces the built-in period of 21.
    EXPECT_EQ(k[0].value, 30);
}

TEST_F(IndicatorRegistryTest, AnIndicatorThatCannotBeMadeEndsTheProcess) {
    WriteCustomFile({{"Alpha", "alpha.rul"}});
    ll::SetCustomIndicatorBuild([](IndicatorLibrary*, const CustIndDesc&) -> Indicator* { return nullptr; });
    // Building the library must not make "Alpha" yet, or the exit would come here, outside the
    // child process that EXPECT_EXIT watches.
    IndicatorLibrary library;
    EXPECT_EXIT(library.GetIndicator(8192), testing::ExitedWithCode(1), "Failed to create indicator. Out of Memory");
    // The builder is shared by the whole process, so later tests would otherwise get the failing
    // one.
    ll::SetCustomIndicatorBuild(nullptr);
}

}  // namespace
}  // namespace lltest
