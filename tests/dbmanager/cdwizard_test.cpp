// The CD wizard's pages on Qt's offscreen platform, each page's checks as a
// table, the drive choice, the Choose Tickers dialog over a scratch table and
// the drivers' scratch folder and search question.
#include "dbmanager/cddrivers.h"
#include "dbmanager/choosetickersdlg.h"
#include "dbmanager/impcdpages.h"
#include "dbmanager/masterlist.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/support/headless.h"
#include "tests/support/pricefields.h"
#include "ui/numedit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

using lltest::Child;
using lltest::Click;
using lltest::DialogTest;
using lltest::HeadlessTexts;

// Checks which mounts are offered as CD drives and which one is preselected. Kernel mounts are
// dropped, the rest keep their order, and the last iso9660 or udf mount wins even if a disk
// follows it. Without an optical one the last drive is taken, and with no drive left the index is
// -1.
TEST(CdDrives, TheLastOpticalMountElseTheLast) {
    using Mounts = std::vector<std::pair<std::string, std::string>>;
    // The row with five mounts shows that dropping goes by path and not by type: /sys/fs/cgroup,
    // /dev/shm and /tmp are all tmpfs, but only /tmp is kept. /system stays too, so "/sys" has to
    // match a whole path component. Three drives remain, none optical, which gives index 2.
    struct Case {
        Mounts mounts;
        std::vector<std::string> drives;
        int selected;
    } cases[] = {
        {{{"/", "ext4"}, {"/proc", "proc"}, {"/media/cd", "iso9660"}, {"/home", "ext4"}},
         {"/", "/media/cd", "/home"},
         1},
        {{{"/", "ext4"}, {"/media/a", "udf"}, {"/media/b", "iso9660"}, {"/sys", "sysfs"}},
         {"/", "/media/a", "/media/b"},
         2},
        {{{"/", "ext4"}, {"/dev/pts", "devpts"}, {"/data", "xfs"}}, {"/", "/data"}, 1},
        {{{"/", "ext4"}, {"/tmp", "tmpfs"}, {"/sys/fs/cgroup", "tmpfs"}, {"/dev/shm", "tmpfs"}, {"/system", "ext4"}},
         {"/", "/tmp", "/system"},
         2},
        {{{"/proc", "proc"}}, {}, -1},
    };
    for (const Case& c : cases) {
        const CdDriveChoice choice = ChooseCdDrives(c.mounts);
        EXPECT_EQ(choice.drives, c.drives);
        EXPECT_EQ(choice.selected, c.selected);
    }
}

// Common ground for the wizard tests: a master list and the stock IBM in the current folder, and
// the two structures the sheet writes its answers to. The fixtures for the rule page, the ticker
// choice and the drivers build on it. The setup is in the constructor, where ASSERT macros cannot
// be used, hence EXPECT.
class CdWizard : public DialogTest {
protected:
    CdWizard() {
        MasterList create(4, "master", "./");
        EXPECT_EQ(create.status, 0);
        std::unique_ptr<Ticker> ibm(GetTicker("IBM", TICKER_CREATE, ctStock));
        EXPECT_TRUE(ibm);
        InitialzeTaskStructure(&task);
        // This writes to the task as well as to the options, so it follows the general
        // initialisation, which could otherwise wipe out the import's own defaults.
        SetImportDefaults(&task, &options);
    }

    // Shows the sheet without running it modally, so a test can click and look at the result in a
    // straight line. The sheet works on the addresses of task and options, which must outlive it.
    // Mode 1 is the deleting wizard, 0 the importing one.
    std::unique_ptr<CImpCDSheet> Sheet(int mode = 0) {
        auto sheet = std::make_unique<CImpCDSheet>(nullptr, &task, &options);
        sheet->SetMode(mode);
        sheet->SetRuleAllowed(1);
        sheet->SetActivePage(0);
        sheet->show();
        return sheet;
    }
    static QPushButton* Button(CImpCDSheet& s, int id) { return Child<QPushButton>(&s, id); }
    static QWidget* Page(CImpCDSheet& s, int i) { return s.GetPage(i); }
    // Advanced on page 1, then Next up to page `to`.
    static void Advance(CImpCDSheet& s, int to) {
        Click(Page(s, 0), CImpCDp1::IDC_ADVANCED);
        while (s.GetActiveIndex() < to) {
            const int was = s.GetActiveIndex();
            Click(&s, ID_WIZNEXT);
            // A page that refuses Next leaves the index where it was. Without this check the loop
            // would click forever; with it the assertion below reports the page that was reached.
            // Pages count from 0 here, so 3 means page four.
            if (s.GetActiveIndex() == was) break;
        }
        ASSERT_EQ(s.GetActiveIndex(), to);
    }

