// The Set RS Tickers dialog.
#include "dbmanager/rstickersdlg.h"

#include "dbmanager/listboxwindow.h"
#include "tasks/everylist.h"
#include "tasks/taskstruct.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QListWidget>
#include <QRadioButton>

CSetRSTickersDlg::CSetRSTickersDlg(TicTaskStruct* task, QWidget* parent) : CDialog(parent), task_(task) {
    setObjectName("CSetRSTickersDlg");
    setWindowTitle("Set RS Tickers");
    lists_ = MakeListBox(IDC_LISTS, true, this);
    lists_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    kinds_ = new QButtonGroup(this);
    const char* texts[] = {"Set Relative Strength Relationships.\n(Overwrite Existing Relationships)",
                           "Set Relative Strength Relationships.\n(Do Not Overwrite Existing Relationships)",
                           "Clear All RS Tickers in Master Ticker List.",
                           "Clear All RS Tickers  in Master Ticker List"};
    auto* layout = new QGridLayout(this);
    layout->addWidget(lists_, 0, 0, 4, 1);
    // Each radio's id in the group is its loop index, so checkedId() is the task kind directly;
    // the control ids run from 1350 to 1353 alongside.
    for (int i = 0; i < 4; ++i) layout->addWidget(GroupRadio(texts[i], IDC_FIRST_KIND + i, kinds_, i, this), i, 1);
    layout->addLayout(DialogButtons(this), 0, 2, 4, 1);
    resize(DialogUnits(280, 120));
}

bool CSetRSTickersDlg::OnInitDialog() {
    ForEachList([this](const ListFile& list) {
        AddListBoxString(lists_, QString::fromLatin1(list.stem));
        return true;
    });
    // The record's text is compared with each row as a whole and without regard to case; when
    // nothing matches, the box opens with no row selected.
    const QList<QListWidgetItem*> shown = lists_->findItems(QString::fromLatin1(task_->lists), Qt::MatchFixedString);
    if (!shown.isEmpty()) shown.first()->setSelected(true);
    return true;
}

bool CSetRSTickersDlg::Validate() {
    // checkedId() is -1 while no radio is on.
    if (kinds_->checkedId() < 0) {
        RefuseEntry(kinds_->button(0), "Error - No Task was chosen!");
        return false;
    }
    // Kind() changes here, before the list check, so it may already hold the new choice after a
    // refusal; the task record is written only once both checks pass.
    kind_ = kinds_->checkedId();
    std::string chosen;
    // Each name ends in a semicolon: rows ABC and XYZ selected give "ABC;XYZ;". Kind 3 may go on
    // with an empty string, which then replaces the lists in the record.
    for (int row = 0; row < lists_->count(); ++row)
        if (lists_->item(row)->isSelected()) chosen += lists_->item(row)->text().toLatin1().toStdString() + ";";
    if (chosen.empty() && kind_ != 3) {
        RefuseEntry(lists_, "Error - No List was selected!");
        return false;
    }
    task_->lists = chosen;
    return true;
}
