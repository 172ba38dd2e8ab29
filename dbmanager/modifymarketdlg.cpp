// The Modify Market dialog. The source radios carry their control id as
// their id in the button group.
#include "dbmanager/modifymarketdlg.h"

#include "dbmanager/breadthreminderdlg.h"
#include "dbmanager/breadthrequest.h"
#include "dbmanager/marketdatadlg.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/notefile.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "support/carvol32/appmanager.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One row ties together what a downloaded exchange needs: the breadth file name Save gives the
// market, the combo text, the market code, and the price ticker ComboChosen fills in.
struct Exchange {
    const char* breadthFile;
    const char* description;
    const char* marketCode;
    const char* priceTicker;
};

// The exchange combo is filled in this order and its index is used directly as the index here, so
// the two must stay in step. Row 0 is also what a new market starts with.
constexpr Exchange kExchanges[] = {
    {"MKTDATA", "New York Stock Exchange", "NY", "INDU"},
    {"OTCDATA", "NASDAQ (Over The Counter)", "OC", "OTC"},
    {"AMXDATA", "American Exchange", "AM", "XAM"},
    {"TODATA", "Toronto Exchange", "TO", "TEC@"},
};

// Item 0 of the list combo. Save stores it as ALLSTOCK, and FillFromMarket turns ALLSTOCK back
// into item 0.
constexpr const char* kWholeList = "Master Ticker List";

// The format must hold exactly one %s. A result longer than 255 characters is cut, not overrun.
std::string Format(const char* format, const char* value) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whether "<directory><name>.dat" lies in one of the market directories.
bool BreadthFileExists(const std::string& name) {
    QuietErrors quiet;
    // The name is appended without a separator, so each directory must bring its own. The first
    // hit ends the search; an empty path list gives false.
    for (const std::string& directory : ll::ListItems(GetMarketPaths()))
        if (TOV_Access((directory + name + ".dat").c_str()) > 0) return true;
    return false;
}

// Today's calendar date ten years earlier, as a business day.
short TenYearsBack() {
    int d, m, y;
    j_to_dmy(GetRealDosDate(), &d, &m, &y);
    // Only the year changes: 15 March 2024 becomes 15 March 2014 before ctbday converts it.
    return ctbday(static_cast<short>(dmy_to_j(d, m, y - 10)));
}

QComboBox* Combo(int id, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(ll::ControlName(id));
    return combo;
}

}  // namespace

