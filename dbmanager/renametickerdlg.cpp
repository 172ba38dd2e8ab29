// Rename Ticker: the dialog's checks and the rename of the symbol's data,
// lists, markets, notes and portfolios.
#include "dbmanager/renametickerdlg.h"

#include "dbmanager/msgbox.h"
#include "dbmanager/newname.h"
#include "dbmanager/tickernotes.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tempticker.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/renamesymbol.h"
#include "tasks/maintenance.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"
#include "ui/dialogkit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens a symbol under a QuietErrors guard that ends on return, so that a failed open can be
// handled by the caller as an ordinary null result. The caller owns the ticker and has to delete
// it.
Ticker* OpenQuietly(const char* symbol, int mode, ClassType type = ctUndefined) {
    QuietErrors quiet;
    return GetTicker(symbol, mode, type);
}

// Cuts the text before the conversion. Latin-1 has one byte per character, so the result is at
// most limit bytes long.
std::string Read(QLineEdit* edit, int limit) { return edit->text().left(limit).toLatin1().toStdString(); }

void Refuse(const char* text) {
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text, MB_OK | MB_ICONSTOP, 170);
}

using D = CRenameTickerDlg;
// The labels are listed with their fields so that no caption stays behind when OnInitDialog hides
// them. Each id here needs a widget made in the constructor, since the loop there calls hide on
// whatever the lookup returns.
const int kMarketAndAlias[] = {D::IDC_OLD_MARKET, D::IDC_NEW_MARKET, D::IDC_OLD_MARKET_LABEL, D::IDC_NEW_MARKET_LABEL,
                               D::IDC_OLD_ALIAS,  D::IDC_NEW_ALIAS,  D::IDC_OLD_ALIAS_LABEL,  D::IDC_NEW_ALIAS_LABEL};

}  // namespace

CRenameTickerDlg::CRenameTickerDlg(const char* oldSymbol, QWidget* parent)
    : CDialog(parent), m_strOldSymbol(oldSymbol ? oldSymbol : "") {
    setObjectName("CRenameTickerDlg");
    setWindowTitle("Rename Ticker");
    auto* layout = new QGridLayout(this);
    // An id of 0 makes a fixed caption without an object name. The labels that are filled or
    // hidden later get a name, because they are found again by it.
    auto label = [this](const char* text, int id) {
        auto* l = new QLabel(text, this);
        if (id) l->setObjectName(ll::ControlName(id));
        return l;
    };
    // Each edit keeps its template width (in dialog units), so the old
    // values beside it cannot squeeze it.
    auto edit = [this](int id, int limit, bool upper, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ll::ControlName(id));
        e->setMaxLength(limit);
        e->setMinimumWidth(DialogUnits(width, 0).width());
        if (upper) SetUpperCase(e);
        return e;
    };
    layout->addWidget(label("New Symbol:", 0), 0, 0);
    layout->addWidget(edit(IDC_NEW_SYMBOL, 8, true, 40), 0, 1);
    layout->addWidget(label("Old Symbol :", 0), 0, 2);
    layout->addWidget(label("", IDC_OLD_SYMBOL), 0, 3);
    layout->addWidget(label("New Description:", 0), 1, 0);
    layout->addWidget(edit(IDC_NEW_DESCRIPTION, 35, false, 100), 1, 1);
    layout->addWidget(label("Old Description:", 0), 1, 2);
    layout->addWidget(label("", IDC_OLD_DESCRIPTION), 1, 3);
    layout->addWidget(label("New Market:", IDC_NEW_MARKET_LABEL), 2, 0);
    layout->addWidget(edit(IDC_NEW_MARKET, 2, true, 20), 2, 1);
    layout->addWidget(label("Old Market:", IDC_OLD_MARKET_LABEL), 2, 2);
    layout->addWidget(label("", IDC_OLD_MARKET), 2, 3);
    layout->addWidget(label("New Alias:", IDC_NEW_ALIAS_LABEL), 3, 0);
    layout->addWidget(edit(IDC_NEW_ALIAS, 8, true, 40), 3, 1);
    layout->addWidget(label("Old Alias:", IDC_OLD_ALIAS_LABEL), 3, 2);
    layout->addWidget(label("", IDC_OLD_ALIAS), 3, 3);
    layout->addLayout(DialogButtons(this), 0, 4, 4, 1);
    resize(DialogUnits(237, 148));
}