    TicTaskStruct task;
    CDImportStruct options;
};

TEST_F(CdWizard, PageOneRefusesWhatCannotBeTaken) {
    // A symbol of nine characters is too long and is dropped: alone it leaves no symbols, but next
    // to NEW it goes unnoticed and NEW is taken. One existing symbol refuses the whole list when
    // importing, while deleting accepts IBM.
    struct Case {
        const char* name;
        int mode;
        int radio;
        const char* symbols;
        const char* description;
        std::vector<std::string> shown;
        bool finished;
    } cases[] = {
        {"too long", 0, CImpCDp1::IDC_BY_SYMBOL, "ABCDEFGHI", "", {"Error - No Symbols Selected!"}, false},
        {"existing", 0, CImpCDp1::IDC_BY_SYMBOL, "NEW;IBM", "", {" IBM already exists!"}, false},
        {"existing, deleting", 1, CImpCDp1::IDC_BY_SYMBOL, "IBM", "", {}, true},
        {"new", 0, CImpCDp1::IDC_BY_SYMBOL, "NEW;ABCDEFGHI", "", {}, true},
        {"no description", 0, CImpCDp1::IDC_BY_DESCRIPTION, "", "", {"You must enter a description!"}, false},
        {"description", 0, CImpCDp1::IDC_BY_DESCRIPTION, "", "tech", {}, true},
    };
    for (const Case& c : cases) {
        // A finished sheet is used up, so each row gets a new one. The structures are shared by
        // all rows, and the checks after the loop see what the last row, by description, left in
        // them.
        auto sheet = Sheet(c.mode);
        Click(Page(*sheet, 0), c.radio);
        EXPECT_TRUE(Button(*sheet, ID_WIZFINISH)->isVisible()) << c.name;
        Child<QLineEdit>(Page(*sheet, 0), CImpCDp1::IDC_SYMBOLS)->setText(c.symbols);
        Child<QLineEdit>(Page(*sheet, 0), CImpCDp1::IDC_DESCRIPTION)->setText(c.description);
        Click(sheet.get(), ID_WIZFINISH);
        // The texts are taken away as they are read, so an empty list means that this row raised
        // no message at all.
        EXPECT_EQ(HeadlessTexts(), c.shown) << c.name;
        EXPECT_EQ(sheet->result() == ID_WIZFINISH, c.finished) << c.name;
    }
    EXPECT_EQ(task.mode, 2);
    EXPECT_STREQ(options.descriptionText, "tech");
    EXPECT_EQ(task.classFilter & TASK_WARRANT, static_cast<uint32_t>(TASK_WARRANT));
}

// Answers given on the later pages must not linger once the user goes back and asks for plain
// symbols: Finish from page one puts the market code and the screen back to their values for a
// symbol import.
TEST_F(CdWizard, SymbolAfterAdvancedResetsTheLaterPages) {
    auto sheet = Sheet();
    Advance(*sheet, 3);
    EXPECT_TRUE(Button(*sheet, ID_WIZBACK)->isEnabled());
    QListWidget* markets = nullptr;
    Click(sheet.get(), ID_WIZBACK);
    markets = Child<QListWidget>(Page(*sheet, 2), CImpCDp3::IDC_MARKETS);
    Click(Page(*sheet, 2), CImpCDp3::IDC_SELECTED_MARKETS);
    markets->item(0)->setSelected(true);
    Click(sheet.get(), ID_WIZNEXT);
    // Makes sure a market was really stored, since otherwise the "XX" expected at the end would
    // prove nothing.
    ASSERT_STRNE(options.marketCode, "XX");
    // Next has led to page four again, so three steps back are needed to reach page one.
    Click(sheet.get(), ID_WIZBACK);
    Click(sheet.get(), ID_WIZBACK);
    Click(sheet.get(), ID_WIZBACK);
    ASSERT_EQ(sheet->GetActiveIndex(), 0);
    Click(Page(*sheet, 0), CImpCDp1::IDC_BY_SYMBOL);
    Child<QLineEdit>(Page(*sheet, 0), CImpCDp1::IDC_SYMBOLS)->setText("NEW");
    Click(sheet.get(), ID_WIZFINISH);
    EXPECT_EQ(sheet->result(), ID_WIZFINISH);
    EXPECT_STREQ(options.marketCode, "XX");
    EXPECT_EQ(options.screenOn, 0);
    EXPECT_EQ(options.takeAll, 1);
    EXPECT_EQ(task.symbols, "NEW");
}