// Builds the controls with the breadth source and first date locked; OnInitDialog unlocks them
// only for a new market. A null symbol becomes an empty string. The request stays the caller's:
// Save writes through it, so it must be non-null and outlive the dialog.
CModifyMarketDlg::CModifyMarketDlg(const char* symbol, BreadthRequest* request, QWidget* parent)
    : CDialog(parent), symbol_(symbol ? symbol : ""), request_(request) {
    setObjectName("CModifyMarketDlg");
    setWindowTitle("Modify Market");
    name_ = new QLabel(this);
    name_->setObjectName(ll::ControlName(IDC_NAME));
    description_ = new QLineEdit(this);
    description_->setObjectName(ll::ControlName(IDC_DESCRIPTION));
    // The same limit of 35 is applied again by left(35) in Save; the 8 of the price ticker is
    // paired the same way. Change both together.
    description_->setMaxLength(35);
    price_ = new QLineEdit(this);
    price_->setObjectName(ll::ControlName(IDC_PRICE_TICKER));
    price_->setMaxLength(8);
    SetUpperCase(price_);

    auto* source = new QGroupBox("&Market Breadth Data Source", this);
    sources_ = new QButtonGroup(this);
    exchanges_ = Combo(IDC_EXCHANGES, source);
    lists_ = Combo(IDC_LISTS, source);
    sectors_ = Combo(IDC_SECTORS, source);
    groups_ = Combo(IDC_GROUPS, source);
    auto* sourceLayout = new QGridLayout(source);
    sourceLayout->addWidget(GroupRadio("Download via telephone for the", IDC_DOWNLOAD, sources_, IDC_DOWNLOAD, source),
                            0, 0);
    sourceLayout->addWidget(exchanges_, 0, 1);
    sourceLayout->addWidget(
        GroupRadio("Compute from all stocks in List:", IDC_FROM_LIST, sources_, IDC_FROM_LIST, source), 1, 0);
    sourceLayout->addWidget(lists_, 1, 1);
    sourceLayout->addWidget(
        GroupRadio("Compute from all stocks in Sector:", IDC_FROM_SECTOR, sources_, IDC_FROM_SECTOR, source), 2, 0);
    sourceLayout->addWidget(sectors_, 2, 1);
    sourceLayout->addWidget(
        GroupRadio("Compute from all stocks in Group:", IDC_FROM_GROUP, sources_, IDC_FROM_GROUP, source), 3, 0);
    sourceLayout->addWidget(groups_, 3, 1);
    for (QAbstractButton* radio : sources_->buttons()) radio->setEnabled(false);
    for (QComboBox* combo : {exchanges_, lists_, sectors_, groups_}) combo->setEnabled(false);
    // idClicked comes from user clicks only, so the setChecked calls in SetSource and
    // FillFromMarket do not come back through here.
    connect(sources_, &QButtonGroup::idClicked, this, [this](int id) { SetSource(id, true); });
    // activated is likewise emitted only for a user's choice. That is why SetSource calls
    // ComboChosen itself after it changes an index.
    for (int id : {IDC_DOWNLOAD, IDC_FROM_LIST, IDC_FROM_SECTOR, IDC_FROM_GROUP})
        connect(ComboOf(id), &QComboBox::activated, this, [this, id](int) { ComboChosen(id); });

    auto* dates = new QGroupBox("Market &Breadth Dates", this);
    first_ = new CTOVDateEdit(dates);
    last_ = new CTOVDateEdit(dates);
    first_->SubclassEdit(IDC_FIRST_DATE, this);
    last_->SubclassEdit(IDC_LAST_DATE, this);
    first_->setEnabled(false);
    last_->setEnabled(false);
    computed_ = new QLabel("(First Date is Computed)", dates);
    computed_->setObjectName(ll::ControlName(IDC_COMPUTED));
    auto* dateLayout = new QGridLayout(dates);
    dateLayout->addWidget(new QLabel("First:", dates), 0, 0);
    dateLayout->addWidget(first_, 0, 1);
    dateLayout->addWidget(new QLabel("Last:", dates), 0, 2);
    dateLayout->addWidget(last_, 0, 3);
    dateLayout->addWidget(computed_, 1, 0, 1, 4);
    active_ = new QCheckBox("Active", this);
    active_->setObjectName(ll::ControlName(IDC_ACTIVE));

    data_ = new QPushButton("&Data...", this);
    data_->setObjectName(ll::ControlName(IDC_DATA));
    // Stays off until FillFromMarket has read a market whose last date is not before its first.
    data_->setEnabled(false);
    auto* notes = new QPushButton("&Notes...", this);
    notes->setObjectName(ll::ControlName(IDC_NOTES));
    // The entries are saved first, so the editor opens on a market that exists with the values
    // shown. A refused entry keeps the editor closed. The editor's 1165 ends this dialog with the
    // same result accept uses; after any other result the fields are read again, since the editor
    // may have changed the dates.
    connect(data_, &QPushButton::clicked, this, [this] {
        if (!Save()) return;
        CMarketDataDlg editor(!readOnly_, symbol_.c_str(), request_, this);
        if (editor.DoModal() == 1165) {
            EndDialog(1165);
            return;
        }
        FillFromMarket();
    });
    // The returned handle is kept and handed back on the next click; the destructor uses it to
    // close the notepad.
    connect(notes, &QPushButton::clicked, this, [this] { notepad_ = OpenNoteFile(symbol_.c_str(), notepad_); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Market Symbol:", this), 0, 0);
    layout->addWidget(name_, 0, 1);
    layout->addWidget(new QLabel("Description:", this), 1, 0);
    layout->addWidget(description_, 1, 1);
    layout->addWidget(source, 2, 0, 1, 2);
    layout->addWidget(new QLabel("Price ticker:", this), 3, 0);
    layout->addWidget(price_, 3, 1);
    layout->addWidget(dates, 4, 0, 1, 2);
    layout->addWidget(active_, 5, 0);
    QBoxLayout* buttons = DialogButtons(this);
    buttons->insertWidget(3, data_);
    buttons->insertWidget(4, notes);
    layout->addLayout(buttons, 0, 2, 6, 1);
    resize(DialogUnits(287, 210));
}

CModifyMarketDlg::~CModifyMarketDlg() {
    if (notepad_) KillNotepad(notepad_);
}

// Any id other than the first three falls through to the groups combo, so callers must pass one of
// the four source ids.
QComboBox* CModifyMarketDlg::ComboOf(int source) const {
    return source == IDC_DOWNLOAD      ? exchanges_
           : source == IDC_FROM_LIST   ? lists_
           : source == IDC_FROM_SECTOR ? sectors_
                                       : groups_;
}

// Fills the combos first, because FillFromMarket finds an existing market's source by looking up
// its name in them. Returns false only when the master table cannot be opened.
bool CModifyMarketDlg::OnInitDialog() {
    // Must be added before the list files, since item 0 is taken to be the whole list elsewhere.
    lists_->addItem(kWholeList);
    const std::string pattern = std::string(GetProjectPath()) + "*.lis";
    alignas(8) char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state)) {
        std::string stem = name;
        // Only the last extension goes: TECH.lis is shown as TECH, A.B.lis as A.B.
        stem.erase(stem.rfind('.'));
        lists_->addItem(QString::fromLatin1(stem));
    }
    {
        MasterList master;
        if (master.status) {
            RefuseEntry(nullptr, "Unable to open Master Ticker List");
            return false;
        }
        const int index = master.OpenIndex("ticker");
        // Walking the ticker index puts the sectors and groups into their combos in ticker order.
        for (int at = master.DbFirst(index); at; at = master.DbNext(index)) {
            SymDesc record{};
            master.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            // The record comes in as raw bytes, so the terminator is forced before the ticker is
            // used as a string.
            record.ticker[sizeof record.ticker - 1] = '\0';
            const ClassType type = static_cast<ClassType>(record.classType);
            if (type == ctSector) sectors_->addItem(QString::fromLatin1(record.ticker));
            if (type == ctGroup || type == ctMFundGroup || type == ctPortFGroup)
                groups_->addItem(QString::fromLatin1(record.ticker));
        }
    }
    for (const Exchange& e : kExchanges) exchanges_->addItem(e.description);
    // Qt selects item 0 when the first item enters an empty combo. Back to -1, which Save and
    // ComboChosen read as nothing chosen.
    for (QComboBox* combo : {exchanges_, lists_, sectors_, groups_}) combo->setCurrentIndex(-1);

    {
        QuietErrors quiet;
        std::unique_ptr<Ticker> t(GetTicker(symbol_.c_str(), TICKER_READWRITE, ctUndefined));
        // A symbol that is missing, unreadable or of another class counts as new; only a good
        // market takes the existing path.
        new_ = !t || t->isBad() || t->isA() != ctMarket;
    }
    if (!new_) {
        FillFromMarket();
        return true;
    }
    price_->setText("INDU");
    name_->setText(QString::fromLatin1(symbol_));
    active_->setChecked(true);
    for (QAbstractButton* radio : sources_->buttons()) radio->setEnabled(true);
    first_->SetBDate(TenYearsBack());
    last_->SetBDate(kNoDate);
    setWindowTitle("New Market");
    // The index is set by hand because SetSource with chosen false leaves the combos, the price
    // ticker and the focus alone. INDU above already matches exchange 0.
    exchanges_->setCurrentIndex(0);
    SetSource(IDC_DOWNLOAD, false);
    return true;
}

