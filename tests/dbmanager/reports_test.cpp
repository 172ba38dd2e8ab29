// The list reports on a small master list and user lists made here: the
// bytes of each report file against lines built from the column table, the
// exception cases, a list holding a cycle, and each report printed by the
// real viewer into PDFs whose text shows its title and lines; the viewer's
// argument list and a cancelled list report, with a stub viewer recording
// how it was started.
#include "dbmanager/listreports.h"
#include "dbmanager/printmasterdlg.h"
#include "dbmanager/reportline.h"
#include "market/classtype.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/market/listtools.h"
#include "tests/support/headless.h"
#include "tests/tasks/fakehost.h"
#include "tests/ui/qtapp.h"
#include "tests/viewers/tambur32/pdftext.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using lltest::HeadlessTexts;

namespace fs = std::filesystem;

constexpr char kLongName[] = "Description of exactly 35 character";  // 35 characters

// A line as the column table lays it out: each text, then blanks to its
// width plus two.
std::string Columns(const std::vector<std::pair<std::string, int>>& columns) {
    // Columns({{"BBB", 8}}) gives BBB and seven blanks, ten characters in all. A text longer than
    // its width is never cut. The size test also keeps the unsigned subtraction from wrapping when
    // a text is longer than width plus two.
    std::string line;
    for (const auto& [text, width] : columns) {
        line += text;
        if (text.size() < static_cast<size_t>(width + 2)) line.append(width + 2 - text.size(), ' ');
    }
    return line;
}

// snprintf cuts a text that is too long to the size of its field. The date set here is the
// 01/02/24 that Narrow expects, and the code U1 and the active flag likewise reappear there as U1
// and A, so a change here needs the same change in Narrow.
SymDesc Record(const char* ticker, const char* description, ClassType type, const char* market) {
    SymDesc r{};
    std::snprintf(r.ticker, sizeof r.ticker, "%s", ticker);
    std::snprintf(r.description, sizeof r.description, "%s", description);
    std::snprintf(r.market, sizeof r.market, "%s", market);
    std::snprintf(r.urc, sizeof r.urc, "U1");
    std::strcpy(r.path, "./");
    r.classType = static_cast<int16_t>(type);
    r.active = 1;
    r.options = 1;
    r.FirstDate = str2bdate("01/02/24");
    return r;
}

// Builds the expected line independently of FormatTickerLine. Market and options are parameters
// because a group shows stars there, and AMEX has another market. The seven columns take
// 10+37+4+8+3+3+10 = 75 characters, trailing blanks included.
std::string Narrow(const SymDesc& r, const std::string& market = "NY", const std::string& options = "Y") {
    return Columns(
        {{r.ticker, 8}, {r.description, 35}, {market, 2}, {"U1", 6}, {options, 1}, {"A", 1}, {"01/02/24", 8}});
}

class Reports : public lltest::DialogTest {
protected:
    // The environment belongs to the whole process, so the variable is removed for whatever test
    // runs next.
    ~Reports() override { unsetenv("TOV_PROGRAM_DIR"); }
    void SetUp() override {
        // No viewer here: the folder the programs start from holds none.
        setenv("TOV_PROGRAM_DIR", home().c_str(), 1);
        // The table is local to SetUp, so it is destroyed before a test body has a report read the
        // master list.
        MasterList table(4, "master", "./");
        ASSERT_EQ(table.status, 0);
        // The records go in unsorted (BBB, AAA, NYSE, AMEX, GRP1), so a report in ticker order
        // cannot owe that order to insertion.
        for (SymDesc& r : records_) ASSERT_NE(table.AddTicker(&r), 0) << r.ticker;
    }

    // Each pair is a parent and its child; a parent equal to the list's own name puts the child at
    // the top level. With no pairs the list is only opened, which the cycle test uses before it
    // links raw entries.
    static void WriteList(const char* name, const std::vector<std::pair<const char*, const char*>>& links) {
        UserList list(name, 4, GetProjectPath());
        ASSERT_EQ(list.status, NDX_OK);
        for (const auto& [parent, child] : links) ASSERT_TRUE(list.SetParentChild(parent, child, 1, 0));
    }