TEST_F(CdWizard, PageTwoNeedsAListAndAClass) {
    auto sheet = Sheet();
    Advance(*sheet, 1);
    QWidget* page = Page(*sheet, 1);
    Click(page, CImpCDp2::IDC_IN_LIST);
    Click(sheet.get(), ID_WIZNEXT);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"You must enter a List!"}));
    // Back to all tickers, so that the empty list name cannot be what refuses the next click.
    Click(page, CImpCDp2::IDC_ALL);
    // Clearing these four is enough to leave no type chosen, so the other boxes, warrants among
    // them, start unchecked on this page.
    for (int box : {CImpCDp2::IDC_STOCKS, CImpCDp2::IDC_INDEXES, CImpCDp2::IDC_FUNDS, CImpCDp2::IDC_FUTURES})
        Child<QCheckBox>(page, box)->setChecked(false);
    Click(sheet.get(), ID_WIZNEXT);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"Error - You must choose a Ticker Type!"}));
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    Child<QCheckBox>(page, CImpCDp2::IDC_WARRANTS)->setChecked(true);
    Click(sheet.get(), ID_WIZNEXT);
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    EXPECT_EQ(task.mode, 2);
    // The filter must equal the warrant bit exactly; a bit left over from one of the cleared boxes
    // would fail here.
    EXPECT_EQ(task.classFilter, static_cast<uint32_t>(TASK_WARRANT));
}

TEST_F(CdWizard, PageThreeStoresTheChosenMarkets) {
    auto sheet = Sheet();
    Advance(*sheet, 3);
    EXPECT_STREQ(options.marketCode, "");  // All Markets: never "XX"
    Click(sheet.get(), ID_WIZBACK);
    QWidget* page = Page(*sheet, 2);
    auto* markets = Child<QListWidget>(page, CImpCDp3::IDC_MARKETS);
    Click(page, CImpCDp3::IDC_SELECTED_MARKETS);
    // Selected markets with nothing selected is refused, so the sheet stays on this page for the
    // next steps.
    Click(sheet.get(), ID_WIZNEXT);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"You must choose a market!"}));
    for (int i = 0; i < markets->count(); ++i) {
        // The list shows the market code as the first two characters of a row, and that is all the
        // page stores.
        const QString code = markets->item(i)->text().left(2);
        markets->item(i)->setSelected(code == "NY" || code == "TO");
    }
    Click(sheet.get(), ID_WIZNEXT);
    // Several codes are joined with semicolons into one string. Going back makes the page take
    // that string apart again and select the same rows.
    EXPECT_STREQ(options.marketCode, "NY;TO");
    Click(sheet.get(), ID_WIZBACK);
    std::vector<std::string> selected;
    for (QListWidgetItem* item : markets->selectedItems()) selected.push_back(item->text().left(2).toStdString());
    // Qt gives no promise on the order of selectedItems(), so the codes are sorted before they are
    // compared.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"NY", "TO"}));
    EXPECT_TRUE(lltest::IsChecked(page, CImpCDp3::IDC_SELECTED_MARKETS));
}

