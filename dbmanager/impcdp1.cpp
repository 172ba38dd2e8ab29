// Wizard pages 1 and 2: how tickers are chosen, the CD, and in the advanced
// mode where the candidates come from and which classes qualify.
#include "dbmanager/impcdpages.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/base/fixedtext.h"
#include "tasks/everylist.h"
#include "tasks/taskstruct.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Builds the first two wizard pages and moves their choices between the widgets and the sheet's
// shared task and options. Both pages load their widgets in OnSetActive and write them back when
// the user goes on, so those two structs carry the choices to the other pages. Page 1 can finish
// at once with typed symbols or a description; its third mode leads to page 2, which picks the
// candidates and the ticker classes. A store step that returns false has already told the user
// why. The enumerators serve as button ids in modes_.
enum { kSymbol = 0, kDescription = 1, kAdvanced = 2 };

}  // namespace

CImpCDp1::CImpCDp1(CImpCDSheet* sheet) : CImpCDPage(sheet, "Import Tickers from the Data CD") {
    setObjectName("CImpCDp1");
    group_ = new QGroupBox("Import Task", this);
    group_->setObjectName(ll::ControlName(IDC_TASK));
    modes_ = new QButtonGroup(this);
    auto* grid = new QGridLayout(group_);
    grid->addWidget(GroupRadio("by Ticker &Symbol:", IDC_BY_SYMBOL, modes_, kSymbol, group_), 0, 0);
    symbols_ = new QLineEdit(group_);
    symbols_->setObjectName(ll::ControlName(IDC_SYMBOLS));
    symbols_->setMaxLength(900);
    SetUpperCase(symbols_);
    grid->addWidget(symbols_, 0, 1);
    grid->addWidget(GroupRadio("by Ticker &Description:", IDC_BY_DESCRIPTION, modes_, kDescription, group_), 1, 0);
    description_ = new QLineEdit(group_);
    description_->setObjectName(ll::ControlName(IDC_DESCRIPTION));
    description_->setMaxLength(35);
    grid->addWidget(description_, 1, 1);
    grid->addWidget(GroupRadio("&Advanced", IDC_ADVANCED, modes_, kAdvanced, group_), 2, 0);
    driveLabel_ = new QLabel("CD Drive:", this);
    driveLabel_->setObjectName(ll::ControlName(IDC_DRIVE_LABEL));
    drives_ = new QComboBox(this);
    drives_->setObjectName(ll::ControlName(IDC_DRIVE));
    drives_->setEditable(true);  // any folder may be typed
    remove_ = new QCheckBox("Remove Symbols from all Lists", this);
    remove_->setObjectName(ll::ControlName(IDC_REMOVE));
    auto* layout = new QGridLayout(this);
    layout->addWidget(group_, 0, 0, 1, 2);
    layout->addWidget(driveLabel_, 1, 0);
    layout->addWidget(drives_, 1, 1);
    layout->addWidget(remove_, 2, 0, 1, 2);
    // idClicked is emitted for user clicks, not for setChecked, so OnSetActive has to call Refresh
    // itself.
    connect(modes_, &QButtonGroup::idClicked, this, [this] { Refresh(); });
}

// Sheet mode 0 imports. Any other mode turns this into a delete page: the drive choice is hidden
// and the check box for the lists is shown in its place.
void CImpCDp1::OnInitDialog() {
    symbols_->setText(QString::fromLatin1(sheet_->symbols().c_str()));
    const CdDriveChoice choice = ChooseCdDrives(ReadMountTable());
    for (const std::string& drive : choice.drives) drives_->addItem(QString::fromStdString(drive));
    drives_->setCurrentIndex(choice.selected);
    const bool deleting = sheet_->mode() != 0;
    if (deleting) {
        SetTitle("Advanced Ticker Delete");
        group_->setTitle("Delete Task");
    }
    driveLabel_->setVisible(!deleting);
    drives_->setVisible(!deleting);
    remove_->setVisible(deleting);
}

