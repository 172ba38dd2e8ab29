// The fundamentals dialog on the headless host: its caption and texts byte
// for byte, a field without value, a ticker that is no stock, a strategy
// without name; printing writes FUNDDATA.TXT (again and again, whole) and
// the real viewer's PDF shows it, also from a suite home with a blank in its
// path.
#include "tests/fundamentals/fundhome.h"

#include "fundamentals/fundamentalsdlg.h"
#include "market/attach.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/viewers/tambur32/pdftext.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Compares the dialog and its printout with whole expected lines, in which the blanks count as
// much as the text. FundDialog writes a strategy, criteria and values to files, and Show then
// scripts the clicks, runs the dialog to its end and returns what it displayed. FundPrint adds an
// output folder and the real viewer, and checks both the text file and the PDFs made from it. The
// same constants serve dialog and text file, so the two cannot drift apart unnoticed.
const char kHeadings[] = "  Field                               Value  O  Rank";
// Field 12 is a denominator, so the close of 50 divided by the stored 4 gives 12.50. D is the
// order from its criterion and 734 the stored rank.
const char kPE[] = "P/E                                   12.50 (D)  734";
// Field 13 has a criterion but no stored value, so the order and the rank stay blank too.
const char kYield[] = "Yield                                   N/A         ";
// Field 14 has a value with rank 5 but no criterion, and both last columns stay blank.
const char kGrowth[] = "Growth                                 8.00         ";

class FundDialog : public lltest::FundHome {
protected:
    FundDialog() {
        // Takes away dialogs recorded earlier, since Show expects to find exactly one.
        TakeHeadlessDialogs();
        Stock("IBM", 50);
        Describe("IBM", "Intl Business Machines");
        // Two bars starting yesterday end today. The ticker has to exist before Describe can open
        // it for writing.
        db.Bars("SPX", ctIndex, static_cast<short>(db.Today() - 1), {lltest::Flat(9), lltest::Flat(9)});
        Describe("SPX", "Large Cap Index");
        FundamentalsSettings s;
        s.strategyName = "GROWTH";
        s.strategyDescription = "Growth at a price";
        s.fields = {{12, "P/E"}, {13, "Yield"}, {14, "Growth"}};
        s.denominators = "12";
        EXPECT_TRUE(WriteFundamentalsSettings(s));
        EXPECT_TRUE(WriteCriteria({Criterion(12, 'M', 'D'), Criterion(13, 'M', 'D')}));
        // The record for 998 holds the overall rating that DateLine expects, and belongs to no
        // displayed field.
        EXPECT_TRUE(WriteFundValues({Value("IBM", 12, 4, 734), Value("IBM", 14, 8, 5), Value("IBM", 998, 734, 0)}));
    }
    void Describe(const char* symbol, const char* text) {
        lltest::TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t && !t->isBad());
        t->SetDescription(text);
    }
    // The reference points into d, so d must outlive its use. For an unknown id the failure is
    // recorded and a static empty control returned, which keeps the reference valid and lets the
    // test go on.
    static const HeadlessControl& Control(const HeadlessDialog& d, int id) {
        for (const HeadlessControl& c : d.shown)
            if (c.id == id) return c;
        static const HeadlessControl none{};
        ADD_FAILURE() << "no control " << id;
        return none;
    }
    HeadlessDialog Show(const char* symbol, std::vector<DialogStep> steps = {}, int expected = 1) {
        // The steps have to be queued first, because the next call returns only when the dialog
        // has ended. With no steps it ends with OK and returns 1; Cancel gives 0.
        ScriptDialog(std::move(steps));
        EXPECT_EQ(ViewFundamentalsDlg(nullptr, symbol), expected);
        auto shown = TakeHeadlessDialogs();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? HeadlessDialog{} : shown[0];
    }
    std::string DateLine() const {
        return std::string("Date: ") + bdate2str(db.Today()) + "    Overall Fundamental Rating:  734";
    }
};

TEST_F(FundDialog, ShowsTheStrategyTheTickerAndALinePerField) {
    const HeadlessDialog d = Show("IBM");
    EXPECT_EQ(d.caption, "Growth at a price (GROWTH)");
    EXPECT_EQ(Control(d, IDC_FUND_TICKER).text, "Intl Business Machines (IBM)");
    EXPECT_EQ(Control(d, IDC_FUND_DATE_LINE).text, DateLine());
    EXPECT_EQ(Control(d, IDC_FUND_HEADINGS).text, kHeadings);
    EXPECT_EQ(Control(d, IDC_FUND_LIST).lines, (std::vector<std::string>{kPE, kYield, kGrowth}));
    EXPECT_FALSE(Control(d, IDC_FUND_HELP).enabled) << "there is no help file";
    EXPECT_TRUE(Control(d, IDC_FUND_PRINT).enabled);
    EXPECT_EQ(d.result, IDOK);
    // Escape (Cancel) ends it too, but not with OK.
    EXPECT_EQ(Show("IBM", {{DialogStep::Click, IDCANCEL, ""}}, 0).result, IDCANCEL);
}

