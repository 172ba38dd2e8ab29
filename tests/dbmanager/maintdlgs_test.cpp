// The maintenance task dialogs: the source pattern's checks for each of its
// dialogs (a table of cases), the start-date checks, and the non-trading
// delete's date check and count.
#include "dbmanager/maintdlgs.h"
#include "dbmanager/checkdatadlg.h"
#include "dbmanager/nontradingdlg.h"
#include "dbmanager/rstickersdlg.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "tasks/datachk.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/support/headless.h"
#include "ui/dateedit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace {

using lltest::HeadlessTexts;
using CD = CCheckDataDlg;
using CS = CChangeStatusDlg;
using CU = CClearUserCodesDlg;
using CCD = CChangeDatesDlg;
using RI = CSetRSIndicesDlg;

using lltest::Child;
using lltest::DialogTest;

// The tests drive the dialogs without a modal loop: OnInitDialog, show, set the controls, accept,
// then read result(). A dialog writes into the task record through the pointer it was given, so
// the record is declared first and outlives it. HeadlessTexts empties its store on reading, so
// each comparison sees only the messages since the last call.
class MaintenanceDialogs : public DialogTest {
protected:
    MaintenanceDialogs() {
        // A local object: the table is closed when the constructor ends, before a test adds stocks
        // to it.
        MasterList create(4, "master", "./");
        EXPECT_EQ(create.status, 0);
    }

    // A stock (data file and master record) whose last date is `last`.
    static void Stock(const char* symbol, short last) {
        // ASSERT_NE leaves only this helper, not the test that called it.
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_CREATE, ctStock));
        ASSERT_NE(t, nullptr);
        // Arithmetic on a short gives an int, hence the cast back to a day number.
        t->SetFirstData(static_cast<short>(last - 10));
        t->SetLastData(last);
        t->SetActiveStatus(1);
    }

    // The structure is initialised before the two texts are set, otherwise the defaults would
    // overwrite them.
    static TicTaskStruct Task(const char* symbols, const char* lists) {
        TicTaskStruct task;
        InitialzeTaskStructure(&task);
        task.symbols = symbols;
        task.lists = lists;
        return task;
    }
};