QLineEdit* CRenameTickerDlg::Edit(int id) const { return findChild<QLineEdit*>(ll::ControlName(id)); }

// Opens the old symbol for writing to learn early whether it can be renamed, and fills the old and
// the new fields from it. The ticker is held only inside this method, so it is closed again while
// the user types. The result is false when the open fails or the ticker is read only.
bool CRenameTickerDlg::OnInitDialog() {
    std::unique_ptr<Ticker> ticker(OpenQuietly(m_strOldSymbol.c_str(), TICKER_READWRITE));
    if (!ticker) return false;
    if (ticker->IsReadOnly()) {
        ticker.reset();
        Refuse("Symbol is Read Only!  Unable to Rename!");
        return false;
    }
    findChild<QLabel*>(ll::ControlName(IDC_OLD_SYMBOL))->setText(QString::fromLatin1(m_strOldSymbol.c_str()));
    const QString description = QString::fromLatin1(ticker->GetDescription());
    const QString alias = QString::fromLatin1(ticker->GetCusip());
    const QString market = QString::fromLatin1(ticker->GetMarketCode());
    findChild<QLabel*>(ll::ControlName(IDC_OLD_DESCRIPTION))->setText(description);
    findChild<QLabel*>(ll::ControlName(IDC_OLD_ALIAS))->setText(alias);
    findChild<QLabel*>(ll::ControlName(IDC_OLD_MARKET))->setText(market);
    Edit(IDC_NEW_DESCRIPTION)->setText(description);
    Edit(IDC_NEW_ALIAS)->setText(alias);
    Edit(IDC_NEW_MARKET)->setText(market);
    const ClassType type = ticker->isA();
    m_bMarket = type == ctMarket ? 1 : 0;
    // Hiding leaves the text of the edits in place, so Validate still reads the old market code
    // and alias from them, and a group keeps both through the rename.
    if (m_bMarket || IsAGroupClass(type))
        for (int id : kMarketAndAlias) findChild<QWidget*>(ll::ControlName(id))->hide();
    return true;
}

// Stores the entries in the members only after the last check has passed. RenameTicker works from
// these members, so it has to follow a successful Validate.
bool CRenameTickerDlg::Validate() {
    QLineEdit* symbol = Edit(IDC_NEW_SYMBOL);
    const std::string typed = Read(symbol, 8);
    if (typed.empty()) {
        symbol->setText(QString::fromLatin1(m_strOldSymbol.c_str()));
        RefuseEntry(symbol, "Error - You must enter a Ticker Symbol");
        return false;
    }
    // This test has to come before the open below, which would find the old symbol itself and
    // report it as already existing.
    if (typed == m_strOldSymbol) {
        RefuseEntry(symbol, "You haven't change the ticker symbol!");
        return false;
    }
    // The new symbol becomes a file stem, so it takes New Ticker's check.
    if (!IsValidNewName(typed.c_str())) {
        RefuseEntry(symbol, kInvalidTickerName);
        return false;
    }
    // An open that succeeds means the name is taken. The ticker is closed before the message, so
    // it is not held while the user reads it.
    std::unique_ptr<Ticker> existing(OpenQuietly(typed.c_str(), TICKER_READ));
    if (existing) {
        existing.reset();
        symbol->setText(QString::fromLatin1(m_strOldSymbol.c_str()));
        char text[96];
        std::snprintf(text, sizeof text, "Ticker %s already exists.  Unable to rename symbol.", typed.c_str());
        RefuseEntry(symbol, text);
        return false;
    }
    m_strNewSymbol = typed;
    m_strDescription = Read(Edit(IDC_NEW_DESCRIPTION), 35);
    m_strAlias = Read(Edit(IDC_NEW_ALIAS), 8);
    m_strMarketCode = Read(Edit(IDC_NEW_MARKET), 2);
    return true;
}

