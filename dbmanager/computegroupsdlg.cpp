// The Compute Group/Sector Indices dialog and its run of the group
// computation. The mode and range radios carry their index as the id in
// their button groups, in the order the checks of OK read them.
#include "dbmanager/computegroupsdlg.h"

#include "dbmanager/listboxwindow.h"
#include "dbmanager/msgbox.h"
#include "market/calendar.h"
#include "market/tokens.h"
#include "series/beltro/compgroup.h"
#include "series/beltro/library.h"
#include "tasks/everylist.h"
#include "tasks/listquery.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <cstdio>
#include <new>
#include <vector>

namespace {

// The chosen names, ';' and the name for each, stay within this many characters.
constexpr size_t kChosenLength = 900;
constexpr size_t kListNameLength = 8;

QCheckBox* Check(const char* text, int controlId, bool on, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(ll::ControlName(controlId));
    box->setChecked(on);
    return box;
}

QListWidget* MultiSelectList(int controlId, QWidget* parent) {
    QListWidget* list = MakeListBox(controlId, true, parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QListWidgetItem* FindExact(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);  // without regard to case
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

CComputeGroupsDlg::CComputeGroupsDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CComputeGroupsDlg");
    setWindowTitle("Compute Group/Sector Indices");
    window_ = std::make_unique<ListBoxWindow>(this);

    modes_ = new QButtonGroup(this);
    QRadioButton* byList = GroupRadio("Compute List(s):", IDC_BY_LIST, modes_, 0, this);
    QRadioButton* byGroup = GroupRadio("Selected Group Symbol(s):", IDC_BY_GROUP, modes_, 1, this);
    lists_ = MultiSelectList(IDC_LISTS, this);
    groups_ = MultiSelectList(IDC_GROUPS, this);
    children_ = Check("Compute Child Symbols", IDC_CHILDREN, computeChildren_, this);
    parents_ = Check("Compute Parent Symbols", IDC_PARENTS, computeParents_, this);
    connect(modes_, &QButtonGroup::idToggled, this, [this](int mode, bool on) {
        if (on) SetMode(mode);
    });

    auto* range = new QGroupBox("&Range", this);
    range->setObjectName(ll::ControlName(IDC_RANGE));
    ranges_ = new QButtonGroup(this);
    const short today = GetDosDate();
    first_ = new CTOVDateEdit(this);
    last_ = new CTOVDateEdit(this);
    first_->SubclassEdit(IDC_FIRST_DATE, this);
    last_->SubclassEdit(IDC_LAST_DATE, this);
    for (CTOVDateEdit* edit : {first_, last_}) {
        edit->SetBDate(today);
        edit->installEventFilter(this);
    }
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(GroupRadio("Update From Last Date of Data", IDC_UPDATE, ranges_, 0, range), 0, 0, 1, 4);
    rangeLayout->addWidget(GroupRadio("Recompute All Dates", IDC_ALL_DATES, ranges_, 1, range), 1, 0, 1, 4);
    rangeLayout->addWidget(GroupRadio("Recompute Range of Dates", IDC_DATE_RANGE, ranges_, 2, range), 2, 0, 1, 4);
    rangeLayout->addWidget(new QLabel("First\nDate", range), 3, 0);
    rangeLayout->addWidget(first_, 3, 1);
    rangeLayout->addWidget(new QLabel("Last\nDate", range), 3, 2);
    rangeLayout->addWidget(last_, 3, 3);

    auto* layout = new QGridLayout(this);
    layout->addWidget(byList, 0, 0);
    layout->addWidget(lists_, 1, 0, 3, 1);
    layout->addWidget(byGroup, 0, 1);
    layout->addWidget(groups_, 1, 1);
    layout->addWidget(children_, 2, 1);
    layout->addWidget(parents_, 3, 1);
    layout->addWidget(range, 4, 0, 1, 2);
    layout->addLayout(DialogButtons(this), 0, 2, 5, 1);
    layout->setRowStretch(1, 1);
    resize(DialogUnits(233, 218));
}

CComputeGroupsDlg::~CComputeGroupsDlg() = default;

void CComputeGroupsDlg::SetSelectionText(const char* tickers) { selection_ = tickers ? tickers : ""; }

void CComputeGroupsDlg::SetCurrentListName(const char* name) {
    listName_ = std::string(name ? name : "").substr(0, kListNameLength);
}

bool CComputeGroupsDlg::OnInitDialog() {
    if (!LoadSymbolsForDialog(LOAD_GROUP_CLASSES, window_->handle(), IDC_GROUPS, LB_ADDSTRING)) return false;
    if (groups_->count() == 0) {
        RefuseEntry(nullptr, "No groups or sectors in your Master Ticker List!\nYou are unable to run this function.");
        return false;
    }
    ForEachList([this](const ListFile& list) {
        AddListBoxString(lists_, QString::fromLatin1(list.stem));
        return true;
    });
    if (lists_->count() == 0) {
        RefuseEntry(nullptr, "No Lists found! Groups/Sectors cannot be computed without Lists");
        return false;
    }
    Preselect();
    ranges_->button(0)->setChecked(true);
    return true;
}

// Selected tickers that are groups are selected in the group list, the
// first one at the top; when the selection holds none, the list on show is
// selected in the list of lists. Without a selection nothing is preselected.
void CComputeGroupsDlg::Preselect() {
    QListWidgetItem* top = nullptr;
    for (const std::string& token : ll::ListItems(selection_)) {
        QListWidgetItem* item = FindExact(groups_, QString::fromLatin1(token).trimmed());
        if (!item) continue;
        item->setSelected(true);
        if (!top) top = item;
    }
    if (top) {
        groups_->scrollToItem(top, QAbstractItemView::PositionAtTop);
    } else if (!selection_.empty() && !listName_.empty()) {
        if (QListWidgetItem* item = FindExact(lists_, QString::fromLatin1(listName_))) item->setSelected(true);
    }
    modes_->button(top ? 1 : 0)->setChecked(true);
    SetMode(top ? 1 : 0);
}

void CComputeGroupsDlg::SetMode(int mode) {
    lists_->setEnabled(mode == 0);
    groups_->setEnabled(mode == 1);
    children_->setEnabled(mode == 1);
    parents_->setEnabled(mode == 1);
}

bool CComputeGroupsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == first_ || watched == last_))
        ranges_->button(2)->setChecked(true);
    return CDialog::eventFilter(watched, event);
}