    // The dash stands for a file that does not exist, which keeps it apart from an empty file.
    static std::string File(const char* name) { return fs::exists(name) ? lltest::readFile(name) : "-"; }

    // The tests refer to these by index: 0 BBB, 1 AAA, 2 NYSE, 3 AMEX, 4 GRP1. In ticker order
    // that is 1, 3, 0, 4, 2. Reordering them breaks the expected reports.
    SymDesc records_[5] = {
        Record("BBB", kLongName, ctStock, "NY"),           Record("AAA", "Alpha", ctStock, "NY"),
        Record("NYSE", "New York market", ctMarket, "NY"), Record("AMEX", "American market", ctMarket, "AM"),
        Record("GRP1", "Group one", ctGroup, "NY"),
    };
};

TEST_F(Reports, LinesFollowTheColumnTable) {
    const SymDesc& stock = records_[0];
    EXPECT_EQ(FormatTickerLine(stock, 1, ReportForm::Narrow, 0), Narrow(stock));
    // A 35-character description is followed by exactly two blanks.
    EXPECT_NE(FormatTickerLine(stock, 1, ReportForm::Narrow, 0).find(std::string(kLongName) + "  NY"),
              std::string::npos);
    const SymDesc& group = records_[4];
    // A group record keeps its code, status and date, but its market and options columns come out
    // as stars, although the record holds NY and 1.
    EXPECT_EQ(FormatTickerLine(group, 1, ReportForm::Narrow, 0), Narrow(group, "**", "*"));
    // With 0 as the second argument the ticker and description stay, and every later column is
    // filled with stars to its full width: 2, 6, 1, 1 and 8.
    EXPECT_EQ(
        FormatTickerLine(stock, 0, ReportForm::Member, 0),
        "    " + Columns({{"BBB", 8}, {kLongName, 35}, {"**", 2}, {"******", 6}, {"*", 1}, {"*", 1}, {"********", 8}}));
    // The ticker column's ten characters and four blanks make 14, the same as the header's 12-wide
    // symbol column with its gap, so the descriptions line up. A Member line reaches 14 the other
    // way round, with the four blanks in front.
    EXPECT_EQ(FormatTickerLine(stock, 1, ReportForm::Group, 1),
              Columns({{"BBB", 8}}) + "    " + Columns({{kLongName, 35}}));
    // Eight letters fill the ticker column, so only the two-blank gap remains and the description
    // starts at index 10. The eleven characters compared end on its first letter.
    SymDesc eight = Record("ABCDEFGH", "x", ctStock, "NY");
    EXPECT_EQ(FormatTickerLine(eight, 1, ReportForm::Narrow, 1).substr(0, 11), "ABCDEFGH  x");
    EXPECT_EQ(ReportHeader(ReportForm::Narrow, 0), "symbol    ");
    EXPECT_EQ(
        ReportHeader(ReportForm::Member, 1),
        Columns({{"symbol", 12}, {"description", 35}, {"mk", 2}, {"ucode", 6}, {"o", 1}, {"s", 1}, {"fdate", 8}}));
}

