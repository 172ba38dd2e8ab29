// The preferences sheet's Data Paths page on a demo database: how the
// [PATHS] lists show and are stored, the checks made when the page is left
// (answered by the headless host), the report files' copy, and what OK
// then applies: the rebuild agreed on the page, the rebuild question, or the
// master-list pane refilled from the new lists.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/dmpref1.h"
#include "dbmanager/dmpreferences.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/support/headless.h"
#include "tests/ui/qtapp.h"
#include "ui/dateedit.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lltest::HeadlessTexts;
namespace fs = std::filesystem;
using lltest::Child;

// Fixture for the paths tests. Each test gets its own demo home and works inside it, so entries
// such as ./data/notes and the plain name tov32.ini resolve there. A test can therefore create
// directories or break the settings file without touching another.
class DataPaths : public lltest::DialogTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemo(home()));
        Enter(home());
        // The directory rptcopy is where the page takes report files from when a new report
        // directory has none. Two files are put in it so that a copy which stops after the first
        // is noticed.
        fs::create_directories(home() + "rptcopy");
        lltest::writeFile(home() + "rptcopy/daily.rpt", "daily");
        lltest::writeFile(home() + "rptcopy/weekly.rpt", "weekly");
    }

    static QLineEdit* Edit(CDMPref1& page, int id) { return Child<QLineEdit>(&page, id); }

    // Reads a list back from the settings file instead of asking the page, so the tests see what
    // was really written. The default is empty, which keeps a missing key apart from a stored
    // "./".
    static std::string Stored(const char* key) {
        char value[300];
        GetPrivateProfileString("PATHS", key, "", value, sizeof value, "tov32.ini");
        return value;
    }
};

TEST_F(DataPaths, ListsShowWithoutTheirSeparatorsAndAnEmptyFieldIsStoredAsHere) {
    fs::create_directories(home() + "a");
    fs::create_directories(home() + "b");
    // The stored form ends each directory with a slash, while the field shows it without one:
    // "./a/;./b/" becomes "./a;./b". The lone "./" set for the profit list has nothing left to
    // show and gives an empty field.
    SetNotePaths("./a/;./b/");
    SetProfitPaths("./");
    CDMPref1 page;
    EXPECT_EQ(Edit(page, CDMPref1::IDC_NOTE_PATH)->text(), "./a;./b");
    EXPECT_EQ(Edit(page, CDMPref1::IDC_PROFIT_PATH)->text(), "");
    EXPECT_EQ(Edit(page, CDMPref1::IDC_TICKER_PATH)->text(), "./data/equity");
    EXPECT_TRUE(lltest::IsChecked(&page, CDMPref1::IDC_TICKER_RADIO));
    // Clearing the field is a valid entry: it asks nothing, and it does not count as a change that
    // calls for a rebuild. It is stored as "./", never as an empty value.
    Edit(page, CDMPref1::IDC_NOTE_PATH)->setText("");
    ASSERT_TRUE(page.Validate());
    EXPECT_TRUE(HeadlessTexts().empty());
    EXPECT_EQ(page.m_bPathsChanged, 0);
    EXPECT_EQ(page.SavePaths(), 1);
    EXPECT_EQ(Stored("NotePath"), "./");
    // A second page reads the list just stored, which closes the circle: empty goes out as "./"
    // and comes back as empty.
    EXPECT_EQ(CDMPref1().findChild<QLineEdit*>(ll::ControlName(CDMPref1::IDC_NOTE_PATH))->text(), "");
}