TEST_F(CdWizard, PageFourChecksTheLimits) {
    // A row changes the page with set, then Next is clicked, then check looks at what the page
    // did. A refusal also repairs the input, so check reads the corrected fields and not those
    // that set typed.
    struct Case {
        const char* name;
        std::function<void(QWidget*)> set;
        std::vector<std::string> shown;
        std::function<void(QWidget*)> check;
    } cases[] = {
        {"zero below",
         [](QWidget* p) {
             *Child<CTOVNumEdit>(p, CImpCDp4::IDC_LIMIT) = 0.0f;
             // No price lies below zero, so "<" with 0 is refused and the limit becomes 0.001. The
             // next row leaves the operator as it stands, and the same 0 is accepted.
             Child<QComboBox>(p, CImpCDp4::IDC_PRICE_OP)->setCurrentText("<");
         },
         {"Price can't be less than zero!"},
         [](QWidget* p) { EXPECT_FLOAT_EQ(Child<CTOVNumEdit>(p, CImpCDp4::IDC_LIMIT)->GetNumber(), 0.001f); }},
        {"zero at least",
         [](QWidget* p) { *Child<CTOVNumEdit>(p, CImpCDp4::IDC_LIMIT) = 0.0f; },
         {},
         [this](QWidget*) {
             EXPECT_EQ(options.priceLimitOn, 1);
             EXPECT_FLOAT_EQ(options.priceLimit, 0.0f);
         }},
        {"range upside down",
         [](QWidget* p) {
             Click(p, CImpCDp4::IDC_RANGE);
             *Child<CTOVNumEdit>(p, CImpCDp4::IDC_LOW) = 10.0f;
             *Child<CTOVNumEdit>(p, CImpCDp4::IDC_HIGH) = 5.0f;
         },
         {"Low Range Price is greater than High Range Price!"},
         [](QWidget* p) {
             // With 10 to 5 the low price is brought down to the high one, so both read 5. That
             // would again be refused as a range, by the rule of the next row.
             EXPECT_FLOAT_EQ(Child<CTOVNumEdit>(p, CImpCDp4::IDC_LOW)->GetNumber(), 5.0f);
             EXPECT_FLOAT_EQ(Child<CTOVNumEdit>(p, CImpCDp4::IDC_HIGH)->GetNumber(), 5.0f);
         }},
        {"range of one price",
         [](QWidget* p) {
             Click(p, CImpCDp4::IDC_RANGE);
             *Child<CTOVNumEdit>(p, CImpCDp4::IDC_LOW) = 5.0f;
             *Child<CTOVNumEdit>(p, CImpCDp4::IDC_HIGH) = 5.0f;
         },
         {"Prices are equal!\nUse the non-range price check!"},
         [](QWidget* p) {
             // A range from 5 to 5 is turned into the single check "= 5", so the user's meaning is
             // kept and a further Next has a usable limit.
             EXPECT_TRUE(lltest::IsChecked(p, CImpCDp4::IDC_SINGLE));
             EXPECT_EQ(Child<QComboBox>(p, CImpCDp4::IDC_PRICE_OP)->currentText(), "=");
             EXPECT_FLOAT_EQ(Child<CTOVNumEdit>(p, CImpCDp4::IDC_LIMIT)->GetNumber(), 5.0f);
         }},
    };
    for (const Case& c : cases) {
        // The accepted row leaves its limit in the options, and a new sheet starts from what they
        // hold, so the defaults are restored for each row.
        SetImportDefaults(&task, &options);
        auto sheet = Sheet();
        Advance(*sheet, 3);
        QWidget* page = Page(*sheet, 3);
        Click(page, CImpCDp4::IDC_PRICE);
        c.set(page);
        Click(sheet.get(), ID_WIZNEXT);
        EXPECT_EQ(HeadlessTexts(), c.shown) << c.name;
        // An accepted page moves on to index 4; a refused one stays at 3.
        EXPECT_EQ(sheet->GetActiveIndex(), c.shown.empty() ? 4 : 3) << c.name;
        c.check(page);
    }
}

