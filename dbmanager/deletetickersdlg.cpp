// The Delete Ticker(s) dialog and the markets that go with deleted symbols.
#include "dbmanager/deletetickersdlg.h"

#include "dbmanager/commandids.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/typedsymbols.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"
#include "ui/dialogkit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Counted over the whole joined text, semicolons included. OnInitDialog sets it as the edit's
// maximum, and Validate cuts the text by it once more.
constexpr int kTextLimit = 900;

// Looks only in the master list of the first ticker directory. A list that does not open counts as
// "no record", so the symbol is then judged by its data file alone.
bool HasMasterRecord(const std::string& symbol) {
    MasterList list(TICKER_READ, "master", FirstLocalPath(GetEquityPaths()));
    if (list.status) return false;
    SymDesc record{};
    ll::CopyText(record.ticker, symbol.c_str());
    return list.FindTicker(&record) != 0;
}

// Puts a ';' after every item, the last one too: AAA and BBB give "AAA;BBB;", and no items give an
// empty text.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + ";";
    return text;
}

}  // namespace

// Takes a private copy of the caller's text, and a null pointer just starts the dialog empty. The
// caller's string is written again only by a successful Validate, so it has to outlive the dialog.
CDeleteTickersDlg::CDeleteTickersDlg(std::string* text, QWidget* parent)
    : CDialog(parent), caller_(text), symbols_(text ? *text : std::string()) {
    setObjectName("CDeleteTickersDlg");
    setWindowTitle("Delete Ticker(s)");
    edit_ = new QLineEdit(this);
    edit_->setObjectName(ll::ControlName(IDC_SYMBOLS));
    master_ = new QCheckBox("Delete From Master Ticker List", this);
    master_->setObjectName(ll::ControlName(IDC_MASTER));
    allLists_ = new QCheckBox("Delete From All Lists", this);
    allLists_->setObjectName(ll::ControlName(IDC_ALL_LISTS));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Ticker(s):", this), 0, 0);
    layout->addWidget(edit_, 0, 1);
    layout->addWidget(master_, 1, 1);
    layout->addWidget(allLists_, 2, 1);
    QBoxLayout* buttons = DialogButtons(this);
    auto* advanced = new QPushButton("&Advanced", this);
    advanced->setObjectName(ll::ControlName(IDC_ADVANCED));
    // Position 3 lies after OK, Cancel and Help and before the column's stretch, so the button
    // joins the others at the top instead of dropping to the bottom.
    buttons->insertWidget(3, advanced);
    layout->addLayout(buttons, 0, 2, 3, 1);
    connect(advanced, &QPushButton::clicked, this, [this] { EndDialog(ID_ADVANCED_DELETE); });
    resize(DialogUnits(232, 98));
}

bool CDeleteTickersDlg::OnInitDialog() {
    edit_->setMaxLength(kTextLimit);
    edit_->setText(QString::fromLatin1(symbols_.c_str()));
    master_->setChecked(m_bMaster != 0);
    allLists_->setChecked(m_bAllLists != 0);
    return true;
}

// Also rewrites symbols_ when it fails. With "AAA;BBB" and BBB unknown, one box names BBB,
// symbols_ becomes "AAA;" and the result is false.
bool CDeleteTickersDlg::ConfirmSymbols() {
    std::vector<std::string> found;
    bool allFound = true;
    for (const std::string& item : ll::ListItems(CleanSymbols(QString::fromLatin1(symbols_.c_str())))) {
        bool opens;
        {
            // The guard lasts for this block only: the trial open may fail quietly, while the
            // message further down is shown after the guard has ended.
            QuietErrors quiet;
            std::unique_ptr<Ticker> ticker(GetTicker(item.c_str(), TICKER_READ, ctUndefined));
            opens = ticker && !ticker->isBad();
        }
        // A master record is enough by itself, so a symbol whose data file is gone can still be
        // chosen for deletion.
        if (opens || HasMasterRecord(item)) {
            found.push_back(item);
            continue;
        }
        char text[96];
        std::snprintf(text, sizeof text, "Symbol %s not found. Unable to delete.", item.c_str());
        DorvanBeep(MB_ICONSTOP);
        DorvanMessageBox(text, MB_OK | MB_ICONSTOP, 170);
        allFound = false;
    }
    symbols_ = Joined(found);
    return allFound;
}