// Derives the mode from the flags Store wrote. takeAll is tested first and wins over the
// description flag; with neither set the page shows Advanced. The symbols are reloaded only under
// takeAll, so otherwise the text from OnInitDialog or the user stays.
void CImpCDp1::OnSetActive() {
    const CDImportStruct& o = *sheet_->options;
    if (o.takeAll) {
        symbols_->setText(QString::fromLatin1(sheet_->task->symbols.c_str()));
        modes_->button(kSymbol)->setChecked(true);
    } else if (o.descriptionFilterOn) {
        description_->setText(QString::fromLatin1(o.descriptionText));
        modes_->button(kDescription)->setChecked(true);
    } else {
        modes_->button(kAdvanced)->setChecked(true);
    }
    remove_->setChecked(o.removeFromLists != 0);
    Refresh();
}

void CImpCDp1::Refresh() {
    const int mode = modes_->checkedId();
    // Symbols and descriptions need no further page, so they offer Finish; Advanced offers Next.
    // Both buttons end in Store.
    sheet_->SetWizardButtons(mode == kAdvanced ? PSWIZB_NEXT : PSWIZB_FINISH);
    symbols_->setEnabled(mode == kSymbol);
    description_->setEnabled(mode == kDescription);
}

bool CImpCDp1::Fail(QWidget* focus, const char* text) {
    RefuseEntry(focus, text);
    return false;
}

// Writes the page into the task and options and returns whether the wizard may go on. Typed
// symbols give task mode 0 and a description gives 2. Advanced leaves the task mode to page 2,
// which sets 1 for a list or 2 for all symbols.
bool CImpCDp1::Store() {
    TicTaskStruct& task = *sheet_->task;
    CDImportStruct& o = *sheet_->options;
    // Must come before the assignments below, since it is handed both structs and could overwrite
    // choices stored earlier.
    SetImportDefaults(&task, &o);
    ll::CopyText(o.cdPath, drives_->currentText().toLocal8Bit().constData());
    o.removeFromLists = remove_->isChecked() ? 1 : 0;
    switch (modes_->checkedId()) {
    case kAdvanced:
        o.screenOn = 1;
        return true;
    case kDescription:
        o.descriptionFilterOn = 1;
        task.mode = 2;
        ll::CopyText(o.descriptionText, description_->text().toLatin1().constData());
        // Tests the stored copy rather than the widget, so what counts is the text after
        // conversion and copying.
        if (!o.descriptionText[0]) return Fail(description_, "You must enter a description!");
        // The description path ends here without visiting page 2, so all five ticker classes are
        // added on its behalf.
        task.classFilter |= TASK_STOCK | TASK_INDEX | TASK_WARRANT | TASK_MUTUALFUND | TASK_FUTURES;
        return true;
    default:
        break;
    }
    o.takeAll = 1;
    task.mode = 0;
    std::string text = symbols_->text().toLatin1().constData();
    text.push_back('\0');
    _tovtokcheck(text.data(), 8);
    // Assigning from c_str() takes the text up to the first NUL, so a list shortened in place by
    // the token check is not followed by leftovers from the longer buffer.
    task.symbols = text.c_str();
    // Puts the checked list back in the field before refusing, so the user corrects the text that
    // was actually tested.
    auto refuse = [&](const std::string& message) {
        symbols_->setText(QString::fromLatin1(task.symbols.c_str()));
        return Fail(symbols_, message.c_str());
    };
    if (task.symbols.empty()) return refuse("Error - No Symbols Selected!");
    // Only an import refuses symbols that already exist; a delete is expected to name existing
    // ones. The first match stops the loop, so one symbol is reported at a time.
    if (sheet_->mode() == 0)
        for (const std::string& symbol : ll::ListItems(task.symbols)) {
            std::unique_ptr<Ticker> found;
            {
                // A failed lookup is the good case here. The inner block limits the quiet state to
                // the lookup, so it has ended before a refusal is shown.
                QuietErrors quiet;
                found.reset(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
            }
            if (found) return refuse(" " + symbol + " already exists!");
        }
    return true;
}

CImpCDp2::CImpCDp2(CImpCDSheet* sheet) : CImpCDPage(sheet, "Choose Tickers to Import") {
    setObjectName("CImpCDp2");
    source_ = new QButtonGroup(this);
    all_ = GroupRadio("All symbols on CD but which are not in Master Ticker List", IDC_ALL, source_, 0, this);
    lists_ = new QComboBox(this);
    lists_->setObjectName(ll::ControlName(IDC_LIST));
    lists_->setEditable(true);
    and_ = new QLabel("and on the", this);
    and_->setObjectName(ll::ControlName(IDC_AND));
    onCd_ = new QLabel("CD but not in the Master Ticker List", this);
    onCd_->setObjectName(ll::ControlName(IDC_ON_CD));
    auto* layout = new QGridLayout(this);
    layout->addWidget(all_, 0, 0, 1, 3);
    layout->addWidget(GroupRadio("All symbols in List", IDC_IN_LIST, source_, 1, this), 1, 0);
    layout->addWidget(lists_, 1, 1);
    layout->addWidget(and_, 1, 2);
    layout->addWidget(onCd_, 2, 0, 1, 3);
    int row = 3;
    // The first row spells out std::tuple, which fixes the element type for the plain braces after
    // it. A further class needs just a row here, because loading and storing both walk classes_.
    for (auto [text, id, bit] : {std::tuple{"Stocks", int{IDC_STOCKS}, uint32_t{TASK_STOCK}},
                                 {"Indexes", int{IDC_INDEXES}, uint32_t{TASK_INDEX}},
                                 {"Warrants", int{IDC_WARRANTS}, uint32_t{TASK_WARRANT}},
                                 {"Mutual Funds", int{IDC_FUNDS}, uint32_t{TASK_MUTUALFUND}},
                                 {"Futures", int{IDC_FUTURES}, uint32_t{TASK_FUTURES}}}) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(ll::ControlName(id));
        layout->addWidget(box, row++, 0);
        classes_.emplace_back(box, bit);
    }
    connect(source_, &QButtonGroup::idClicked, this, [this](int id) { lists_->setEnabled(id == 1); });
}