TEST_F(DataPaths, EachRefusalNamesItsKindAndKeepsThePage) {
    // One refusal: the field to fill, the text typed into it, the scripted answers, the messages
    // expected in order, and the radio button that must be selected afterwards to show which list
    // was at fault.
    struct Case {
        int edit;
        const char* text;
        std::vector<int> answers;
        std::vector<std::string> said;
        int radio;
    };
    // The first two kinds take a single directory, so a list of two is refused outright and no
    // answer is scripted. The other two ask a question, and it is the No that makes them refusals.
    const Case cases[] = {
        {CDMPref1::IDC_REPORT_PATH,
         "./data/reports;./data/notes",
         {},
         {"Error - You may not have more than one Report Data Path!"},
         CDMPref1::IDC_REPORT_RADIO},
        {CDMPref1::IDC_PROFIT_PATH,
         "./data/profit;./data/notes",
         {},
         {"Error - You may not have more than one Tallyhorn Data Path!"},
         CDMPref1::IDC_PROFIT_RADIO},
        {CDMPref1::IDC_MARKET_PATH,
         "./nowhere",
         {IDNO},
         {"Market Data Path Not Found! \nCreate path ./nowhere?"},
         CDMPref1::IDC_MARKET_RADIO},
        {CDMPref1::IDC_TICKER_PATH,
         "./data/market",
         {IDNO},
         {"No Master Ticker List was found in your Ticker data path.\nYou MUST rebuild your Master Ticker List."
          "\nDo you wish to continue?"},
         CDMPref1::IDC_TICKER_RADIO},
    };
    for (const Case& c : cases) {
        // A new page for every case, since text left in one field would be checked again along
        // with the next.
        CDMPref1 page;
        Edit(page, c.edit)->setText(c.text);
        ScriptMessageBoxAnswers(c.answers);
        EXPECT_FALSE(page.Validate()) << c.text;
        // The comparison is exact, so it also proves that the page stops at the first fault and
        // adds no second message.
        EXPECT_EQ(HeadlessTexts(), c.said) << c.text;
        EXPECT_EQ(page.m_bPathsValid, 0);
        EXPECT_TRUE(lltest::IsChecked(&page, c.radio)) << c.text;
        // Answering No must leave the disk alone. The check runs in every case, but it bites in
        // the one that offers to create ./nowhere.
        EXPECT_FALSE(fs::exists(home() + "nowhere"));
    }
    CDMPref1 page;
    // The directory that report files are copied from cannot also be the place they are copied to.
    // It is entered here by its full path, and the message repeats that path as typed.
    Edit(page, CDMPref1::IDC_REPORT_PATH)->setText(QString::fromStdString(home() + "rptcopy"));
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{home() + "rptcopy may not be used as your Report Data Path!"});
}

TEST_F(DataPaths, AMissingNoteDirectoryIsCreatedOnYesAndAsksNoRebuild) {
    CDMPref1 page;
    // Of the two entries only the second is missing, so there is one question and it names that
    // entry alone, not the whole list.
    Edit(page, CDMPref1::IDC_NOTE_PATH)->setText("./data/notes;./morenotes");
    ScriptMessageBoxAnswers({IDYES});
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Note Data Path Not Found! \nCreate path ./morenotes?"});
    EXPECT_TRUE(fs::is_directory(home() + "morenotes"));
    // The flag stays 0 although the note list did change, because notes have no part in the master
    // ticker list.
    EXPECT_EQ(page.m_bPathsChanged, 0);
    // NewList gives the form that goes to the settings file: a slash after each directory, a
    // semicolon between them and none at the end.
    EXPECT_EQ(page.NewList(CDMPref1::Note), "./data/notes/;./morenotes/");
}

TEST_F(DataPaths, ANewReportDirectoryGetsEveryReportFileOrIsRefused) {
    CDMPref1 page;
    Edit(page, CDMPref1::IDC_REPORT_PATH)->setText("./newreports");
    // The one Yes covers creating the directory. The copy that follows asks nothing and shows no
    // message of its own.
    ScriptMessageBoxAnswers({IDYES});
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Report Data Path Not Found! \nCreate path ./newreports?"});
    EXPECT_EQ(lltest::readFile(home() + "newreports/daily.rpt"), "daily");
    EXPECT_EQ(lltest::readFile(home() + "newreports/weekly.rpt"), "weekly");

    // Now the source is empty and the target already exists. There is nothing to create and so no
    // question, but the target has no report files and none can be supplied, so the page is
    // refused.
    fs::remove_all(home() + "rptcopy");
    fs::create_directories(home() + "rptcopy");
    fs::create_directories(home() + "other");
    CDMPref1 empty;
    Edit(empty, CDMPref1::IDC_REPORT_PATH)->setText("./other");
    EXPECT_FALSE(empty.Validate());
    // The whole messages are taken here, not just their texts, because the caption is checked too.
    const auto messages = TakeHeadlessMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "No Files Found");
    EXPECT_EQ(messages[0].text, "No Report Files Found in directory RPTCOPY");
    EXPECT_TRUE(lltest::IsChecked(&empty, CDMPref1::IDC_REPORT_RADIO));
}