// Two dialogs share the source controls, and the table runs both through typed symbols, a list and
// all tickers. In the first row TOOLONGSYM is dropped from the edit without a message, while
// MISSING is refused by name and stays there to be corrected. The third row types "aaa" for the
// stock AAA: the lookup ignores case and the edit keeps what was typed.
TEST_F(MaintenanceDialogs, TheSourcePatternChecksWhatItWritesIntoTheRecord) {
    Stock("AAA", GetDosDate());
    { UserList list("L1", 4, GetProjectPath()); }
    struct Case {
        const char* dialog;        // which dialog of the pattern
        int source;                // radio id to turn on
        const char* symbols;       // typed into the edit
        bool classesOff;           // untick every class box
        const char* message;       // the refusal, or null when OK passes
        const char* symbolsAfter;  // the edit afterwards
        int mode;
        uint32_t classes;
    } cases[] = {
        {"status", CS::IDC_TICKERS, "AAA;TOOLONGSYM;MISSING", false, "Error - MISSING Not Found!", "AAA;MISSING", 0, 0},
        {"status", CS::IDC_TICKERS, "", false, "Error - No Symbols Selected!", "", 0, 0},
        {"status", CS::IDC_TICKERS, "aaa", false, nullptr, "aaa", 0, 0},
        {"status", CS::IDC_ALL_TICKERS, "", true, "Error - No symbol type chosen!", "", 2, 0},
        {"status", CS::IDC_ALL_TICKERS, "", false, nullptr, "", 2, 0x1D00001F},
        {"status", CS::IDC_LIST_TICKERS, "", false, nullptr, "", 1, 0x1D00001F},
        {"codes", CU::IDC_TICKERS, "", false, "Error - No Valid Symbols Entered!", "", 0, 0},
        {"codes", CU::IDC_ALL_TICKERS, "", false, nullptr, "", 2, 0x1D00001B},
        {"codes", CU::IDC_ALL_TICKERS, "", true, "Error - No symbol type chosen!", "", 2, 0},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that a mode or filter from the previous row cannot make
        // this one pass.
        TicTaskStruct task = Task("", "L1");
        std::unique_ptr<CTaskSourceDlg> dialog;
        if (std::string(c.dialog) == "status")
            dialog = std::make_unique<CChangeStatusDlg>(&task, nullptr);
        else
            dialog = std::make_unique<CClearUserCodesDlg>(&task, nullptr);
        dialog->OnInitDialog();
        dialog->show();
        // The radio is set after OnInitDialog, which would otherwise put the opening choice back.
        Child<QAbstractButton>(dialog.get(), c.source)->setChecked(true);
        // The two dialogs number their symbol edit differently, so the id has to follow the
        // dialog.
        const int symbols = c.dialog == std::string("status") ? int(CS::IDC_SYMBOLS) : int(CU::IDC_SYMBOLS);
        auto* edit = dialog->findChild<QLineEdit*>(ll::ControlName(symbols));
        edit->setText(c.symbols);
        if (c.classesOff)
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) box->setChecked(false);
        dialog->accept();
        const std::vector<std::string> shown = HeadlessTexts();
        const std::string what = std::string(c.dialog) + " " + c.symbols;
        EXPECT_EQ(shown, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << what;
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.message == nullptr) << what;
        EXPECT_EQ(edit->text().toStdString(), c.symbolsAfter) << what;
        // Compared after a refusal too: unticked classes still leave mode 2, and a missing symbol
        // leaves mode 0.
        EXPECT_EQ(task.mode, c.mode) << what;
        // The filter matters only when tickers are picked by list or as a whole; typed symbols are
        // taken as they are. The opening masks of the two dialogs, 0x1D00001F and 0x1D00001B,
        // differ in the single bit 0x04.
        if (c.mode != 0 && !c.message) {
            EXPECT_EQ(task.classFilter, c.classes) << what;
        }
        // The list handed in at opening is still the chosen one, because nothing in the row
        // changes the selection.
        if (c.mode == 1) {
            EXPECT_EQ(task.lists, "L1") << what;
        }
    }
}

// Both dialogs get a symbol and a list, which could suggest another source, and still have to open
// on all tickers.
TEST_F(MaintenanceDialogs, TheDialogsOpenOnTheirSourceRadioWhateverTakesTheFocus) {
    TicTaskStruct task = Task("AAA", "L1");
    { UserList list("L1", 4, GetProjectPath()); }
    CChangeStatusDlg status(&task, nullptr);
    CheckStruct check{};
    CCheckDataDlg data(&check, &task, 0, nullptr);
    const std::pair<QDialog*, int> dialogs[] = {{&status, CS::IDC_ALL_TICKERS}, {&data, CD::IDC_ALL_TICKERS}};
    status.OnInitDialog();
    data.OnInitDialog();
    for (const auto& [dialog, all] : dialogs) {
        dialog->show();
        dialog->activateWindow();
        // Activation and focus changes arrive as events. Checking before they have run would miss
        // a control that switches the radio when it receives the focus.
        QTest::qWait(20);
        EXPECT_TRUE(lltest::IsChecked(dialog, all)) << dialog->objectName().toStdString();
    }
}