TEST_F(Reports, TheMasterReportListsTheChosenClassesInTheIndexOrder) {
    CPrintMasterDlg dialog(nullptr);
    // The dialog is used as constructed, without being shown; its check boxes choose the classes,
    // and in their initial state all five records are listed.
    WriteMasterReport(dialog, 1, nullptr, "ticker");
    const std::string all = File("master.txt");
    EXPECT_EQ(all.rfind("symbol    \r\n\r\n", 0), 0u);
    EXPECT_EQ(all, "symbol    \r\n\r\n" + Narrow(records_[1]) + "\r\n" + Narrow(records_[3], "AM") + "\r\n" +
                       Narrow(records_[0]) + "\r\n" + Narrow(records_[4], "**", "*") + "\r\n" + Narrow(records_[2]) +
                       "\r\n");
    // Only "All Markets".
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        box->setChecked(box->objectName() == ll::ControlName(CPrintMasterDlg::IDC_MARKETS));
    // The same file name is written again, so the exact comparison also shows that the earlier
    // five lines were replaced, not added to.
    WriteMasterReport(dialog, 1, nullptr, "ticker");
    EXPECT_EQ(File("master.txt"),
              "symbol    \r\n\r\n" + Narrow(records_[3], "AM") + "\r\n" + Narrow(records_[2]) + "\r\n");
    // None at all is refused.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(false);
    // With no box checked, accept() raises the message and leaves the dialog's result other than
    // Accepted.
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - No items chosen!"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(Reports, TheExceptionReportListsTheTickersMissingFromTheListOrSaysNone) {
    WriteList("L", {{"L", "AAA"}, {"L", "BBB"}, {"L", "NYSE"}});
    CPrintMasterDlg context(nullptr);
    // With 0 and a list name, the report holds the master tickers the list lacks: five records
    // less AAA, BBB and NYSE leaves AMEX and GRP1.
    WriteMasterReport(context, 0, "L", "ticker");
    EXPECT_EQ(File("except.txt"),
              "symbol    \r\n\r\n" + Narrow(records_[3], "AM") + "\r\n" + Narrow(records_[4], "**", "*") + "\r\n");
    WriteList("ALL", {{"ALL", "AAA"}, {"ALL", "BBB"}, {"ALL", "NYSE"}, {"ALL", "AMEX"}, {"ALL", "GRP1"}});
    // The file from the first report has to go, or it would still be there and hide that the
    // second one writes none.
    fs::remove("except.txt");
    WriteMasterReport(context, 0, "ALL", "ticker");
    EXPECT_EQ(File("except.txt"), "-");
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"All tickers are in list ALL.\nNo report will be generated."});
}

TEST_F(Reports, TheListReportsWriteEachLevelAndTheMissingSymbols) {
    WriteList("L", {{"L", "GRP1"}, {"L", "ZZZ"}, {"GRP1", "AAA"}, {"GRP1", "BBB"}});
    CPrintMasterDlg context(nullptr);
    WriteListReport(context, 1, "L", nullptr);
    const std::string notInMaster = "(Not in Master Ticker List)";
    // One block per level: the level's own line, its members indented by four, then a blank line.
    // GRP1 therefore appears twice, as a member of L and as the head of its own block. ZZZ has no
    // master record, so a note takes the place of its description.
    const std::string expected =
        Columns({{"symbol", 12}, {"description", 35}, {"mk", 2}, {"ucode", 6}, {"o", 1}, {"s", 1}, {"fdate", 8}}) +
        "\r\n\r\n" + Columns({{"L", 8}}) + "    " + Columns({{"User List", 35}}) + "\r\n" + "    " +
        Narrow(records_[4], "**", "*") + "\r\n" + "    " + Columns({{"ZZZ", 8}, {notInMaster, 35}}) + "\r\n\r\n" +
        Columns({{"GRP1", 8}}) + "    " +
        Columns({{"Group one", 35}, {"**", 2}, {"U1", 6}, {"*", 1}, {"A", 1}, {"01/02/24", 8}}) + "\r\n" + "    " +
        Narrow(records_[1]) + "\r\n" + "    " + Narrow(records_[0]) + "\r\n\r\n";
    EXPECT_EQ(File("usrlist.txt"), expected);
    WriteListReport(context, 0, "L", nullptr);
    // GRP1 is in the master list but is still named, because it is a level of its own. Its members
    // AAA and BBB are in the master list and are left out; ZZZ is the one missing symbol.
    EXPECT_EQ(File("exclist.txt"), Columns({{"symbol", 12}}) + "\r\n\r\n" + Columns({{"L", 8}}) + "    " +
                                       Columns({{"User List", 35}}) + "\r\nZZZ\r\nGRP1\r\n");
}