// A list that cannot be written is reported by its kind; the others are
// still written.
TEST_F(DataPaths, AListThatCannotBeSavedIsNamed) {
    CDMPref1 page;
    // The new entry is an existing directory, so Validate passes without a question and the only
    // failures left are those of SavePaths.
    Edit(page, CDMPref1::IDC_NOTE_PATH)->setText("./data/profit");
    ASSERT_TRUE(page.Validate());
    // A folder where the settings file was: no profile write succeeds.
    fs::rename(home() + "tov32.ini", home() + "tov32.keep");
    // Opening a directory as a file fails, whatever rights the test runs with, which makes this
    // steadier than a read-only file.
    fs::create_directory(home() + "tov32.ini");
    const int saved = page.SavePaths();
    // The settings file is put back before anything is checked. An assertion that ends the test
    // early then cannot leave the directory in its place, and this is why the result was kept in a
    // variable.
    fs::remove(home() + "tov32.ini");
    fs::rename(home() + "tov32.keep", home() + "tov32.ini");
    EXPECT_EQ(saved, 0);
    const auto texts = HeadlessTexts();
    // Six texts, one for each list, with the ticker list first and the note list last. A loop that
    // gave up at the first failure would leave only one. The size is asserted because the indexes
    // below rely on it.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Unable to save the Ticker Data Path!");
    EXPECT_EQ(texts[5], "Unable to save the Note Data Path!");
}

// Adds a running application to the demo home, for tests that need the main frame and its
// master-list pane. The fixture owns the application, so the frame that Start returns stays valid
// until the test body has ended, and a sheet made in the body is gone before it.
class PreferencesSheet : public DataPaths {
protected:
    CMainFrame& Start() {
        app_ = std::make_unique<CDorvanApp>();
        SetDialogHost(nullptr);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed start is only
        // recorded here and the code runs on.
        EXPECT_TRUE(app_->InitInstance());
        QCoreApplication::processEvents();
        // Messages shown while starting are dropped, so that a test compares only those it caused
        // itself.
        TakeHeadlessMessages();
        return *app_->mainFrame();
    }
    // Leaves the paths page as OK would and applies the sheet.
    static void Apply(CDMPreferences& sheet, std::vector<int> pageAnswers, std::vector<int> applyAnswers) {
        // The answers come in two batches, one for the page's own questions and one for those
        // asked while applying. The messages of both steps stay together for the caller to read. A
        // failed assertion here leaves only this function, not the test that called it.
        ScriptMessageBoxAnswers(std::move(pageAnswers));
        ASSERT_TRUE(sheet.pathsPage().Validate());
        ScriptMessageBoxAnswers(std::move(applyAnswers));
        sheet.ApplyPreferences("Dorvan", "Sort");
    }
    std::unique_ptr<CDorvanApp> app_;
};

TEST_F(PreferencesSheet, AFirstTickerDirectoryWithoutAMasterListLeadsToTheRebuildWithoutAQuestion) {
    CMainFrame& frame = Start();
    CDMPreferences sheet(&frame, &frame.masterList(), nullptr);
    Edit(sheet.pathsPage(), CDMPref1::IDC_TICKER_PATH)->setText("./fresh;./data/equity");
    // The first Yes creates ./fresh and the second accepts that it holds no master list. The other
    // entry, ./data/equity, does not help: only the first directory of the list counts. Nothing is
    // scripted for the second step, since the rebuild was agreed on the page already.
    Apply(sheet, {IDYES, IDYES}, {});
    const auto texts = HeadlessTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Ticker Data Path Not Found! \nCreate path ./fresh?");
    // The sheet only raises the flag and does not rebuild by itself in this step.
    EXPECT_EQ(sheet.m_bRebuildMaster, 1);
    EXPECT_EQ(Stored("EquityPath"), "./fresh/;./data/equity/");
}

