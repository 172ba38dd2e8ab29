// The source pattern's controls, opening and checks of OK.
#include "dbmanager/tasksourcedlg.h"

#include "dbmanager/listboxwindow.h"
#include "dbmanager/typedsymbols.h"
#include "market/ticker.h"
#include "tasks/everylist.h"
#include "tasks/taskstruct.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <cstdio>

namespace {

constexpr int kSymbolsLength = 900;
constexpr int kSymbolMax = 8;  // a list name

// A check box's label and the class filter bits it stands for; one box may carry several bits, as
// "Groups/Sectors" does.
struct ClassBox {
    const char* text;
    uint32_t bits;
};
// Rows must follow the order of SourceClass, because one index selects the row here, the id in the
// form and the box in classes_. A row left out at the end would become a null label with no bits.
const ClassBox kClasses[kSrcClassCount] = {
    {"Stocks", TASK_STOCK},
    {"Indices", TASK_INDEX},
    {"Mutual Funds", TASK_MUTUALFUND},
    {"Futures", TASK_FUTURES},
    {"Warrants", TASK_WARRANT},
    {"Groups/Sectors", TASK_GROUP | TASK_SECTOR},
    {"Mutual Fund Groups", TASK_MFUNDGROUP},
    {"PortFolio Groups", TASK_PORTFGROUP},
    {"Markets", TASK_MARKET},
};

// The format comes from the dialog's form and must hold exactly one "%s". Results beyond 299
// characters are cut.
std::string Format(const char* format, const std::string& symbol) {
    char text[300];
    std::snprintf(text, sizeof text, format, symbol.c_str());
    return text;
}

}  // namespace

// The form is kept by reference and the task by pointer, so both must outlive the dialog. Exactly
// one of listBox_ and lists_ is created; the other stays null, and later code tests listBox_ to
// tell the two cases apart.
CTaskSourceDlg::CTaskSourceDlg(const SourceDialogForm& form, TicTaskStruct* task, QWidget* parent)
    : CDialog(parent), form_(form), task_(task) {
    setObjectName(form.objectName);
    setWindowTitle(form.caption);
    auto* source = new QGroupBox("&Source", this);
    sources_ = new QButtonGroup(this);
    QWidget* listControl;
    if (form.listBox) {
        listBox_ = MakeListBox(form.comboId, true, source);
        listBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        listControl = listBox_;
    } else {
        lists_ = new QComboBox(source);
        lists_->setObjectName(QString::number(form.comboId));
        listControl = lists_;
    }
    symbols_ = new QLineEdit(source);
    symbols_->setObjectName(QString::number(form.editId));
    symbols_->setMaxLength(kSymbolsLength);
    auto* sourceLayout = new QGridLayout(source);
    const int radioIds[] = {form.allId, form.listId, form.tickersId};
    const char* radioTexts[] = {"All Tickers", "All Tickers in List:", "Tickers:"};
    for (int i = 0; i < 3; ++i) {
        sourceLayout->addWidget(GroupRadio(radioTexts[i], radioIds[i], sources_, i, source), i, 0);
    }
    sourceLayout->addWidget(listControl, 1, 1);
    sourceLayout->addWidget(symbols_, 2, 1);
    if (form.focusPicksSource) {
        listControl->installEventFilter(this);
        symbols_->installEventFilter(this);
    }

    auto* types = new QGroupBox("&Ticker Types", this);
    auto* typeLayout = new QGridLayout(types);
    int row = 0;
    for (int i = 0; i < kSrcClassCount; ++i) {
        // A class without an id leaves its entry in classes_ null. The grid place is counted by
        // row, not i, so no gap appears: with Indices absent, Mutual Funds has i = 2 but row = 1
        // and lands in the first line, second column.
        if (!form.classIds[i]) continue;
        classes_[i] = new QCheckBox(kClasses[i].text, types);
        classes_[i]->setObjectName(QString::number(form.classIds[i]));
        typeLayout->addWidget(classes_[i], row / 2, row % 2);
        ++row;
    }

    // Filled by the derived dialog through extras(); it sits in the main layout even when it stays
    // empty.
    extras_ = new QGridLayout;
    auto* layout = new QGridLayout(this);
    layout->addWidget(source, 0, 0);
    layout->addWidget(types, 1, 0);
    layout->addLayout(extras_, 2, 0);
    layout->addLayout(DialogButtons(this), 0, 1, 3, 1);
    resize(DialogUnits(form.width, form.height));
}

