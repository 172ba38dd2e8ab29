// The New Ticker dialog. The radios' ids in the button group are the classes
// they stand for.
#include "dbmanager/newtickerdlg.h"

#include "dbmanager/newname.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"
#include "tasks/utilities.h"
#include "ui/dialogkit.h"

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

using D = CNewTickerDlg;

constexpr TypeRadio kTypes[] = {
    {D::IDC_STOCK, "Stock", ctStock},
    {D::IDC_INDEX, "Index", ctIndex},
    {D::IDC_MUTUAL_FUND, "Mutual Fund", ctMutualFund},
    {D::IDC_WARRANT, "Warrant", ctWarrant},
    {D::IDC_FUTURE, "Future", ctFutures},
    {D::IDC_MARKET, "Market", ctMarket},
    {D::IDC_GROUP, "Group", ctGroup},
    {D::IDC_SECTOR, "Sector", ctSector},
    {D::IDC_MFUND_GROUP, "Mutual Fund Group", ctMFundGroup},
};

bool NamesAList(const char* symbol) {
    const std::string path = std::string(GetProjectPath()) + symbol + ".lis";
    QuietErrors quiet;
    return TOV_Access(path.c_str()) > 0;
}

}  // namespace

CNewTickerDlg::CNewTickerDlg(int* lastClass, QWidget* parent) : CDialog(parent), lastClass_(lastClass) {
    setObjectName("CNewTickerDlg");
    setWindowTitle("New Ticker");
    auto* label = new QLabel("Enter new ticker:", this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(ll::ControlName(IDC_SYMBOL));
    edit_->setMaxLength(kSymbolLength);
    SetUpperCase(edit_);

    auto* box = new QGroupBox("&Type", this);
    auto* radios = new QGridLayout(box);
    types_ = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i) {
        auto* radio = new QRadioButton(kTypes[i].text, box);
        radio->setObjectName(ll::ControlName(kTypes[i].id));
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