TEST_F(PreferencesSheet, AChangedTickerPathAsksAndNoRefillsThePaneFromTheNewLists) {
    CMainFrame& frame = Start();
    const int before = frame.masterList().model()->rowCount();
    ASSERT_GT(before, 0);
    // A second equity directory with the same master list: the pane refills.
    fs::create_directories(home() + "second");
    CDMPreferences sheet(&frame, &frame.masterList(), nullptr);
    // The old directory stays first and still holds the master list, so the page has nothing to
    // ask. The list did change, however, which brings up the rebuild question when the sheet is
    // applied.
    Edit(sheet.pathsPage(), CDMPref1::IDC_TICKER_PATH)->setText("./data/equity;./second");
    Edit(sheet.pathsPage(), CDMPref1::IDC_NOTE_PATH)->setText("./data/notes");
    Apply(sheet, {}, {IDNO});
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"Symbol Data Path(s) Have Been Changed.  Rebuild Master Ticker List?"});
    EXPECT_EQ(sheet.m_bRebuildMaster, 0);
    // The pane was filled again from the same master list, so an equal count shows that rows were
    // neither lost nor added a second time.
    EXPECT_EQ(frame.masterList().model()->rowCount(), before);
    // All six lists are written, not just the changed one, and each in its stored form with the
    // closing slash.
    EXPECT_EQ(Stored("EquityPath"), "./data/equity/;./second/");
    EXPECT_EQ(Stored("MarketPath"), "./data/market/");
    EXPECT_EQ(Stored("GroupPath"), "./data/group/");
    EXPECT_EQ(Stored("ReportPath"), "./data/reports/");
    EXPECT_EQ(Stored("ProfitPath"), "./data/profit/");
    EXPECT_EQ(Stored("NotePath"), "./data/notes/");
}

TEST_F(PreferencesSheet, TheCommandRunsTheSheetAndCancelWritesNothing) {
    CMainFrame& frame = Start();
    const std::string settings = lltest::readFile(home() + "tov32.ini");
    // This has to be set up before RunCommand, which does not return until the sheet is closed.
    lltest::WhenShown("CDMPreferences", [](QWidget* sheet) {
        lltest::Grab(sheet, "preferences.png");
        sheet->findChild<QLineEdit*>(ll::ControlName(CDMPref1::IDC_NOTE_PATH))->setText("./data/profit");
        // The call is queued, so the sheet closes only after this function has returned and not
        // from inside it.
        QMetaObject::invokeMethod(sheet, "reject", Qt::QueuedConnection);
    });
    frame.RunCommand(ID_PREFERENCES);
    EXPECT_TRUE(HeadlessTexts().empty());
    // Comparing the whole file also catches a key that was rewritten or added, not only a changed
    // note path.
    EXPECT_EQ(lltest::readFile(home() + "tov32.ini"), settings);
}

// The other pages, each on its own and then through the sheet.
class PreferencePages : public PreferencesSheet {};

TEST_F(PreferencePages, TheSortPageGivesPrimaryInTheLowByteAndTheSheetReordersThePane) {
    CMainFrame& frame = Start();
    ASSERT_EQ(frame.SortWord(), 0x0101);
    CDMPreferences sheet(&frame, &frame.masterList(), nullptr);
    CDMPref5& page = sheet.sortPage();
    EXPECT_TRUE(lltest::IsChecked(&page, CDMPref5::IDC_PRIMARY_TICKER));
    EXPECT_TRUE(lltest::IsChecked(&page, CDMPref5::IDC_SECONDARY_TICKER));
    lltest::Click(&page, CDMPref5::IDC_PRIMARY_MARKET);
    lltest::Click(&page, CDMPref5::IDC_SECONDARY_DESCRIPTION);
    ASSERT_TRUE(page.Validate());
    // 544 is 0x0220: the low byte 0x20 is the primary choice, market, and the high byte 0x02 is
    // the secondary one, description. The opening value 0x0101 has ticker in both.
    EXPECT_EQ(page.Result(), 544);
    sheet.ApplyPreferences("Dorvan", "Sort");
    TakeHeadlessMessages();
    // The new order must arrive in three places: the frame, the settings file under the section
    // and key handed to ApplyPreferences, and the pane itself.
    EXPECT_EQ(frame.SortWord(), 544);
    EXPECT_EQ(GetPrivateProfileInt("Dorvan", "Sort", 0, "tov32.ini"), 544);
    EXPECT_EQ(frame.masterList().GetSortWord(), 544);
    EXPECT_STREQ(frame.masterList().IndexName(), "view");
}