// An existing market shows its source, which it cannot change.
void CModifyMarketDlg::FillFromMarket() {
    QuietErrors quiet;
    std::unique_ptr<Ticker> t(GetTicker(symbol_.c_str(), TICKER_READWRITE, ctMarket));
    // When the market cannot be opened the fields keep what they showed before.
    if (!t || t->isBad() || t->isA() != ctMarket) return;
    Market& m = static_cast<Market&>(*t);
    first_->SetBDate(m.GetMktFirstData());
    last_->SetBDate(m.GetMktLastData());
    name_->setText(QString::fromLatin1(m.GetName()));
    description_->setText(QString::fromLatin1(m.GetDescription()));
    price_->setText(QString::fromLatin1(m.GetNdxFileName()));
    active_->setChecked(m.isActive());
    readOnly_ = m.IsReadOnly();
    // An empty range is stored with the last date one day before the first, as Save does for a new
    // market, and leaves the button off.
    data_->setEnabled(m.GetMktLastData() >= m.GetMktFirstData());
    if (m.DownLoad()) {
        source_ = IDC_DOWNLOAD;
        for (int i = 0; i < static_cast<int>(std::size(kExchanges)); ++i)
            if (strcasecmp(kExchanges[i].breadthFile, m.GetMktFileName()) == 0) exchanges_->setCurrentIndex(i);
    } else {
        const QString name = QString::fromLatin1(m.DetermineBreadthFile());
        // The fallback: if no combo below holds the name, the list radio is checked with no item
        // selected.
        source_ = IDC_FROM_LIST;
        if (name == "ALLSTOCK") {
            lists_->setCurrentIndex(0);
        } else {
            // The first match wins, so a name that is both a list and a sector shows as the list.
            // MatchFixedString compares without regard to case.
            for (int id : {IDC_FROM_LIST, IDC_FROM_SECTOR, IDC_FROM_GROUP}) {
                const int at = ComboOf(id)->findText(name, Qt::MatchFixedString);
                if (at < 0) continue;
                source_ = id;
                ComboOf(id)->setCurrentIndex(at);
                break;
            }
        }
    }
    sources_->button(source_)->setChecked(true);
    computed_->hide();
}