TEST_F(FundDialog, ANonStockShowsItsDescriptionAndTheStocksOnlyText) {
    const HeadlessDialog d = Show("SPX");
    EXPECT_EQ(Control(d, IDC_FUND_TICKER).text, "Large Cap Index (SPX)");
    EXPECT_EQ(Control(d, IDC_FUND_DATE_LINE).text, "");
    EXPECT_EQ(Control(d, IDC_FUND_HEADINGS).text, "");
    EXPECT_EQ(Control(d, IDC_FUND_LIST).lines,
              std::vector<std::string>{"Fundamental data is only available for stocks."});
}

TEST_F(FundDialog, AStrategyWithoutNameIsNoStrategySelected) {
    const std::string settings = std::string(GetProjectPath()) + "rivozev.ini";
    // Only the name is overwritten. The fields written by the constructor stay, so three lines are
    // still listed.
    ASSERT_TRUE(WritePrivateProfileString("LoadStrategies", "StrategyName", "", settings.c_str()));
    const HeadlessDialog d = Show("IBM");
    EXPECT_EQ(d.caption, "No Strategy Selected");
    EXPECT_EQ(Control(d, IDC_FUND_LIST).lines.size(), 3u);
}

// Prints go to PDFs of a folder; the viewer comes from the build.
class FundPrint : public FundDialog {
protected:
    // The viewer is a separate process that inherits the environment, so all this is set before
    // the first print. The members are built before this body runs, so the output folder already
    // exists. The offscreen platform lets Qt run without a display.
    FundPrint() {
        setenv("TOV_PRINT_TO", out.path().c_str(), 1);
        setenv("TOV_PROGRAM_DIR", std::getenv("LL_BIN_DIR") ? std::getenv("LL_BIN_DIR") : "", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~FundPrint() override {
        unsetenv("TOV_PRINT_TO");
        unsetenv("TOV_PROGRAM_DIR");
    }
    // The PDFs once `count` of them are written whole (the viewer is not waited for).
    std::vector<std::string> Pdfs(std::size_t count) {
        // Waits up to 300 times 50 ms, about 15 seconds. A PDF is visible in the folder before it
        // is written to the end, hence the extra 200 ms and the second listing. After a timeout
        // the files found so far are returned and the caller's count check fails.
        for (int i = 0; i < 300; ++i) {
            auto files = lltest::PdfFiles(out.path());
            if (files.size() >= count) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return lltest::PdfFiles(out.path());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return lltest::PdfFiles(out.path());
    }
    std::string Expected() const {
        return "Growth at a price (GROWTH)\r\n\r\nIntl Business Machines (IBM)\r\n\r\n" + DateLine() + "\r\n\r\n" +
               kHeadings + "\r\n\r\n" + kPE + "\r\n" + kYield + "\r\n" + kGrowth + "\r\n";
    }
    void ExpectPrinted(const std::string& pdf) {
        auto pages = lltest::PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        const auto lines = lltest::NonBlank(pages[0]);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "Fundamental Data");
        // Lines are compared by their start only, so the column spacing in the PDF plays no part.
        auto has = [&](const std::string& start) {
            for (const std::string& l : lines)
                if (l.rfind(start, 0) == 0) return true;
            return false;
        };
        EXPECT_TRUE(has("Intl Business Machines (IBM)"));
        EXPECT_TRUE(has("P/E"));
        EXPECT_TRUE(has("Growth"));
    }
    lltest::TempDir out;
    lltest::InDirectory inHome_{home()};
};

TEST_F(FundPrint, PrintingTwiceRewritesTheTextAndTheViewerPrintsIt) {
    ASSERT_EQ(chdir(home().c_str()), 0);
    // Both clicks go to one dialog, which stays open after printing. The text must equal a single
    // copy, which shows that the second print replaced the first and did not append to it.
    Show("IBM", {{DialogStep::Click, IDC_FUND_PRINT, ""}, {DialogStep::Click, IDC_FUND_PRINT, ""}});
    EXPECT_EQ(lltest::readFile(homeFile("FUNDDATA.TXT")), Expected());
    const auto pdfs = Pdfs(2);
    ASSERT_EQ(pdfs.size(), 2u) << "a new viewer each time";
    ExpectPrinted(pdfs[0]);
}

TEST_F(FundPrint, AHomeWithABlankInItsPathPrintsTheRightFile) {
    const std::string blank = homeFile("my home/");
    fs::create_directories(blank);
    fs::copy(homeFile("rivozev.ini"), blank + "rivozev.ini");
    lltest::writeFile(blank + "tov32.ini", lltest::readFile(homeFile("tov32.ini")));
    // The library is attached again after the variable changes so that it takes its paths from the
    // new home.
    setenv("TOV_HOME", blank.c_str(), 1);
    AttachMarketLibrary();
    ASSERT_EQ(chdir(blank.c_str()), 0);
    // A path cut at its blank would end in "my". With a file of that name in place, such a cut
    // would print the wrong text, and ExpectPrinted would notice.
    lltest::writeFile(homeFile("my"), "the wrong file\r\n");
    Show("IBM", {{DialogStep::Click, IDC_FUND_PRINT, ""}});
    EXPECT_EQ(lltest::readFile(blank + "FUNDDATA.TXT"), Expected());
    const auto pdfs = Pdfs(1);
    ASSERT_EQ(pdfs.size(), 1u);
    ExpectPrinted(pdfs[0]);
}

}  // namespace