// A list file holding a cycle (A under B under A, B under itself): each
// level is written once on its branch, and the report ends.
TEST_F(Reports, AListHoldingACycleGivesAReport) {
    // Creates the list file, so that the block below can open it as a plain tree and store the
    // links directly instead of through SetParentChild. The block closes the tree before a report
    // reads the list.
    WriteList("CYC", {});
    {
        TBtree raw("CYC.lis", 2, GetProjectPath());
        ASSERT_EQ(raw.status, 0);
        lltest::RawLink(raw, "CYC", "AAA", 0);
        lltest::RawLink(raw, "AAA", "BBB", 0);
        lltest::RawLink(raw, "BBB", "AAA", 0);
        lltest::RawLink(raw, "BBB", "BBB", 1);
    }
    CPrintMasterDlg context(nullptr);
    WriteListReport(context, 0, "CYC", nullptr);
    EXPECT_EQ(File("exclist.txt"), Columns({{"symbol", 12}}) + "\r\n\r\n" + Columns({{"CYC", 8}}) + "    " +
                                       Columns({{"User List", 35}}) + "\r\nAAA\r\nBBB\r\n");
    WriteListReport(context, 1, "CYC", nullptr);
    const std::string report = File("usrlist.txt");
    // Header and blank line make 2; the CYC block has heading, AAA and blank, 3; the AAA block has
    // heading, BBB and blank, 3; the BBB block has heading, AAA, BBB and blank, 4. A level written
    // twice would raise the total of 12.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 12) << report;
}

// The viewer started for each report prints it into a PDF.
class PrintedReports : public Reports {
protected:
    void SetUp() override {
        // Must run first: it points TOV_PROGRAM_DIR at a folder without a viewer, and the setting
        // below replaces that.
        Reports::SetUp();
        setenv("TOV_PRINT_TO", out.path().c_str(), 1);
        setenv("TOV_PROGRAM_DIR", std::getenv("LL_BIN_DIR") ? std::getenv("LL_BIN_DIR") : "", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~PrintedReports() override { unsetenv("TOV_PRINT_TO"); }
    // The viewers run as separate processes, so this polls for up to about 15 seconds. Once enough
    // files exist it waits another 300 ms, since a file can appear before its content is complete.
    // After a timeout it returns what there is, so callers check the count.
    std::vector<std::string> Pdfs(std::size_t count) {
        for (int i = 0; i < 300; ++i) {
            if (lltest::PdfFiles(out.path()).size() >= count) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return lltest::PdfFiles(out.path());
    }
    lltest::TempDir out;
};

TEST_F(PrintedReports, EachReportIsPrintedUnderItsTitle) {
    WriteList("L", {{"L", "GRP1"}, {"L", "ZZZ"}, {"GRP1", "AAA"}});
    CPrintMasterDlg context(nullptr);
    WriteMasterReport(context, 1, nullptr, "ticker");
    WriteMasterReport(context, 0, "L", "ticker");
    WriteListReport(context, 1, "L", nullptr);
    WriteListReport(context, 0, "L", nullptr);
    const std::vector<std::string> pdfs = Pdfs(4);
    ASSERT_EQ(pdfs.size(), 4u);
    // Each title with a line of its report.
    const std::map<std::string, std::string> lineOf = {
        {"MasterList", "AMEX     American market"},
        {"Ticker Exception Report for List L", "BBB      Description of exactly 35 character"},
        {"UserList Report for L", "ZZZ    (Not in Master Ticker List)"},
        {"Symbols Missing for List L", "ZZZ"},
    };
    std::vector<std::string> firstLines;
    for (const std::string& pdf : pdfs) {
        const auto pages = lltest::PdfPages(pdf);
        ASSERT_FALSE(pages.empty()) << pdf;
        const auto lines = lltest::NonBlank(pages[0]);
        ASSERT_GE(lines.size(), 4u) << pdf;
        firstLines.push_back(lines[0]);
        EXPECT_EQ(lines[2].rfind("symbol", 0), 0u) << pdf;
        const auto wanted = lineOf.find(lines[0]);
        ASSERT_NE(wanted, lineOf.end()) << lines[0];
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(wanted->second, 0) == 0; }),
                  lines.end())
            << lines[0];
    }
    std::sort(firstLines.begin(), firstLines.end());
    // The lookup above would accept the same title twice; the sorted comparison requires each of
    // the four exactly once.
    EXPECT_EQ(firstLines, (std::vector<std::string>{"MasterList", "Symbols Missing for List L",
                                                    "Ticker Exception Report for List L", "UserList Report for L"}));
}