// Lends the rule code a field source for the length of a test. That source is a global pointer to
// the member fields, which exists before the constructor body runs and is still alive in the
// destructor body, so the pointer is cleared before its target goes away.
class RulePage : public CdWizard {
protected:
    RulePage() { ll::SetRuleFieldSource(&fields); }
    ~RulePage() override {
        RTTSetTicker(nullptr);
        ll::SetRuleFieldSource(nullptr);
    }
    // Writes a rule file: the four letters QUAM, two 32-bit numbers with the low byte first (0 and
    // the length of the text), then the text. The 38 characters used below give the length bytes
    // 26 00 00 00 in hex. The shifts make the bytes the same on any machine.
    static void RuleFile(const std::string& path, const std::string& text) {
        std::string bytes = "QUAM";
        for (uint32_t v : {0u, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        lltest::writeFile(path, bytes + text);
    }
    lltest::PriceFields fields;
};

TEST_F(RulePage, TheTreeListsRuleFilesAndTheChoiceIsStoredOnFinish) {
    auto sheet = Sheet();
    Advance(*sheet, 4);
    QWidget* page = Page(*sheet, 4);
    EXPECT_TRUE(Button(*sheet, ID_WIZFINISH)->isVisible());
    Click(page, CImpCDp5::IDC_USE_RULE);
    // With no rule file to choose from, Finish does not go through and the rule stays off in the
    // options.
    Click(sheet.get(), ID_WIZFINISH);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"no RWK files exist!"}));
    EXPECT_EQ(options.ruleOn, 0);

    const std::string project = GetProjectPath();
    RuleFile(project + "F.rwk", "R if [Close] > 1.\r\nS if [Close] < 1.\r\n");
    // The file now sits in the project folder and in the recent list as well, so its folder could
    // turn up twice in the tree.
    WritePrivateProfileString("Recent File List", "File1", (project + "F.rwk").c_str(), "TOVRWK.INI");
    Click(page, CImpCDp5::IDC_USE_RULE);  // off
    Click(page, CImpCDp5::IDC_USE_RULE);  // on: listed again
    auto* tree = Child<CRuleTree>(page, CImpCDp5::IDC_TREE);
    ASSERT_EQ(tree->topLevelItemCount(), 1);  // the recent file's folder is listed once
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    const std::string caption = "Use RWK Rule - (" + project + "F.rwk : R)";
    // After listing, the first rule is already chosen and named in the caption, without a click in
    // the tree.
    EXPECT_EQ(Child<QCheckBox>(page, CImpCDp5::IDC_USE_RULE)->text().toStdString(), caption);
    Click(sheet.get(), ID_WIZBACK);
    EXPECT_EQ(options.ruleOn, 0);  // Back stores nothing
    Click(sheet.get(), ID_WIZNEXT);
    // Coming back to the page loads it from the options again. Back had stored nothing, so the box
    // is off although it was on when the page was left.
    EXPECT_FALSE(lltest::IsChecked(page, CImpCDp5::IDC_USE_RULE));  // as stored
    Click(page, CImpCDp5::IDC_USE_RULE);
    // The top item only groups the rules, so Finish with it selected counts as no choice. Its
    // second child is rule S, the one stored in the end.
    tree->setCurrentItem(tree->topLevelItem(0));
    Click(sheet.get(), ID_WIZFINISH);
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"no rule selected!"}));
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    Click(sheet.get(), ID_WIZFINISH);
    EXPECT_EQ(sheet->result(), ID_WIZFINISH);
    EXPECT_EQ(options.ruleOn, 1);
    EXPECT_EQ(std::string(options.ruleFile), project + "F.rwk");
    EXPECT_STREQ(options.ruleName, "S");
}

class ChooseTickers : public CdWizard {
protected:
    // Builds a scratch table of stocks on market NY, with descriptions such as "AAA CORP". The
    // records start zeroed, so fields not set here are 0. The caller owns the table, and the
    // dialog works on it through a plain pointer.
    std::unique_ptr<MasterList> Table(const std::vector<const char*>& symbols) {
        auto table = std::make_unique<MasterList>(4, "scratch", "./");
        EXPECT_EQ(table->status, 0);
        for (const char* s : symbols) {
            SymDesc record{};
            ll::CopyText(record.ticker, s);
            ll::CopyText(record.description, (std::string(s) + " CORP").c_str());
            ll::CopyText(record.market, "NY");
            record.classType = ctStock;
            table->AddTicker(&record);
        }
        return table;
    }
    static std::vector<std::string> Symbols(MasterList& table) {
        std::vector<std::string> out;
        const int index = table.OpenIndex("ticker");
        // Walks the table through its ticker index, so the symbols come out in symbol order
        // whatever order they were added in. Position 0 ends the walk, also at once for an empty
        // table.
        for (int at = table.DbFirst(index); at; at = table.DbNext(index)) {
            SymDesc record{};
            table.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            out.emplace_back(record.ticker);
        }
        return out;
    }
};

TEST_F(ChooseTickers, NothingFoundLeavesOnlyCancel) {
    auto table = Table({});
    CChooseTickersDlg dialog(0, table.get(), nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(Child<QLabel>(&dialog, CChooseTickersDlg::IDC_COUNT)->text(), "0 Ticker(s) Found");
    // Ids 1 and 2 are OK and Cancel. The int{} gives the list one element type whatever type the
    // dialog's constants have; a mixed list could not be deduced.
    for (int id : {1, int{CChooseTickersDlg::IDC_SELECT_ALL}, int{CChooseTickersDlg::IDC_DESELECT_ALL}})
        EXPECT_FALSE(Child<QPushButton>(&dialog, id)->isEnabled()) << id;
    EXPECT_TRUE(Child<QPushButton>(&dialog, 2)->isEnabled());
}

// The dialog changes the table it was given: on OK the symbols not selected are removed. This
// holds for the deleting mode too, where the table then lists what is to be deleted and the
// database itself is not touched by this step.
TEST_F(ChooseTickers, TheTableKeepsExactlyTheSelection) {
    auto table = Table({"AAA", "BBB", "CCC", "DDD", "EEE"});
    CChooseTickersDlg dialog(1, table.get(), nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Choose Tickers to delete from your data base");
    auto* list = Child<QListWidget>(&dialog, CChooseTickersDlg::IDC_TICKERS);
    // The columns are padded and set apart by tabs; the symbol fills eight characters, so AAA is
    // followed by five blanks.
    EXPECT_EQ(list->item(0)->text().toStdString(), "AAA     \tAAA CORP                           \tNY");
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"Nothing was selected!"}));
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    // The answer must be set before accept(), which asks the question and reads it at once. A No
    // leaves the dialog open with its selection intact, so the user can correct it.
    ScriptMessageBoxAnswers({IDNO});
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(), (std::vector<std::string>{"Are you sure you wish to\ndelete the selected symbols?"}));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(list->selectedItems().size(), 2);
    ScriptMessageBoxAnswers({IDYES});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Symbols(*table), (std::vector<std::string>{"BBB", "DDD"}));
}