bool CComputeGroupsDlg::Validate() {
    const int range = ranges_->checkedId();
    const int mode = modes_->checkedId();
    QListWidget* active = mode == 0 ? lists_ : groups_;
    if (active->selectedItems().isEmpty()) {
        RefuseEntry(active,
                    mode == 0 ? "Error - No Lists are selected!" : "Error - No Groups or Sectors are selected!");
        return false;
    }
    std::string chosen;
    for (int row = 0; row < active->count(); ++row) {
        if (!active->item(row)->isSelected()) continue;
        const QByteArray name = active->item(row)->text().toLatin1();
        if (chosen.size() + static_cast<size_t>(name.size()) + 2 > kChosenLength) {
            RefuseEntry(active,
                        mode == 0 ? "Error - Too many lists to compute" : "Error - Too many symbols to compute");
            return false;
        }
        chosen += ';';
        chosen += name.constData();
    }
    if (range == 2) {
        const short first = first_->GetBDate(), last = last_->GetBDate();
        if (last < first) {
            RefuseEntry(last_, "Error - First Date is after Last Date!");
            return false;
        }
        const short today = GetDosDate();
        if (first > today) {
            first_->SetBDate(today);
            RefuseEntry(first_, "Error - Last Date is after Market Date");
            return false;
        }
        firstDate_ = first;
        lastDate_ = last;
    }
    mode_ = mode;
    range_ = range;
    chosen_ = chosen;
    computeChildren_ = children_->isChecked() ? 1 : 0;
    computeParents_ = parents_->isChecked() ? 1 : 0;
    return true;
}

int* CComputeGroupsDlg::CancelFlag() { return &Beltro::state.cancel; }

void CComputeGroupsDlg::ComputeSelected() {
    std::vector<std::string> work;
    for (const std::string& name : ll::ListItems(chosen_)) {
        if (mode_ == 0 && ListIsATaggedList(name.c_str())) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "List %s does not have a Group/Sector structure.\nThere is nothing to compute in this List.",
                          name.c_str());
            DorvanBeep(MB_ICONSTOP);
            DorvanMessageBox(text);
            continue;
        }
        work.push_back(name);
    }
    const CompGroup::CompMode mode = range_ == 1 ? CompGroup::Full : range_ == 2 ? CompGroup::Range : CompGroup::Update;
    std::unique_ptr<CompGroup> compute(new (std::nothrow) CompGroup(nullptr, mode, firstDate_, lastDate_));
    if (!compute) return;
    const int bits =
        CompGroup::Self | (computeChildren_ ? CompGroup::Children : 0) | (computeParents_ ? CompGroup::Parents : 0);
    for (const std::string& name : work) {
        if (mode_ == 1)
            compute->ComputeAGroupInAllLists(name.c_str(), bits);
        else
            compute->ComputeAList(name.c_str());
        if (Beltro::state.cancel) break;  // the computation leaves its flag set once the user confirmed
    }
}