// After a refusal the edit shows just the symbols that were found, so pressing OK again goes on
// with those. Both check box members are updated even when the result is false.
bool CDeleteTickersDlg::Validate() {
    symbols_ = edit_->text().left(kTextLimit).toLatin1().toStdString();
    m_bMaster = master_->isChecked() ? 1 : 0;
    m_bAllLists = allLists_->isChecked() ? 1 : 0;
    if (!ConfirmSymbols()) {
        edit_->setText(QString::fromLatin1(symbols_.c_str()));
        edit_->setFocus();
        return false;
    }
    if (caller_) *caller_ = symbols_;
    return true;
}

// Makes one pass over the list for each market and rebuilds it each time, so a market added by one
// pass is an item for the passes after it. If XYZ is the index of market MMM, Yes turns "XYZ" into
// "MMM;XYZ;". When the master list cannot be opened, the text stays as it was and the result is 0.
int AddAssociatedMarkets(std::string& text) {
    MasterList master(TICKER_READWRITE, "master", FirstLocalPath(GetEquityPaths()));
    if (master.status) return 0;
    int deleted = 0;
    std::vector<std::string> items = ll::ListItems(text);
    for (const std::string& name : MasterSymbolsOfClass(ctMarket)) {
        std::unique_ptr<Ticker> market;
        {
            QuietErrors quiet;
            market.reset(GetTicker(name.c_str(), TICKER_READ, ctMarket));
        }
        std::vector<std::string> next;
        if (market && !market->isBad()) {
            const std::string index = static_cast<Market*>(market.get())->GetNdxFileName();
            for (const std::string& item : items) {
                if (item == index) {
                    char question[160];
                    std::snprintf(question, sizeof question,
                                  "Ticker %s is associated with Market %s.\n\n\tDelete Market %s?", item.c_str(),
                                  name.c_str(), name.c_str());
                    DorvanBeep(MB_ICONQUESTION);
                    if (DorvanMessageBox(question, MB_YESNO | MB_ICONQUESTION, 159) == IDYES) next.push_back(name);
                }
                next.push_back(item);
            }
        } else {
            // Without an opened market there is no index name to compare, so here the items are
            // matched with the market's own name; a match is not carried into the new list.
            for (const std::string& item : items) {
                if (item != name) {
                    next.push_back(item);
                    continue;
                }
                SymDesc record{};
                ll::CopyText(record.ticker, name.c_str());
                if (master.DelTicker(&record)) deleted = 1;
            }
        }
        items = std::move(next);
    }
    text = Joined(items);
    return deleted;
}

// Tries the full delete first and falls back to removing the bare record only when that fails.
bool DeleteTickerData(const char* symbol) {
    QuietErrors quiet;
    if (DelTicker(symbol)) return true;
    // The symbol becomes part of a file path below, so a name this check rejects must stop here.
    if (!IsSafeFileStem(symbol)) return false;
    SymDesc record{};
    ll::CopyText(record.ticker, symbol);
    MasterList master(TICKER_READWRITE, "master", FirstLocalPath(GetEquityPaths()));
    if (master.status || !master.FindTicker(&record)) return false;
    char directory[80];
    // FindTicker has filled the record by now; its path and class are needed to build the name of
    // the data file.
    ll::CopyText(directory, record.path);
    // A file that is still there means DelTicker failed for another reason than a missing file.
    // The record is then kept, since removing it would leave the file without an entry.
    if (TOV_Access(FullPath(static_cast<ClassType>(record.classType), symbol, directory)) > 0) return false;
    return master.DelTicker(&record) != 0;
}