// The first OK corrects the date and refuses; the second finds the corrected date and goes on to
// the confirmation.
TEST_F(MaintenanceDialogs, AStartDateBeforeTheEarliestIsMovedAndRefusedOnce) {
    Stock("AAA", GetDosDate());
    TicTaskStruct task = Task("AAA", "");
    std::string remembered;
    CChangeDatesDlg dialog(&task, &remembered, nullptr);
    // The constructor fills an empty remembered date with the day 24 months back. The string
    // belongs to the caller and has to outlive the dialog.
    EXPECT_EQ(remembered, bdate2str(DateNMonthsBack(GetDosDate(), 24)));
    dialog.OnInitDialog();
    dialog.show();
    EXPECT_TRUE(lltest::IsChecked(&dialog, CCD::IDC_TICKERS));  // symbols given: "Tickers:"
    auto* date = lltest::EditChild<CTOVDateEdit>(&dialog, CCD::IDC_START_DATE);
    // One day before the limit of 01/01/70, the nearest date that has to be refused.
    date->SetBDate(str2bdate("12/31/69"));
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"Error - New Start Date must be greater than or equal to 01/01/70!"});
    // The edit already shows the limit, so OK can be pressed again without typing.
    EXPECT_EQ(date->text().toStdString(), "01/01/70");
    // The answer has to be scripted before accept, which asks its question before it returns.
    ScriptMessageBoxAnswers({IDYES});
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Are you sure you wish to change your start dates?"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.StartDate(), str2bdate("01/01/70"));
    // The accepted date is written back as text, ready for the next opening.
    EXPECT_EQ(remembered, "01/01/70");
}

// A date later than five days back is moved there and refused once. With day numbers, today - 3
// becomes today - 5, and that value passes on the second OK.
TEST_F(MaintenanceDialogs, NonTradingDatesAreFiveBusinessDaysBackAtTheLatest) {
    CDeleteNonTradingDlg dialog(nullptr);
    dialog.OnInitDialog();
    dialog.show();
    auto* date = lltest::EditChild<CTOVDateEdit>(&dialog, CDeleteNonTradingDlg::IDC_DATE);
    const short today = GetDosDate();
    date->SetBDate(static_cast<short>(today - 3));
    dialog.accept();
    const std::string earliest = bdate2str(static_cast<short>(today - 5));
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"The earliest date you may choose is " + earliest + " (5 days)!"});
    EXPECT_EQ(date->text().toStdString(), earliest);
    ScriptMessageBoxAnswers({IDYES});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Date(), today - 5);
    // Nothing in this test touches that choice, so 1 is the value the dialog opens with.
    EXPECT_EQ(dialog.RemoveFromLists(), 1);
}

// The function returns 1 only when some but not all stocks qualify and the user agrees; in the
// other cases tried here it shows a message or takes a No, and returns 0.
TEST_F(MaintenanceDialogs, TheNonTradingCountTellsOrAsks) {
    const short today = GetDosDate(), cutoff = static_cast<short>(today - 20);
    EXPECT_EQ(CountNonTradingStocks(cutoff), 0);
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"No stocks were found in your database."});
    char name[8];
    for (int i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "S%d", i);
        // The last dates are cutoff, cutoff - 1 and cutoff - 2 for S0 to S2, and today for the
        // other seven. The count of 3 shows that a stock whose last date equals the cutoff is
        // included.
        Stock(name, i < 3 ? static_cast<short>(cutoff - i) : today);
    }
    ScriptMessageBoxAnswers({IDYES});
    EXPECT_EQ(CountNonTradingStocks(cutoff), 1);
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"3 out of a total of 10 stocks will be deleted.\nDo you wish to continue?"});
    ScriptMessageBoxAnswers({IDNO});
    EXPECT_EQ(CountNonTradingStocks(cutoff), 0);
    // Discards the repeated question, so the next comparison sees only its own message.
    HeadlessTexts();
    const std::string since = bdate2str(static_cast<short>(cutoff - 5));
    // The oldest stock ends at cutoff - 2, later than cutoff - 5, so none qualifies and no
    // question is asked.
    EXPECT_EQ(CountNonTradingStocks(static_cast<short>(cutoff - 5)), 0);
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"All your stocks have been updated since " + since + "!\nNo Stocks to delete."});
    // With today as the cutoff all ten stocks qualify. That is taken as a database that has not
    // been updated, and the delete is refused instead of offered.
    EXPECT_EQ(CountNonTradingStocks(today), 0);
    EXPECT_EQ(HeadlessTexts(),
              std::vector<std::string>{"All your stocks have NOT been updated since " + std::string(bdate2str(today)) +
                                       "!\nUpdate your database and then rerun this function."});
}

}  // namespace