TEST_F(CdWizard, TheScratchTableLivesInAPrivateFolder) {
    const std::string tmp = home() + "tmp";
    std::filesystem::create_directories(tmp);
    // The scratch folder is made under TMPDIR, so pointing that at an empty folder lets the test
    // see everything that is created and left. It is unset at the end, as the environment is
    // shared by the whole process.
    setenv("TMPDIR", tmp.c_str(), 1);
    char stem[257];
    ASSERT_EQ(MakeScratchTable(stem), 1);
    const std::filesystem::path folder = std::filesystem::path(stem).parent_path();
    EXPECT_EQ(folder.parent_path(), std::filesystem::path(tmp));
    // The mask leaves just the read, write and execute bits. They must equal owner_all, so nobody
    // but the owner can look into the folder.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    { MasterList table(4, "TOV", (folder.string() + "/").c_str()); }
    // A table was created in the folder first, so this has to remove real files and the folder
    // with them, not just an empty directory.
    DeleteScratchTable(stem);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
    unsetenv("TMPDIR");
}

TEST_F(CdWizard, TheSearchIsNotOfferedOnceSilenced) {
    // The hint must be "0" before the call: SearchOnCD() then returns 0 at once and needs neither
    // a parent nor a user's answer.
    WritePrivateProfileString("Dorvan", "HintAddTickPrompt", "0", GetProfileName());
    CCDImport import;
    char symbol[9] = "ZZZ";
    EXPECT_EQ(import.SearchOnCD(nullptr, nullptr, symbol), 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->objectName() == "CCDSearchDlg"; }));
}

}  // namespace

namespace {

// The drivers end to end over a read-only data CD written by mkdemo, the
// modal dialogs answered as a user would by the steps given.
class CdDrivers : public CdWizard {
protected:
    CdDrivers() {
        cd = home() + "cd/";
        // The fixed seed and end date give the same CD contents on every run.
        EXPECT_EQ(lltest::runProgram("mkdemo", {"--cd", cd, "--seed", "3", "--stocks", "5", "--years", "1", "--end",
                                                "2024-12-31", "--quiet"}),
                  0);
        // The folder can be listed and entered but not written, as on a real CD, so a driver that
        // tried to create a file there would fail. The destructor gives the write right back, so
        // that the folder can be removed.
        std::filesystem::permissions(cd, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        tmp = home() + "tmp";
        std::filesystem::create_directories(tmp);
        setenv("TMPDIR", tmp.c_str(), 1);
    }
    ~CdDrivers() override {
        unsetenv("TMPDIR");
        std::filesystem::permissions(cd, std::filesystem::perms::owner_all);
    }

    // Runs each step once the modal dialog it names is up.
    static void WhenModal(std::vector<std::pair<const char*, std::function<void(QWidget*)>>> steps) {
        // The steps are moved to shared storage because the polls run after this function has
        // returned, from inside the event loop of the dialog that the test opens next.
        auto pending = std::make_shared<decltype(steps)>(std::move(steps));
        // The poll holds itself only through its queued timers, so it is freed
        // once the last step has run.
        auto poll = std::make_shared<std::function<void()>>();
        std::weak_ptr<std::function<void()>> self = poll;
        *poll = [pending, self] {
            auto again = self.lock();
            if (!again || pending->empty()) return;
            QWidget* modal = QApplication::activeModalWidget();
            // Only the first waiting step is looked at, so the dialogs must come up in the order
            // listed. The match by name also justifies the casts the steps make.
            if (modal && modal->objectName() == pending->front().first) {
                // The step is copied out because erasing it destroys the original. The next poll
                // is queued only after the step has returned, so a step may close its dialog but
                // must not wait inside for the following one.
                auto step = pending->front().second;
                pending->erase(pending->begin());
                step(modal);
            }
            if (!pending->empty()) QTimer::singleShot(10, [again] { (*again)(); });
        };
        // The first poll is queued and not run at once, since no dialog is up yet. WhenModal()
        // therefore has to be called before the driver, which blocks until its dialogs are
        // answered.
        QTimer::singleShot(0, [poll] { (*poll)(); });
    }
    // The sheet's page 1 in the advanced mode on the CD, Next to page 5, Finish.
    std::function<void(QWidget*)> AdvancedToFinish() {
        return [this](QWidget* w) {
            auto* sheet = static_cast<CImpCDSheet*>(w);
            Click(sheet->GetPage(0), CImpCDp1::IDC_ADVANCED);
            Child<QComboBox>(sheet->GetPage(0), CImpCDp1::IDC_DRIVE)->setCurrentText(cd.c_str());
            // Four times Next leads from index 0 to 4, the rule page, where Finish is clicked with
            // no rule in use.
            for (int i = 0; i < 4; ++i) Click(sheet, ID_WIZNEXT);
            Click(sheet, ID_WIZFINISH);
        };
    }
    // A picture of the home folder, file name to contents, so that comparing two of them shows
    // added, lost and changed files alike. Logs and ini files may change and are left out; the cd
    // and tmp folders are skipped as they are not regular files.
    std::map<std::string, std::string> Equity() {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(home()))
            if (e.is_regular_file() && e.path().extension() != ".log" && e.path().extension() != ".ini")
                files[e.path().filename().string()] = lltest::readFile(e.path().string());
        return files;
    }