// Renames in the lists first, since that step can refuse, then the data, then the portfolios and
// markets. A failure in the data is followed by the reverse rename in the lists. The portfolios
// are reached only once the data has its new name, so they need no undoing. Returns 1 when the
// steps were run through and 0 after a refusal or failure.
int CRenameTickerDlg::RenameTicker() {
    const char* oldSymbol = m_strOldSymbol.c_str();
    const char* newSymbol = m_strNewSymbol.c_str();
    char refusing[256] = "";
    if (!RenameSymbolInAllLists(oldSymbol, newSymbol, refusing)) {
        // Opened just to learn the class, which picks the wording below. It is closed again before
        // the box appears.
        std::unique_ptr<Ticker> ticker(OpenQuietly(oldSymbol, TICKER_READ));
        if (!ticker) return 0;
        DorvanBeep(MB_ICONSTOP);
        const std::string circular =
            std::string("Renaming ticker ") + oldSymbol + " to  " + newSymbol + " will cause list to become circular.";
        const ClassType type = ticker->isA();
        ticker.reset();
        // An ordinary symbol can be taken out of the list named in refusing, so the message offers
        // that. For a market or a group it asks for another new symbol instead.
        if (type != ctMarket && !IsAGroupClass(type)) {
            const std::string text = circular + "  One solution is to remove ticker " + oldSymbol + " from list " +
                                     refusing + " and then rename the symbol.";
            DorvanMessageBox(text.c_str(), MB_OK | MB_ICONSTOP, 158);
        } else {
            const std::string text = circular + "  Choose another symbol for renaming " + oldSymbol + ".";
            DorvanMessageBox(text.c_str(), MB_OK | MB_ICONSTOP, 157);
        }
        return 0;
    }
    if (!RenameData()) {
        // The swapped arguments take the list rename back. The name of a refusing list is not used
        // here, hence the null.
        RenameSymbolInAllLists(newSymbol, oldSymbol, nullptr);
        return 0;
    }
    ReplaceSymbolInPortfolios(oldSymbol, newSymbol);
    CheckMarketTickers markets;
    markets.RenameMarketTicker(newSymbol, oldSymbol);
    return 1;
}

int CRenameTickerDlg::RenameData() { return m_bMarket ? RenameMarketData() : RenameTickerData(); }

// Markets whose GetNdxFileName equals from are set to the other name. The symbols are gathered
// first, and the master list is closed at the end of the inner block, before any market is opened
// for writing. The whole name must match: with ABC as from, a market holding ABC is changed and
// one holding ABCD is left. Calling it with the arguments swapped points the markets back.
void RepointMarkets(const char* from, const char* to) {
    std::vector<std::string> markets;
    {
        MasterList master(TICKER_READ, "master", FirstLocalPath(GetEquityPaths()));
        if (master.status) return;
        // With a negative result the walk falls back on index 0. It only collects symbols, so
        // their order does not matter.
        int index = master.OpenIndex("ticker");
        if (index < 0) index = 0;
        for (int at = master.DbFirst(index); at; at = master.DbNext(index)) {
            SymDesc record{};
            master.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            // The limit of 8 lets a symbol that fills the field be read correctly even without a
            // closing null.
            if (record.classType == ctMarket && !record.netdrive)
                markets.emplace_back(record.ticker, strnlen(record.ticker, 8));
        }
    }
    for (const std::string& name : markets) {
        std::unique_ptr<Ticker> market(OpenQuietly(name.c_str(), TICKER_READWRITE, ctMarket));
        if (!market || market->isBad()) continue;
        // The cast rests on the ctMarket passed to the open above.
        auto* m = static_cast<Market*>(market.get());
        if (std::string(m->GetNdxFileName()) == from) m->SetNdxFileName(to);
    }
}