TEST_F(PreferencePages, TheFontPageOpensOnSmallForASizeBetweenAndKeepsIt) {
    WritePrivateProfileString("Fonts", "LargeFont", "10", "tov32.ini");
    WritePrivateProfileString("Fonts", "SmallFont", "6", "tov32.ini");
    // 8 is neither the large size, 10, nor the small one, 6. The page has to select something and
    // opens on Small, but that alone must not turn the 8 into a 6.
    int size = 8, bold = 0;
    QFont current("Helv");
    CDMPref3 page(&size, &bold, current, "Helv");
    EXPECT_TRUE(lltest::IsChecked(&page, CDMPref3::IDC_SMALL));
    EXPECT_FALSE(lltest::IsChecked(&page, CDMPref3::IDC_LARGE));
    EXPECT_EQ(Child<QLineEdit>(&page, CDMPref3::IDC_SAMPLE)->text(), "AaBbCDdEe");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(size, 8);
    // Without a click there is no new font to hand over, and the caller gets null.
    EXPECT_EQ(page.TakePreviewFont(), nullptr);
    lltest::Click(&page, CDMPref3::IDC_LARGE);
    lltest::Click(&page, CDMPref3::IDC_BOLD);
    ASSERT_TRUE(page.Validate());
    // The page writes through the pointers given to its constructor, so both variables must
    // outlive it.
    EXPECT_EQ(size, 10);
    EXPECT_EQ(bold, 1);
    // The caller becomes the owner of the font.
    std::unique_ptr<QFont> preview = page.TakePreviewFont();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pointSize(), 10);
    EXPECT_EQ(preview->weight(), QFont::Weight(956));
}

TEST_F(PreferencePages, TheViewPageNeedsAColumn) {
    // 0x05 is two bits, 0x01 and 0x04, one each for the ticker and description columns.
    CDMPref6 page(0x05);
    EXPECT_TRUE(lltest::IsChecked(&page, CDMPref6::IDC_TICKER));
    EXPECT_TRUE(lltest::IsChecked(&page, CDMPref6::IDC_DESCRIPTION));
    EXPECT_FALSE(lltest::IsChecked(&page, CDMPref6::IDC_TYPE));
    lltest::Click(&page, CDMPref6::IDC_TICKER);
    lltest::Click(&page, CDMPref6::IDC_DESCRIPTION);
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - You must check a field!"});
    // A refused page keeps its last good result, so the caller never sees a view without columns.
    EXPECT_EQ(page.Result(), 0x05);
    lltest::Click(&page, CDMPref6::IDC_MARKET);
    lltest::Click(&page, CDMPref6::IDC_USER_CODE);
    ASSERT_TRUE(page.Validate());
    // Market and user code are the bits 0x40 and 0x80, which add up to 0xC0. Nothing of the former
    // 0x05 remains.
    EXPECT_EQ(page.Result(), 0xC0);
}

TEST_F(PreferencesSheet, AnUnreadableHolidayFileEndsTheSheetAsCancel) {
    CMainFrame& frame = Start();
    // A folder where the holiday file was: it cannot be opened.
    fs::remove(home() + "holiday.idx");
    fs::create_directory(home() + "holiday.idx");
    CDMPreferences sheet(&frame, &frame.masterList(), nullptr);
    // The holiday page opens its file only when it becomes active, so the failure happens inside
    // the running sheet, which must then end by itself. The step is set up first because DoModal
    // blocks.
    lltest::WhenShown("CDMPreferences", [&](QWidget*) { sheet.SetActivePage(1); });
    EXPECT_EQ(sheet.DoModal(), 2);
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - Unable to open Holiday File!"});
}

// Helpers for the holiday page, whose rows are pairs of a date and a description. The controls of
// a row have the first row's identifier plus the row number.
class HolidaysPage : public DataPaths {
protected:
    static CTOVDateEdit* Date(CDMPref2& page, int row) {
        return page.findChild<CTOVDateEdit*>(QString("ctrl%1").arg(CDMPref2::IDC_DATE + row));
    }
    static QLineEdit* Name(CDMPref2& page, int row) { return Child<QLineEdit>(&page, CDMPref2::IDC_DESCRIPTION + row); }
    // Uses the plain file name, and so depends on the demo home being the current directory.
    static std::string Holidays() { return lltest::readFile("holiday.idx"); }
};