// The list control is filled before the record's list is looked up in it, since the search can
// find only names already added. A name that is not found is no error: the list box then has no
// selection and the combo keeps its current entry.
bool CTaskSourceDlg::OnInitDialog() {
    const QString shown = QString::fromLatin1(task_->lists);
    ForEachList([this](const ListFile& list) {
        if (listBox_)
            AddListBoxString(listBox_, QString::fromLatin1(list.stem));
        else
            lists_->addItem(QString::fromLatin1(list.stem));
        return true;
    });
    if (listBox_) {
        const QList<QListWidgetItem*> found = listBox_->findItems(shown, Qt::MatchFixedString);
        if (!found.isEmpty()) found.first()->setSelected(true);
    } else if (const int index = lists_->findText(shown, Qt::MatchFixedString); index >= 0) {
        lists_->setCurrentIndex(index);
    }
    symbols_->setText(QString::fromLatin1(task_->symbols).left(kSymbolsLength));
    // A source turned on earlier through SetSource is kept; otherwise this guarantees that
    // checkedButton() is not null below.
    if (!sources_->checkedButton()) SetSource(0);
    // The dialog opens with the focus on its source, so that no list or edit
    // takes it and turns its own radio on.
    sources_->checkedButton()->setFocus();
    for (QCheckBox* box : classes_)
        if (box) box->setChecked(form_.classesOn);
    return true;
}

void CTaskSourceDlg::SetSource(int source) { sources_->button(source)->setChecked(true); }

// The event is only observed and then passed on, so the control still takes the focus normally.
// Whichever list pointer is null cannot match, as the watched object is never null.
bool CTaskSourceDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == lists_ || watched == listBox_) SetSource(1);
        if (watched == symbols_) SetSource(2);
    }
    return CDialog::eventFilter(watched, event);
}

// Stops at the first check that fails, so ValidateMore runs only with the source fields of the
// record already filled in. A refusal does not undo what earlier steps wrote to the record.
bool CTaskSourceDlg::Validate() { return ValidateFirst() && ValidateSource() && ValidateMore(); }

bool CTaskSourceDlg::ValidateSource() {
    const int source = sources_->checkedId();
    // The record counts the other way round from the radios: all tickers is 2, a list is 1 and
    // typed symbols are 0.
    task_->mode = source == 0 ? 2 : source == 1 ? 1 : 0;
    if (task_->mode == 1) {
        // The two controls store different forms: a list box gives every selected name with a
        // closing semicolon, as in "ABC;XYZ;", while the combo gives one bare name of at most 8
        // characters.
        if (listBox_) {
            task_->lists.clear();
            for (int row = 0; row < listBox_->count(); ++row)
                if (listBox_->item(row)->isSelected())
                    task_->lists += listBox_->item(row)->text().toLatin1().toStdString() + ";";
        } else {
            task_->lists = lists_->currentText().left(kSymbolMax).toLatin1().toStdString();
        }
        // NoListAllowed counts only for a list box; an empty combo is refused whatever the hook
        // returns.
        if (task_->lists.empty() && !(listBox_ && NoListAllowed())) {
            RefuseEntry(listBox_ ? static_cast<QWidget*>(listBox_) : lists_, form_.emptyList);
            return false;
        }
    }
    if (task_->mode == 0) {
        task_->symbols = CleanSymbols(symbols_->text());
        if (task_->symbols.empty()) {
            RefuseEntry(symbols_, form_.emptySymbols);
            return false;
        }
        // The callback answers for one symbol: a message refuses it, an empty string accepts it. A
        // null ticker is reported as missing before IsReadOnly could be called on it.
        const std::string refusal =
            FirstRefusal(task_->symbols, TICKER_READWRITE, [this](const std::string& symbol, Ticker* ticker) {
                return !ticker                ? Format(form_.missing, symbol)
                       : ticker->IsReadOnly() ? Format(form_.readOnly, symbol)
                                              : std::string();
            });
        if (!refusal.empty()) {
            // The edit now shows the cleaned symbols, the same text that was checked and that the
            // message refers to.
            symbols_->setText(QString::fromLatin1(task_->symbols));
            RefuseEntry(symbols_, refusal.c_str());
            return false;
        }
        // Typed symbols are taken whatever their class, so the class boxes are not read and
        // classFilter keeps its earlier value.
        return true;
    }
    task_->classFilter = 0;
    QCheckBox* first = nullptr;
    for (int i = 0; i < kSrcClassCount; ++i) {
        if (!classes_[i]) continue;
        if (!first) first = classes_[i];
        if (classes_[i]->isChecked()) task_->classFilter |= kClasses[i].bits;
    }
    // At least one box must be ticked for the other two sources. A form therefore needs at least
    // one class id, or these sources could not pass.
    if (!task_->classFilter) {
        RefuseEntry(first, "Error - No symbol type chosen!");
        return false;
    }
    return true;
}
