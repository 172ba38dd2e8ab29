// The New Ticker dialog. The radios' ids in the button group are the classes
// they stand for.
#include "dbmanager/newtickerdlg.h"

#include "dbmanager/dialogkit.h"
#include "dbmanager/newname.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"
#include "tasks/utilities.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int kSymbolLength = 8;

struct TypeRadio {
    int id;
    const char* text;
    ClassType type;
};

constexpr TypeRadio kTypes[] = {
    {1554, "Stock", ctStock},         {1555, "Index", ctIndex},   {1556, "Mutual Fund", ctMutualFund},
    {1557, "Warrant", ctWarrant},     {1558, "Future", ctFutures}, {1559, "Market", ctMarket},
    {1560, "Group", ctGroup},         {1561, "Sector", ctSector}, {1562, "Mutual Fund Group", ctMFundGroup},
};

bool NamesAList(const char* symbol) {
    const std::string path = std::string(GetProjectPath()) + symbol + ".lis";
    QuietErrors quiet;
    return TOV_Access(path.c_str()) > 0;
}

}  // namespace

CNewTickerDlg::CNewTickerDlg(int* lastClass, QWidget* parent) : QDialog(parent), lastClass_(lastClass) {
    setObjectName("CNewTickerDlg");
    setWindowTitle("New Ticker");
    auto* label = new QLabel("Enter new ticker:", this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("1094");
    edit_->setMaxLength(kSymbolLength);
    SetUpperCase(edit_);

    auto* box = new QGroupBox("&Type", this);
    auto* radios = new QGridLayout(box);
    types_ = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
        auto* radio = new QRadioButton(kTypes[i].text, box);
        radio->setObjectName(QString::number(kTypes[i].id));
        types_->addButton(radio, kTypes[i].type);
        radios->addWidget(radio, i % 3, i / 3);
    }
    const int last = lastClass_ ? *lastClass_ : -1;
    if (QAbstractButton* on = types_->button(last < 1 ? ctStock : last)) on->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(edit_, 1, 0);
    layout->addWidget(box, 2, 0);
    layout->addLayout(DialogButtons(this), 0, 1, 4, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    resize(DialogUnits(197, 130));
    edit_->setFocus();
}

int CNewTickerDlg::DoModal() { return exec() == QDialog::Accepted ? 1 : 2; }

bool CNewTickerDlg::Validate() {
    if (edit_->text().trimmed().isEmpty()) {
        RefuseEntry(edit_, "Error - You must enter a symbol!");
        return false;
    }
    char symbol[kSymbolLength + 1] = "";
    std::strncpy(symbol, edit_->text().toLatin1().constData(), kSymbolLength);
    if (!CheckForSpaces(symbol, kSymbolLength, 1)) {  // shows its own message
        edit_->setFocus();
        return false;
    }
    if (std::strchr(symbol, '.')) {
        RefuseEntry(edit_, "Warning - Please use a hyphen ( '-' ) instead of a period!");
        return false;
    }
    if (!IsValidNewName(symbol)) {
        RefuseEntry(edit_, kInvalidTickerName);
        return false;
    }
    if (NamesAList(symbol)) {
        char text[64];
        std::snprintf(text, sizeof text, "Error - %s is a name of a List!", symbol);
        RefuseEntry(edit_, text);
        edit_->clear();
        return false;
    }
    if (types_->checkedId() < 0) {
        RefuseEntry(edit_, "Error - You must enter a symbol type!");
        return false;
    }
    std::memcpy(symbol_, symbol, sizeof symbol_);
    class_ = static_cast<ClassType>(types_->checkedId());
    if (lastClass_) *lastClass_ = class_;
    return true;
}

void CNewTickerDlg::accept() {
    if (Validate()) QDialog::accept();
}