// With chosen true, as after a click, the source's first item is selected, the other combos are
// cleared and the price ticker follows. With false only the radio and the enabled states change.
void CModifyMarketDlg::SetSource(int source, bool chosen) {
    source_ = source;
    sources_->button(source)->setChecked(true);
    for (int id : {IDC_DOWNLOAD, IDC_FROM_LIST, IDC_FROM_SECTOR, IDC_FROM_GROUP}) ComboOf(id)->setEnabled(id == source);
    // A first date can be entered only for downloaded breadth; for the other sources the label
    // says it is computed.
    first_->setEnabled(source == IDC_DOWNLOAD);
    computed_->setVisible(source != IDC_DOWNLOAD);
    if (!chosen) return;
    for (int id : {IDC_DOWNLOAD, IDC_FROM_LIST, IDC_FROM_SECTOR, IDC_FROM_GROUP})
        ComboOf(id)->setCurrentIndex(id == source ? 0 : -1);
    ComboOf(source)->setFocus();
    ComboChosen(source);
}

// Proposes a price ticker that the user may still overwrite: NASDAQ at index 1 gives OTC, any list
// gives INDU, and a sector or group gives its own ticker.
void CModifyMarketDlg::ComboChosen(int source) {
    const int at = ComboOf(source)->currentIndex();
    if (at < 0) return;
    if (source == IDC_DOWNLOAD)
        price_->setText(kExchanges[at].priceTicker);
    else if (source == IDC_FROM_LIST)
        price_->setText("INDU");
    else
        price_->setText(ComboOf(source)->currentText());
}