TEST_F(HolidaysPage, ADatedRowNeedsADescriptionAndADescriptionAloneIsDropped) {
    CDMPref2 page;
    ASSERT_TRUE(page.Open());
    EXPECT_EQ(page.Year(), 2025);
    EXPECT_EQ(page.findChild<QGroupBox*>(ll::ControlName(CDMPref2::IDC_YEAR_BOX))->title(), "Holidays for 2025");
    const std::string before = Holidays();
    // The year's holidays cleared (not yet written), then one entered.
    ScriptMessageBoxAnswers({IDYES});
    page.OnClear();
    // Drops the question that OnClear asked, so that the next comparison holds only the refusal.
    TakeHeadlessMessages();
    const int row = 0;
    Date(page, row)->SetBDate(ctbday(dmy_to_j(4, 7, 2025)));
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - Enter a holiday description for 07/04/25!"});
    // The refusal writes nothing at all. Even the clearing confirmed above is still only on the
    // page, and the file keeps its old bytes.
    EXPECT_EQ(Holidays(), before);
    Name(page, row)->setText("Independence");
    Name(page, row + 1)->setText("No date");
    ASSERT_TRUE(page.Validate());
    HolidayRecord record{};
    // Reads the record back from the file. Its days are the numbers dmy_to_j gives, not the ctbday
    // form that the date field works with.
    ASSERT_EQ(flush_in_holidays(2025, &record), 1);
    EXPECT_STREQ(record.names[row], "Independence");
    EXPECT_EQ(record.days[row], dmy_to_j(4, 7, 2025));
    // The row with a description but no date is dropped without a message, and both its halves are
    // stored empty.
    EXPECT_EQ(record.days[row + 1], 0);
    EXPECT_STREQ(record.names[row + 1], "");
}

// A description longer than its field keeps its first 19 characters and the
// terminator; the row after it is its own.
TEST_F(HolidaysPage, ADescriptionKeepsNineteenCharactersAndItsTerminator) {
    CDMPref2 page;
    ASSERT_TRUE(page.Open());
    ScriptMessageBoxAnswers({IDYES});
    page.OnClear();
    TakeHeadlessMessages();
    const std::string longName = "Twenty-five characters ok";
    ASSERT_EQ(longName.size(), 25u);
    const int days[] = {4, 7};  // Friday 4 and Monday 7 July
    for (int row : {0, 1}) Date(page, row)->SetBDate(ctbday(dmy_to_j(days[row], 7, 2025)));
    Name(page, 0)->setText(QString::fromLatin1(longName.c_str()));
    Name(page, 1)->setText("Next");
    ASSERT_TRUE(page.Validate());
    HolidayRecord record{};
    ASSERT_EQ(flush_in_holidays(2025, &record), 1);
    // The string is built with the size of the field, so all 20 bytes are compared: 19 characters
    // and the terminator. A plain string comparison would miss a terminator that had spilled into
    // the next row.
    EXPECT_EQ(std::string(record.names[0], sizeof record.names[0]), longName.substr(0, 19) + '\0');
    EXPECT_STREQ(record.names[1], "Next");
    EXPECT_EQ(record.days[1], dmy_to_j(7, 7, 2025));
}

TEST_F(HolidaysPage, PreviousYearStopsAt1970AndClearThenNextWritesTheClearedYear) {
    CDMPref2 page;
    ASSERT_TRUE(page.Open());
    // 55 steps lead from 2025 to 1970, and each one is allowed.
    for (int year = 2025; year > 1970; --year) page.OnPrevious();
    ASSERT_EQ(page.Year(), 1970);
    auto* previous = Child<QPushButton>(&page, CDMPref2::IDC_PREVIOUS);
    EXPECT_TRUE(previous->isEnabled());
    const QString shown = Name(page, 0)->text();
    // Reaching 1970 does not disable the button. Only this further press does, and it changes
    // neither the year nor the rows shown.
    page.OnPrevious();
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(page.Year(), 1970);
    EXPECT_EQ(Name(page, 0)->text(), shown);

    page.OnNext();
    EXPECT_TRUE(previous->isEnabled());
    ASSERT_EQ(page.Year(), 1971);
    ScriptMessageBoxAnswers({IDYES});
    page.OnClear();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Clear Holidays for Current Year?"});
    // Leaving the year is what writes it: OnClear only empties the rows, and the move to the next
    // year stores them.
    page.OnNext();
    // The records lie 224 bytes apart, counted from 1970, so 1971 begins at byte 224. The
    // comparison covers its first 222 bytes.
    const std::string bytes = Holidays().substr((1971 - 1970) * 224, 222);
    std::string expected(222, '\0');
    // The year is stored low byte first: 1971 is 0x07B3, so 0xB3 comes before 0x07. All the other
    // bytes compared are zero in a cleared year.
    expected[0] = static_cast<char>(1971 & 0xFF);
    expected[1] = static_cast<char>(1971 >> 8);
    EXPECT_EQ(bytes, expected);
}

}  // namespace
