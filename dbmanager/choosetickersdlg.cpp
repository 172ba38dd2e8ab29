// The Choose Tickers dialog over the screening's scratch table.
#include "dbmanager/choosetickersdlg.h"

#include "dbmanager/msgbox.h"
#include "dbmanager/waitcursor.h"
#include "market/masterlist.h"
#include "platform/base/fixedtext.h"
#include "ui/dialogkit.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace {

QPushButton* Button(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ll::ControlName(id));
    return button;
}

}  // namespace

CChooseTickersDlg::CChooseTickersDlg(int mode, MasterList* table, QWidget* parent)
    : CDialog(parent), mode_(mode), table_(table) {
    setObjectName("CChooseTickersDlg");
    setWindowTitle("Choose Tickers to add to your data base");
    list_ = new QListWidget(this);
    list_->setObjectName(ll::ControlName(IDC_TICKERS));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    list_->setFont(fixed);
    count_ = new QLabel(this);
    count_->setObjectName(ll::ControlName(IDC_COUNT));
    ok_ = Button("&OK", 1, this);
    ok_->setDefault(true);
    auto* cancel = Button("&Cancel", 2, this);
    selectAll_ = Button("&Select All", IDC_SELECT_ALL, this);
    deselectAll_ = Button("&Deselect All", IDC_DESELECT_ALL, this);
    auto* help = Button("&Help", 9, this);
    help->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(selectAll_, &QPushButton::clicked, this, [this] { OnSelectAll(); });
    connect(deselectAll_, &QPushButton::clicked, this, [this] { OnDeselectAll(); });
    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 6, 1);
    layout->addWidget(count_, 6, 0);
    int row = 0;
    for (QPushButton* b : {ok_, cancel, selectAll_, deselectAll_, help}) layout->addWidget(b, row++, 1);
    resize(DialogUnits(320, 180));
}

bool CChooseTickersDlg::OnInitDialog() {
    if (mode_) setWindowTitle("Choose Tickers to delete from your data base");
    list_->clear();
    int index = table_->OpenIndex("ticker");
    if (index < 0) index = 0;
    for (int at = table_->DbFirst(index); at; at = table_->DbNext(index)) {
        if (table_->DbGetRecordNumber() < 0) continue;
        SymDesc record{};
        table_->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        record.ticker[sizeof record.ticker - 1] = '\0';
        record.description[sizeof record.description - 1] = '\0';
        record.market[sizeof record.market - 1] = '\0';
        if (!record.ticker[0]) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%-8s\t%-35s\t%-2s", record.ticker,
                      record.description[0] ? record.description : " ", record.market);
        list_->addItem(line);
    }
    char text[40];
    std::snprintf(text, sizeof text, "%d Ticker(s) Found", list_->count());
    count_->setText(text);
    const bool any = list_->count() > 0;
    for (QPushButton* b : {ok_, selectAll_, deselectAll_}) b->setEnabled(any);
    return true;
}

void CChooseTickersDlg::SelectEvery(bool on) {
    list_->setUpdatesEnabled(false);
    for (int i = 0; i < list_->count(); ++i) list_->item(i)->setSelected(on);
    list_->setUpdatesEnabled(true);
}

void CChooseTickersDlg::OnSelectAll() { SelectEvery(true); }
void CChooseTickersDlg::OnDeselectAll() { SelectEvery(false); }

bool CChooseTickersDlg::Validate() {
    if (list_->selectedItems().isEmpty()) {
        RefuseEntry(list_, "Nothing was selected!");
        return false;
    }
    if (mode_) {
        DorvanBeep(MB_ICONQUESTION);
        if (DorvanMessageBox("Are you sure you wish to\ndelete the selected symbols?",
                             MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return false;
    }
    {
        CWaitCursor wait;
        for (int i = 0; i < list_->count(); ++i) {
            if (list_->item(i)->isSelected()) continue;
            const QByteArray text = list_->item(i)->text().toLatin1();
            SymDesc record{};
            const int length = static_cast<int>(strcspn(text.constData(), " \t"));
            ll::CopyText(record.ticker, std::string_view(text.constData(), length > 8 ? 8 : length));
            if (table_->FindTicker(&record)) table_->DelTicker(&record);
        }
    }
    return true;
}