    // The first symbol of the CD's master list: none of the home's.
    std::string FirstCdSymbol() const {
        MasterList table(1, "MASTER", cd.c_str());
        SymDesc record{};
        // Reading a record needs a current position, which DbFirst() sets to the lowest symbol of
        // the ticker index. The text is copied into the returned string before the record goes
        // away.
        table.DbFirst(table.OpenIndex("ticker"));
        table.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        return record.ticker;
    }
    // Yes to the search, the CD on page 1 by symbol, Finish, Select All and OK.
    std::vector<std::pair<const char*, std::function<void(QWidget*)>>> SearchAccepted() {
        return {{"CCDSearchDlg", [](QWidget* w) { static_cast<QDialog*>(w)->accept(); }},
                {"CImpCDSheet",
                 [this](QWidget* w) {
                     auto* sheet = static_cast<CImpCDSheet*>(w);
                     // The search must bring up the sheet with the symbol choice already made. The
                     // step types no symbol, so Finish works with the one the driver filled in.
                     EXPECT_TRUE(lltest::IsChecked(sheet->GetPage(0), CImpCDp1::IDC_BY_SYMBOL));
                     Child<QComboBox>(sheet->GetPage(0), CImpCDp1::IDC_DRIVE)->setCurrentText(cd.c_str());
                     Click(sheet, ID_WIZFINISH);
                 }},
                {"CChooseTickersDlg", [](QWidget* w) {
                     Click(w, CChooseTickersDlg::IDC_SELECT_ALL);
                     static_cast<QDialog*>(w)->accept();
                 }}};
    }