void CImpCDp2::OnInitDialog() {
    ForEachList([&](const ListFile& file) {
        lists_->addItem(QString::fromLatin1(file.stem.c_str()));
        return true;
    });
    if (lists_->count()) lists_->setCurrentIndex(0);
    if (sheet_->mode()) {
        SetTitle("Choose Symbols to Delete");
        all_->setText("All symbols in Master Ticker List");
        and_->hide();
        onCd_->hide();
    }
}

// Any task mode other than 1 selects the "all symbols" button. The list box is editable, so a
// stored name that is not among its entries is still shown.
void CImpCDp2::OnSetActive() {
    sheet_->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const TicTaskStruct& task = *sheet_->task;
    source_->button(task.mode == 1 ? 1 : 0)->setChecked(true);
    lists_->setEnabled(task.mode == 1);
    if (!task.lists.empty()) lists_->setCurrentText(QString::fromLatin1(task.lists.c_str()));
    for (auto& [box, bit] : classes_) box->setChecked((task.classFilter & bit) != 0);
}

bool CImpCDp2::OnWizardNext() {
    TicTaskStruct& task = *sheet_->task;
    if (source_->checkedId() == 1) {
        task.mode = 1;
        // List names are cut to eight characters: "PORTFOLIO1" is stored as "PORTFOLI".
        task.lists = lists_->currentText().left(8).toLatin1().constData();
        if (task.lists.empty()) {
            RefuseEntry(lists_, "You must enter a List!");
            return false;
        }
    } else {
        task.mode = 2;
    }
    // Rebuilt from zero, so clearing a box really removes its class. With Stocks and Futures
    // checked the result is TASK_STOCK | TASK_FUTURES; with no box checked it stays 0 and is
    // refused below.
    task.classFilter = 0;
    for (auto& [box, bit] : classes_)
        if (box->isChecked()) task.classFilter |= bit;
    if (!task.classFilter) {
        RefuseEntry(classes_.front().first, "Error - You must choose a Ticker Type!");
        return false;
    }
    return true;
}