// Renames by copy and delete: the old data goes into a scratch copy, the copy is saved under the
// new symbol, the markets are pointed at it, and then the old ticker is deleted. The delete comes
// last so that the old data is still there if an earlier step fails.
int CRenameTickerDlg::RenameTickerData() {
    const char* oldSymbol = m_strOldSymbol.c_str();
    const char* newSymbol = m_strNewSymbol.c_str();
    {
        std::unique_ptr<TempTicker> copy(new TempTicker(oldSymbol, 1));
        if (!copy || copy->isBad()) return 0;
        std::unique_ptr<Ticker> old(OpenQuietly(oldSymbol, TICKER_READ));
        if (!old || old->isBad()) return 0;
        // The cast gives -32768, the lowest short. A result of zero or less gives up before
        // anything is saved under the new symbol.
        if (copy->GetPriceArray().CopyData(old->GetPriceArray(), static_cast<short>(0x8000)) <= 0) return 0;
        copy->SetDescription(m_strDescription.c_str());
        copy->SetCusip(m_strAlias.c_str());
        copy->SetMarketCode(m_strMarketCode.c_str());
        copy->SetActiveStatus(1);
        // The old ticker is closed before the save, and the end of the block closes the copy, so
        // this method holds neither open when the old symbol is deleted.
        old.reset();
        if (!copy->SaveAs(newSymbol, nullptr)) return 0;
    }
    RepointMarkets(oldSymbol, newSymbol);
    int deleted;
    {
        QuietErrors quiet;
        deleted = DelTicker(oldSymbol);
    }
    if (deleted) {
        // The notes move only after the delete has succeeded, so the undo below does not have to
        // bring them back.
        MoveTickerNotes(oldSymbol, newSymbol);
        return 1;
    }
    // Undoes the steps in reverse order: the markets are pointed back first, so that they do not
    // refer to the new symbol when its data is deleted.
    RepointMarkets(newSymbol, oldSymbol);
    {
        QuietErrors quiet;
        DelTicker(newSymbol);
    }
    char text[128];
    std::snprintf(text, sizeof text, "Unable to rename %s!  Ticker is open for use in another program!", oldSymbol);
    Refuse(text);
    return 0;
}

// Goes through the market directories in order and passes over those without the header or where
// the copy fails. The first copy made settles the outcome: it gets the new code and description,
// and then the old market is deleted or, failing that, the copy is.
int CRenameTickerDlg::RenameMarketData() {
    const char* oldSymbol = m_strOldSymbol.c_str();
    const char* newSymbol = m_strNewSymbol.c_str();
    bool copied = false;
    for (const std::string& directory : ll::ListItems(GetMarketPaths())) {
        // The parts are joined without a separator, so the directory has to end in one: data/ and
        // ABC give data/ABC.MKT.
        const std::string header = directory + oldSymbol + ".MKT";
        {
            QuietErrors quiet;
            if (TOV_Access(header.c_str()) <= 0) continue;
        }
        if (!CopyFiles(directory.c_str(), directory.c_str(), oldSymbol, "MKT", nullptr, newSymbol)) continue;
        copied = true;
        {
            QuietErrors quiet;
            // The end of this block closes the market, so it is not held open here during the
            // deletes that follow.
            Market market(newSymbol, TICKER_READWRITE, ctMarket, directory.c_str(), 0);
            if (!market.isBad()) {
                market.SetMarketCode(m_strMarketCode.c_str());
                market.SetDescription(m_strDescription.c_str());
            }
        }
        int deleted;
        {
            QuietErrors quiet;
            deleted = DelTicker(oldSymbol);
        }
        if (!deleted) {
            // The copy goes again: the old market stays the one market of the name.
            QuietErrors quiet;
            DelTicker(newSymbol);
            break;
        }
        // Opens the renamed market once for writing and closes it at once. After a failed open the
        // delete gets a null pointer and does nothing.
        delete OpenQuietly(newSymbol, TICKER_READWRITE, ctMarket);
        MoveTickerNotes(oldSymbol, newSymbol);
        return 1;
    }
    char text[128];
    // The flag tells two failures apart: when set, a copy was made but the old market could not be
    // deleted; when clear, no directory gave a copy.
    if (copied)
        std::snprintf(text, sizeof text, "Unable to rename %s!  Ticker is open for use in another program!", oldSymbol);
    else
        std::snprintf(text, sizeof text, "Unable to Rename %s!  Symbol not found.", oldSymbol);
    Refuse(text);
    return 0;
}