    std::string cd, tmp;
};

// The master pane's host: the list font and nothing more.
class PaneHostStub : public PaneHost {
public:
    const QFont& ListFont() const override { return font_; }
    void SetTickerCount(long) override {}
    int OnCharToItem(QWidget*, int) override { return -1; }
    void TrackContextMenu(int, QPoint) override {}
    void OnPaneActivated(QWidget*) override {}
    HWND FrameWindow() const override { return nullptr; }

private:
    QFont font_;
};

TEST_F(CdDrivers, CancelAtAnyPageLeavesEverythingAsItWas) {
    const auto before = Equity();
    // Covers the cancel from each of the five pages, with a new driver and new steps per round.
    // The comparison comes after the loop, so a change made in any round shows up.
    for (int page = 0; page < 5; ++page) {
        WhenModal({{"CImpCDSheet", [this, page](QWidget* w) {
                        auto* sheet = static_cast<CImpCDSheet*>(w);
                        Click(sheet->GetPage(0), CImpCDp1::IDC_ADVANCED);
                        Child<QComboBox>(sheet->GetPage(0), CImpCDp1::IDC_DRIVE)->setCurrentText(cd.c_str());
                        for (int i = 0; i < page; ++i) Click(sheet, ID_WIZNEXT);
                        // Confirms that no page refused Next; otherwise the cancel would come from
                        // an earlier page than intended.
                        EXPECT_EQ(sheet->GetActiveIndex(), page);
                        sheet->reject();
                    }}});
        CCDImport import;
        EXPECT_EQ(import.Run(nullptr, nullptr), 0);
    }
    EXPECT_EQ(Equity(), before);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(CdDrivers, TwoChosenOfTheFoundAreCopied) {
    std::vector<std::string> chosen;
    WhenModal({{"CImpCDSheet", AdvancedToFinish()},
               {"CChooseTickersDlg", [&](QWidget* w) {
                    auto* list = Child<QListWidget>(w, CChooseTickersDlg::IDC_TICKERS);
                    ASSERT_GE(list->count(), 5);
                    // Rows 1 and 3 leave gaps before and between them, so a driver that took the
                    // first rows or a whole range would be found out.
                    for (int i : {1, 3}) {
                        list->item(i)->setSelected(true);
                        // The symbol is the part before the first blank: a row starting "AAA     "
                        // gives "AAA".
                        chosen.push_back(list->item(i)->text().section(' ', 0, 0).toStdString());
                    }
                    static_cast<QDialog*>(w)->accept();
                }}});
    CCDImport import;
    EXPECT_EQ(import.Run(nullptr, nullptr), 1);
    EXPECT_EQ(import.FirstCopied(), chosen.front());
    std::set<std::string> copied;
    for (const auto& e : std::filesystem::directory_iterator(home()))
        if (e.path().extension() == ".dta") copied.insert(e.path().stem().string());
    // IBM comes from the fixture. Beside it just the two chosen symbols may have a price file,
    // although more were found on the CD.
    EXPECT_EQ(copied, (std::set<std::string>{"IBM", chosen[0], chosen[1]}));
    MasterList master(1, "master", "./");
    SymDesc record{};
    ll::CopyText(record.ticker, chosen[1].c_str());
    // The files alone are not enough: the second symbol must also be entered in the home's master
    // list.
    EXPECT_TRUE(master.FindTicker(&record));
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST_F(CdDrivers, ASymbolOnlyOnTheCdIsImportedBySearch) {
    const std::string symbol = FirstCdSymbol();
    WhenModal(SearchAccepted());
    CCDImport import;
    // SearchOnCD() gets a writable buffer and not the string itself; after the import it must
    // still hold the symbol asked for.
    char buffer[9];
    ll::CopyText(buffer, symbol.c_str());
    EXPECT_EQ(import.SearchOnCD(nullptr, nullptr, buffer), 1);
    EXPECT_EQ(std::string(buffer), symbol);
    EXPECT_TRUE(std::filesystem::exists(home() + symbol + ".dta"));
    // The default of 7 tells a missing key from a stored one, so reading 1 proves that the hint
    // was written and is on.
    EXPECT_EQ(GetPrivateProfileInt("Dorvan", "HintAddTickPrompt", 7, GetProfileName()), 1);
}

// The pane's search for a symbol it lacks offers the CD: declined, nothing
// is copied; accepted, the symbol is imported, the pane filled again and the
// caret put on it.
TEST_F(CdDrivers, TheMasterPaneOffersTheCdSearchForASymbolItLacks) {
    // Taken from the CD itself, so the test does not depend on the symbols mkdemo happens to make
    // up.
    const std::string symbol = FirstCdSymbol();
    PaneHostStub host;
    CMasterList pane(host);
    pane.resize(300, 200);
    pane.Reload(0x0101, 1, 1);
    ASSERT_EQ(pane.Opened(), 1);
    ASSERT_EQ(pane.count(), 0);  // the home's master list is empty

    WhenModal({{"CCDSearchDlg", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }}});
    // Returns only after the search question has been answered. Declining it must leave the pane
    // without a current ticker and the home without a price file.
    pane.Locate(symbol.c_str(), 1, 1);
    EXPECT_EQ(pane.count(), 0);
    EXPECT_EQ(pane.GetCurrentTicker(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(home() + symbol + ".dta"));

    // Asking for the same symbol again brings the question back, so one refusal does not silence
    // it. This time three dialogs follow each other inside the one Locate() call.
    WhenModal(SearchAccepted());
    pane.Locate(symbol.c_str(), 1, 1);
    EXPECT_EQ(pane.count(), 1);
    ASSERT_NE(pane.GetCurrentTicker(), nullptr);
    EXPECT_EQ(std::string(pane.GetCurrentTicker()), symbol);
    EXPECT_TRUE(std::filesystem::exists(home() + symbol + ".dta"));
}

}  // namespace