// The viewer replaced by a stub that appends each start's arguments (their
// count, then one a line) to "started.txt" beside it.
class StubViewer : public Reports {
protected:
    void SetUp() override {
        Reports::SetUp();
        fs::create_directories(bin_);
        const std::string stub = bin_ + "tambur32";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before it is made executable and started. Appending keeps the records of earlier starts.
        std::ofstream(stub) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$(dirname \"$0\")/started.txt\"\n";
        fs::permissions(stub, fs::perms::owner_all);
        setenv("TOV_PROGRAM_DIR", bin_.c_str(), 1);
    }
    // The argument lists recorded, once `count` are complete (or after ten seconds).
    std::vector<std::vector<std::string>> Starts(std::size_t count) {
        std::vector<std::vector<std::string>> starts;
        for (int i = 0; i < 200 && starts.size() < count; ++i) {
            if (i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Every pass reads the file from the beginning, so records found by the previous pass
            // are dropped first.
            starts.clear();
            std::ifstream in(bin_ + "started.txt");
            for (std::string n; std::getline(in, n);) {
                // A record starts with its count: a line "1" is followed by one argument line. If
                // the file ends inside a record, that record is left out of the result.
                std::vector<std::string> args(static_cast<std::size_t>(std::stoi(n)));
                for (std::string& a : args)
                    if (!std::getline(in, a)) return starts;
                starts.push_back(args);
            }
        }
        return starts;
    }
    const std::string bin_ = home() + "bin/";
};

// The title follows the file name in the one argument after "/p", as typed:
// a list stem holding a shell's separator and a variable stays as it is.
TEST_F(StubViewer, TheViewerTakesItsCommandLineAsOneArgumentNoShellReads) {
    const char* stem = "L;$HOME";
    WriteList(stem, {{stem, "AAA"}});
    CPrintMasterDlg context(nullptr);
    WriteListReport(context, 1, stem, nullptr);
    // Waiting here for the first start fixes the order in the file, so the second report's record
    // is both[1].
    const auto first = Starts(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], std::vector<std::string>{"/p usrlist.txt UserList Report for L;$HOME"});
    // Each report starts a viewer of its own.
    WriteMasterReport(context, 1, nullptr, "ticker");
    const auto both = Starts(2);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1], std::vector<std::string>{"/p master.txt MasterList"});
}

// Cancel during a list report keeps what was written so far, a beginning of
// the whole report, and starts no viewer.
TEST_F(StubViewer, ACancelledListReportKeepsThePartialFileAndStartsNoViewer) {
    std::vector<std::pair<const char*, const char*>> links;
    // The links below hold pointers into these strings, so the vector is filled completely before
    // the first pointer is taken; growing it later would leave them dangling.
    std::vector<std::string> names;
    for (int g = 0; g < 3; ++g)
        for (int m = 0; m < 30; ++m) names.push_back("S" + std::to_string(g) + std::to_string(100 + m));
    const char* groups[] = {"G0", "G1", "G2"};
    for (const char* g : groups) links.push_back({"L", g});
    // Thirty names to a group: index 29 is S0129 under G0, and index 30 is S1100 under G1.
    for (std::size_t i = 0; i < names.size(); ++i) links.push_back({groups[i / 30], names[i].c_str()});
    WriteList("L", links);
    CPrintMasterDlg context(nullptr);
    {
        // The host lives only in this block, so the later reports run without its cancel.
        lltest::FakeHost host;
        host.cancelAtPoll = 6;  // the user presses Cancel while the groups are written
        WriteListReport(context, 1, "L", nullptr);
        // Shows that the report polled often enough to reach the cancel.
        EXPECT_GE(host.polls, 6);
    }
    // Read now, because the full report below writes the same file.
    const std::string partial = File("usrlist.txt");
    // That no viewer started cannot be waited for. This later start gives Starts something to wait
    // for, and a start by the cancelled report would show up as an unexpected record.
    WriteMasterReport(context, 1, nullptr, "ticker");  // a report that is printed
    const auto starts = Starts(1);
    // This one starts a viewer too, which is why the starts were collected before it.
    WriteListReport(context, 1, "L", nullptr);
    const std::string whole = File("usrlist.txt");
    // The dash for an absent file is itself one character long and would pass the two size checks.
    ASSERT_NE(partial, "-");
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), whole.size());
    EXPECT_EQ(whole.compare(0, partial.size(), partial), 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], std::vector<std::string>{"/p master.txt MasterList"});
}

}  // namespace