namespace {

// Adds nothing to the fixture; the separate name gives the check dialog its own test suite.
class CheckDataDialog : public MaintenanceDialogs {};

// The variance price is left at its opening value in each row. With ">" that value passes, while
// ">=" and "=" are refused because they need a price above zero.
TEST_F(CheckDataDialog, OpensWithTheDefaultTestsAndChecksTheVarianceAndTypes) {
    Stock("AAA", GetDosDate());
    struct Case {
        const char* op;   // the operator combo's text
        bool groupsOnly;  // only "Groups/Sectors" ticked
        bool noTests;     // every test and repair unticked
        const char* message;
        uint32_t classes;
        char letter;
    } cases[] = {
        {">", false, false, nullptr, 0x1000001B, 'R'},
        {">=", false, false, "Error - You must have a variance price greater than zero!", 0, 'G'},
        {"=", false, false, "Error - You must have a variance price greater than zero!", 0, 'Q'},
        {">", true, false, nullptr, 0x0F000000, 'R'},
        {">", false, true, "Error - You Must Choose a Task!", 0, 0},
    };
    for (const Case& c : cases) {
        TicTaskStruct task = Task("AAA", "");
        CheckStruct check{};
        CCheckDataDlg dialog(&check, &task, 0, nullptr);
        dialog.OnInitDialog();
        dialog.show();
        EXPECT_TRUE(lltest::IsChecked(&dialog, CD::IDC_ALL_TICKERS));
        EXPECT_TRUE(lltest::IsChecked(&dialog, CD::IDC_ALL_DATES));
        // Read before the row changes it, so this is the operator a new dialog opens with.
        EXPECT_EQ(Child<QComboBox>(&dialog, CD::IDC_OPERATOR)->currentText().toStdString(), ">");
        Child<QComboBox>(&dialog, CD::IDC_OPERATOR)->setCurrentText(c.op);
        // Unticks the other types as well. The filter then goes from the default 0x1000001B to
        // 0x0F000000.
        if (c.groupsOnly)
            for (int id : {CD::IDC_STOCKS, CD::IDC_INDEXES, CD::IDC_WARRANTS, CD::IDC_MUTUAL_FUNDS, CD::IDC_FUTURES,
                           CD::IDC_GROUPS})
                Child<QCheckBox>(&dialog, id)->setChecked(id == CD::IDC_GROUPS);
        // All ten boxes have to be off: a single test or repair left on would count as a task.
        if (c.noTests)
            for (int id : {CD::IDC_CHECK_OHLC, CD::IDC_FIX_OPEN, CD::IDC_CHECK_NO_PRICES, CD::IDC_FIX_ZERO_PRICES,
                           CD::IDC_CHECK_VARIANCE, CD::IDC_CHECK_ZERO_VOLUME, CD::IDC_CHECK_START_DATES,
                           CD::IDC_FIX_START_DATE, CD::IDC_FIX_NEGATIVE, CD::IDC_FIX_END_DATE})
                Child<QCheckBox>(&dialog, id)->setChecked(false);
        dialog.accept();
        EXPECT_EQ(HeadlessTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.op;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message == nullptr) << c.op;
        // A refused row ends here; the record is compared after a successful OK.
        if (c.message) continue;
        EXPECT_EQ(task.mode, 2);
        EXPECT_EQ(task.classFilter, c.classes);
        EXPECT_EQ(check.varianceOp, c.letter);
        EXPECT_EQ(check.variancePercent, 25);
        // The flags are 0 or 1, so a sum of 5 means that all five tests are on at opening. The sum
        // of 0 below means that none of the five repairs is, so data is changed only after the
        // user asks for it.
        EXPECT_EQ(
            check.checkRanges + check.reportMissing + check.checkVariance + check.checkVolume + check.checkFirstDate,
            5);
        EXPECT_EQ(check.fixOpens + check.fixFirstDate + check.fixZeroFields + check.checkNegative + check.checkEndDate,
                  0);
    }
}

// The third constructor argument is 1 here and 0 in the other tests; with 1 the dialog opens on
// the typed tickers.
TEST_F(CheckDataDialog, TheSingleTickerFormChecksTheTypedSymbolsAndTheRange) {
    Stock("AAA", GetDosDate());
    TicTaskStruct task = Task("AAA;TOOLONGSYM;NOPE", "");
    CheckStruct check{};
    CCheckDataDlg dialog(&check, &task, 1, nullptr);
    dialog.OnInitDialog();
    dialog.show();
    EXPECT_TRUE(lltest::IsChecked(&dialog, CD::IDC_TICKERS));
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - NOPE Not Found!"});
    // The overlong name is gone from the edit, and the unknown one stays so the user can see what
    // was refused.
    EXPECT_EQ(Child<QLineEdit>(&dialog, CD::IDC_SYMBOLS)->text().toStdString(), "AAA;NOPE");
    Child<QLineEdit>(&dialog, CD::IDC_SYMBOLS)->setText("AAA");
    Child<QAbstractButton>(&dialog, CD::IDC_DATE_RANGE)->setChecked(true);
    // Three days past today, beyond the last date a range may have.
    lltest::EditChild<CTOVDateEdit>(&dialog, CD::IDC_LAST_DATE)->SetBDate(static_cast<short>(GetDosDate() + 3));
    dialog.accept();
    EXPECT_EQ(HeadlessTexts(), std::vector<std::string>{"Error - Last Date is Greater Than Market Date"});
    // The refusal also pulls the date back to today, so the next OK passes without further input.
    EXPECT_EQ(lltest::EditChild<CTOVDateEdit>(&dialog, CD::IDC_LAST_DATE)->GetBDate(), GetDosDate());
    dialog.accept();
    EXPECT_TRUE(HeadlessTexts().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Mode 0 stands for typed symbols, so the record carries the text of the edit and not a list.
    EXPECT_EQ(task.mode, 0);
    EXPECT_EQ(task.symbols, "AAA");
    EXPECT_EQ(check.useRange, 1);
    EXPECT_EQ(check.rangeEnd, GetDosDate());
}

}  // namespace

namespace {

// Kind 3 is the one task in this table that passes without a list. For it the record's list text
// is emptied, while a refused row leaves the original "L1" untouched.
TEST_F(MaintenanceDialogs, SetRSTickersNeedsATaskAndAListExceptForClearingOnly) {
    // The list object lives for one turn of the loop, so each file is created and closed before
    // the dialog reads the lists.
    for (const char* stem : {"L1", "L2"}) UserList list(stem, 4, GetProjectPath());
    struct Case {
        int kind;       // radio index, -1 for none
        bool unselect;  // take the shown list's selection away
        const char* message;
        const char* lists;
    } cases[] = {
        {-1, false, "Error - No Task was chosen!", "L1"},
        {0, true, "Error - No List was selected!", "L1"},
        {3, true, nullptr, ""},
        {1, false, nullptr, "L1;"},
    };
    for (const Case& c : cases) {
        TicTaskStruct task = Task("", "L1");
        CSetRSTickersDlg dialog(&task, nullptr);
        dialog.OnInitDialog();
        dialog.show();
        // The task radios have consecutive ids, so the kind is the offset from the first one; -1
        // leaves all of them off.
        if (c.kind >= 0) Child<QAbstractButton>(&dialog, CSetRSTickersDlg::IDC_FIRST_KIND + c.kind)->setChecked(true);
        if (c.unselect) Child<QListWidget>(&dialog, CSetRSTickersDlg::IDC_LISTS)->clearSelection();
        dialog.accept();
        EXPECT_EQ(HeadlessTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.kind;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message == nullptr) << c.kind;
        // An accepted selection is written with a separator after each name. That is why "L1"
        // turns into "L1;" although the same list is chosen.
        EXPECT_EQ(task.lists, c.lists) << c.kind;
        if (!c.message) {
            EXPECT_EQ(dialog.Kind(), c.kind);
        }
    }
}

}  // namespace

namespace {

// The rows follow the order of the checks: an index must be given, it must exist, a task must be
// chosen, and then a list unless the kind is 3. The row with "oex" and no task gets the task
// message, so the index was accepted in lower case.
TEST_F(MaintenanceDialogs, SetRSIndicesChecksTheIndexTheTaskAndTheLists) {
    // Two indices, so the opening choice means something: an empty proposal opens on SPX, and a
    // proposed OEX opens on OEX.
    for (const char* index : {"OEX", "SPX"}) {
        std::unique_ptr<Ticker> t(GetTicker(index, TICKER_CREATE, ctIndex));
        t->SetActiveStatus(1);
    }
    { UserList list("L1", 4, GetProjectPath()); }
    struct Case {
        const char* proposed;
        const char* selectedFirst;  // the combo's text at opening
        const char* typed;          // typed over it (null: kept)
        int kind;                   // -1 none
        int source;                 // radio id
        bool unselect;
        const char* message;
        const char* lists;
    } cases[] = {
        {"", "SPX", nullptr, 0, RI::IDC_ALL_TICKERS, false, nullptr, "L1"},
        {"OEX", "OEX", "", 0, RI::IDC_ALL_TICKERS, false, "Error - No Relative Strength Index Selected!", "L1"},
        {"", "SPX", "nope", 0, RI::IDC_ALL_TICKERS, false, "Error - Ticker For Relative Strength Not Found!", "L1"},
        {"", "SPX", "oex", -1, RI::IDC_ALL_TICKERS, false, "Error - No Task Was Chosen!", "L1"},
        {"", "SPX", nullptr, 0, RI::IDC_LIST_TICKERS, true, "Error - No List was selected!", ""},
        {"", "SPX", nullptr, 3, RI::IDC_LIST_TICKERS, true, nullptr, ""},
        {"", "SPX", nullptr, 1, RI::IDC_LIST_TICKERS, false, nullptr, "L1;"},
    };
    for (const Case& c : cases) {
        TicTaskStruct task = Task("", "L1");
        CSetRSIndicesDlg dialog(&task, c.proposed, nullptr);
        dialog.OnInitDialog();
        dialog.show();
        auto* index = Child<QComboBox>(&dialog, RI::IDC_INDEX);
        EXPECT_EQ(index->currentText().toStdString(), c.selectedFirst);
        // Null keeps the opening text, while an empty string clears it. The second row relies on
        // that difference.
        if (c.typed) index->setCurrentText(c.typed);
        if (c.kind >= 0) Child<QAbstractButton>(&dialog, RI::IDC_FIRST_KIND + c.kind)->setChecked(true);
        Child<QAbstractButton>(&dialog, c.source)->setChecked(true);
        // Comes after the source radio is set, so the list is empty of selections at the moment OK
        // is pressed.
        if (c.unselect) Child<QListWidget>(&dialog, RI::IDC_LIST)->clearSelection();
        dialog.accept();
        const std::string what = std::to_string(c.kind) + " " + (c.typed ? c.typed : "-");
        EXPECT_EQ(HeadlessTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << what;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.message == nullptr) << what;
        if (c.message) continue;
        EXPECT_EQ(dialog.Kind(), c.kind);
        // With all tickers as the source the list text plays no part, so it is compared only when
        // the list radio was on.
        if (c.source == RI::IDC_LIST_TICKERS) {
            EXPECT_EQ(task.lists, c.lists);
        }
        // Only this flag is looked at. It has to be set for each accepted row, whichever source
        // was chosen, and other bits may vary.
        EXPECT_EQ(task.classFilter & TASK_PORTFGROUP, static_cast<uint32_t>(TASK_PORTFGROUP));
    }
}

}  // namespace