// Checks the entries, then creates or updates the market and fills the request. Each false return
// follows a message, and new_, changed_ and the request are then untouched. Both the OK and the
// Data button go through here.
bool CModifyMarketDlg::Save() {
    const std::string price = price_->text().left(8).toStdString();
    if (price.empty()) {
        RefuseEntry(price_, "Error - You must enter a Price Ticker!");
        return false;
    }
    {
        QuietErrors quiet;
        // Any class of ticker will do, but it must exist; the object is released at the end of
        // this block.
        std::unique_ptr<Ticker> t(GetTicker(price.c_str(), TICKER_READ, ctUndefined));
        if (!t || t->isBad()) {
            RefuseEntry(price_, Format("Error - Ticker %s not found!", price.c_str()).c_str());
            return false;
        }
    }
    const std::string description = description_->text().left(35).toStdString();
    computeNeeded_ = false;
    std::string sourceName, code = "XX";
    if (source_ == IDC_DOWNLOAD) {
        // With no exchange selected, -1 is raised to 0, which gives the first exchange.
        const Exchange& e = kExchanges[std::max(0, exchanges_->currentIndex())];
        sourceName = e.breadthFile;
        code = e.marketCode;
    } else {
        QComboBox* combo = ComboOf(source_);
        if (combo->currentIndex() < 0) {
            if (source_ != IDC_FROM_LIST) {
                RefuseEntry(sources_->button(source_),
                            Format("Error - You dont have any %s!\nChoose another Breadth Source.",
                                   source_ == IDC_FROM_SECTOR ? "Sectors" : "Groups")
                                .c_str());
                return false;
            }
            // The list combo holds at least the whole list, so it can fall back to item 0 where
            // sectors and groups have to refuse.
            combo->setCurrentIndex(0);
        }
        sourceName = combo->currentText() == kWholeList ? "ALLSTOCK" : combo->currentText().toStdString();
        computeNeeded_ = true;
    }
    // Looked up before the market is created. The starting dates below and the reminder in accept
    // both depend on this answer.
    breadthExists_ = BreadthFileExists(sourceName);

    const std::string failed = Format("Error - Unable to open Ticker %s", symbol_.c_str());
    std::unique_ptr<Ticker> owner;
    if (new_) {
        const short first = first_->GetBDate();
        // The first date matters only when a download has no breadth file yet; with a file
        // present, or a computed source, a later date is let through.
        if (source_ == IDC_DOWNLOAD && !breadthExists_ && first > GetDosDate()) {
            RefuseEntry(first_, "Error - First Date is after the current Market Date!");
            return false;
        }
        const bool download = source_ == IDC_DOWNLOAD;
        QuietErrors quiet;
        // The source name goes into one of two arguments, the other staying empty: NASDAQ passes
        // OTCDATA, "" and 1, while a list TECH passes "", TECH and 0.
        owner.reset(new Market(symbol_.c_str(), price.c_str(), download ? sourceName.c_str() : "",
                               download ? "" : sourceName.c_str(), download ? 1 : 0));
        if (!owner || owner->isBad()) {
            RefuseEntry(nullptr, failed.c_str());
            return false;
        }
        Market& m = static_cast<Market&>(*owner);
        // Without breadth data the market starts with an empty range: a first date of 5000 gives
        // 4999 as last and interday date. When the file exists, the dates are left as the
        // constructor set them.
        if (!breadthExists_) {
            m.SetFirstData(first);
            m.SetLastData(static_cast<short>(first - 1));
            m.SetInterdayDate(static_cast<short>(first - 1));
        }
        // Computed sources keep the code XX; downloads carry their exchange's code.
        m.SetMarketCode(code.c_str());
        m.SetDescription(description.c_str());
    } else {
        // The source of an existing market is not rewritten here, so saving one never leads to the
        // reminder in accept.
        computeNeeded_ = false;
        QuietErrors quiet;
        owner.reset(GetTicker(symbol_.c_str(), TICKER_READWRITE, ctMarket));
        if (!owner || owner->isBad() || owner->isA() != ctMarket) {
            RefuseEntry(nullptr, failed.c_str());
            return false;
        }
        Market& m = static_cast<Market&>(*owner);
        // Each setter is called only when the value differs, so an unchanged market is not written
        // to through them.
        if (price != m.GetNdxFileName()) m.SetNdxFileName(price.c_str());
        if (description != m.GetDescription()) m.SetDescription(description.c_str());
    }
    if ((owner->isActive() != 0) != active_->isChecked()) owner->SetActiveStatus(active_->isChecked());
    // Releases the market before returning, because the Data editor and FillFromMarket work on the
    // same symbol next.
    owner.reset();
    // A second save, such as Data followed by OK, now updates the market instead of creating it
    // again.
    new_ = false;
    changed_ = true;
    // Describes this one market with the current market date as both first and last date. It is
    // filled after every successful save, whether or not a computation is needed.
    request_->allMarkets = 0;
    request_->markets = symbol_;
    request_->mode = 2;
    request_->firstDate = request_->lastDate = GetDosDate();
    return true;
}

void CModifyMarketDlg::accept() {
    const bool wasDownload = source_ == IDC_DOWNLOAD;
    if (!Save()) return;
    int result = 1;
    // The reminder appears only for a newly created market with a computed source and no breadth
    // file, unless the profile sets HintCompBreadth to 0; a missing entry counts as 1. The tests
    // run left to right, so the dialog opens only when the others hold. Its answer 1 ends this
    // dialog with 1165, any other with 1.
    if (computeNeeded_ && !wasDownload && !breadthExists_ &&
        GetPrivateProfileInt("Dorvan", "HintCompBreadth", 1, GetProfileName()) != 0 &&
        CBreadthReminderDlg(this).DoModal() == 1)
        result = 1165;
    EndDialog(result);
}
