// Ticker Maintenance: opening, the fill from the ticker or the defaults of a
// new one, the save of OK and "&Data...", and "&Notes...".
#include "dbmanager/tickermaintdlg.h"

#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/notefile.h"
#include "dbmanager/pricedatadlg.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "support/carvol32/appmanager.h"
#include "tasks/alllists.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The price formats of the display and store radios, by index.
const char kLetters[] = {'F', 'D', '4', 'I'};
// Runs parallel to kLetters, so one index gives both the stored letter and the button text: index
// 2 is '4' and "nnnnn.nnnn". Reorder or extend the two together, along with the loops that count
// to 4.
const char* const kFormatTexts[] = {"nnn nn/32", "nnnnn.nn", "nnnnn.nnnn", "nnnnnnnn"};

// Starts at 1 because 0 is also the answer for a letter not in the table: '4' gives 2, while both
// 'F' and an unknown letter give 0. The result is therefore always a valid radio index.
int FormatIndex(int letter) {
    for (int i = 1; i < 4; ++i)
        if (letter == kLetters[i]) return i;
    return 0;
}

// The caller owns the result and must test it both for null and for isBad(). Error boxes are held
// back only while the open itself runs.
Ticker* OpenQuietly(const char* symbol, int mode) {
    QuietErrors quiet;
    return GetTicker(symbol, mode, ctUndefined);
}

// Opens the ticker just to prove that it exists and can be read, then closes it again on return.
// Save uses it to check the two relative-strength symbols.
bool Opens(const char* symbol) {
    std::unique_ptr<Ticker> ticker(OpenQuietly(symbol, TICKER_READ));
    return ticker && !ticker->isBad();
}

// Cuts the text to the limit again, so the result never exceeds it whatever the edit's own maximum
// length is.
std::string Read(QLineEdit* edit, int limit) { return edit->text().left(limit).toLatin1().toStdString(); }

// The first local directory of the path list a new ticker of the class lives in.
const char* NewTickerDirectory(ClassType type) {
    // The group classes go to the group paths, ctPortFGroup to the profit paths, and every other
    // class to the equity paths. Save needs this only when it creates a ticker.
    switch (type) {
    case ctGroup:
    case ctSector:
    case ctMFundGroup:
        return FirstLocalPath(GetGroupPaths());
    case ctPortFGroup:
        return FirstLocalPath(GetProfitPaths());
    default:
        return FirstLocalPath(GetEquityPaths());
    }
}

}  // namespace

// Decides between three states by trying to open the symbol: writable, read-only, or new. Whether
// the ticker exists is not an argument, so the caller learns the outcome from IsNew() and
// Writable(). The controls are only built here; OnInitDialog fills them.
CTickerMaintDlg::CTickerMaintDlg(ClassType type, CMasterList* view, const char* symbol, QWidget* parent)
    : CDialog(parent), m_bGroup(IsAGroupClass(type)), m_pView(view), m_Class(type) {
    setObjectName("CTickerMaintDlg");
    first_ = new CTOVDateEdit(this);
    first_->SubclassEdit(IDC_FIRST, this);
    std::unique_ptr<Ticker> ticker(OpenQuietly(symbol, TICKER_READWRITE));
    if (ticker && !ticker->isBad()) {
        m_strSymbol = ticker->GetName();
        firstAtOpen_ = ticker->GetFirstData();
        m_bWritable = ticker->IsReadOnly() ? 0 : 1;
        m_bActive = ticker->isActive();
    } else {
        // The second attempt, for reading only, is made just when the first one returned no object
        // at all.
        if (!ticker) ticker.reset(OpenQuietly(symbol, TICKER_READ));
        if (ticker && !ticker->isBad()) {  // a read-only file opens for reading only
            m_strSymbol = ticker->GetName();
            firstAtOpen_ = ticker->GetFirstData();
            m_bWritable = 0;
            m_bActive = ticker->isActive();
        } else {
            // A new ticker keeps m_bWritable and m_bActive at their defaults of 1. Its symbol is
            // cut to 8 characters, and no file is created before Save.
            m_bNew = 1;
            m_strSymbol = std::string(symbol).substr(0, 8);
        }
    }
    // Closes the ticker before the dialog is shown. Fill, Save and OnData each open it again by
    // name, so no handle stays open while the user types.
    ticker.reset();

    auto* layout = new QGridLayout(this);
    // An id of 0 marks a plain caption that no other method looks up; the others get an object
    // name so that findChild can reach them.
    auto text = [this](const char* label, int id) {
        auto* l = new QLabel(label, this);
        if (id) l->setObjectName(ll::ControlName(id));
        return l;
    };
    // The object name set here is what Edit() searches for, so an edit made without this helper
    // would not be found by Fill or Save.
    auto edit = [this](int id, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ll::ControlName(id));
        e->setMaxLength(limit);
        return e;
    };
    layout->addWidget(text("Ticker:", 0), 0, 0);
    layout->addWidget(text("", IDC_SYMBOL), 0, 1);
    layout->addWidget(text("Type:", 0), 0, 2);
    layout->addWidget(text("", IDC_TYPE), 0, 3);
    layout->addWidget(text("D&escription:", 0), 1, 0);
    layout->addWidget(edit(IDC_DESCRIPTION, 35), 1, 1, 1, 3);
    layout->addWidget(text("&Market:", IDC_MARKET_LABEL), 2, 0);
    QLineEdit* market = edit(IDC_MARKET, 2);
    SetUpperCase(market);
    layout->addWidget(market, 2, 1);
    layout->addWidget(text("&Alias:", IDC_ALIAS_LABEL), 2, 2);
    QLineEdit* alias = edit(IDC_ALIAS, 8);
    SetUpperCase(alias);
    layout->addWidget(alias, 2, 3);
    active_ = new QCheckBox("A&ctive", this);
    active_->setObjectName(ll::ControlName(IDC_ACTIVE));
    layout->addWidget(active_, 3, 0);
    auto* rs = new QGroupBox("&Relative Strength Symbols", this);
    auto* rsLayout = new QGridLayout(rs);
    rsLayout->addWidget(new QLabel("Inde&x:", rs), 0, 0);
    QLineEdit* rsIndex = edit(IDC_RS_INDEX, 8);
    QLineEdit* rsTicker = edit(IDC_RS_TICKER, 8);
    SetUpperCase(rsIndex);
    SetUpperCase(rsTicker);
    rsLayout->addWidget(rsIndex, 0, 1);
    rsLayout->addWidget(new QLabel("&Ticker:", rs), 1, 0);
    rsLayout->addWidget(rsTicker, 1, 1);
    layout->addWidget(rs, 4, 0, 1, 2);
    auto* user = new QGroupBox("&User Code", this);
    auto* userLayout = new QVBoxLayout(user);
    userLayout->addWidget(edit(IDC_USER_CODE, 6));
    layout->addWidget(user, 4, 2, 1, 2);
    auto* dates = new QGroupBox("Date &Ranges", this);
    dates->setObjectName(ll::ControlName(IDC_DATE_RANGES));
    auto* datesLayout = new QGridLayout(dates);
    datesLayout->addWidget(new QLabel("&First:", dates), 0, 0);
    datesLayout->addWidget(first_, 0, 1);
    lastLabel_ = text("Last:", IDC_LAST_LABEL);
    last_ = text("", IDC_LAST);
    datesLayout->addWidget(lastLabel_, 1, 0);
    datesLayout->addWidget(last_, 1, 1);
    layout->addWidget(dates, 5, 0, 1, 2);
    displayBox_ = new QGroupBox("D&isplay As:", this);
    displayBox_->setObjectName(ll::ControlName(IDC_DISPLAY_AS));
    storeBox_ = new QGroupBox("&Store As:", this);
    storeBox_->setObjectName(ll::ControlName(IDC_STORE_AS));
    display_ = new QButtonGroup(this);
    store_ = new QButtonGroup(this);
    auto* displayLayout = new QVBoxLayout(displayBox_);
    auto* storeLayout = new QVBoxLayout(storeBox_);
    for (int i = 0; i < 4; ++i) {
        // The button id within each group is the index i, not the control id. That lets Fill
        // select with button(index) and Save turn checkedId() straight into a letter of kLetters.
        displayLayout->addWidget(GroupRadio(kFormatTexts[i], IDC_DISPLAY_FIRST + i, display_, i, displayBox_));
        storeLayout->addWidget(GroupRadio(kFormatTexts[i], IDC_STORE_FIRST + i, store_, i, storeBox_));
    }
    layout->addWidget(displayBox_, 6, 0, 1, 2);
    layout->addWidget(storeBox_, 6, 2, 1, 2);
    auto* buttons = new QVBoxLayout;
    QPushButton* ok = IdButton("OK", IDC_OK, this);
    ok->setDefault(true);
    QPushButton* cancel = IdButton("Cancel", 2, this);
    QPushButton* help = IdButton("Help", 57670, this);
    help->setEnabled(false);
    QPushButton* data = IdButton("&Data...", IDC_DATA, this);
    QPushButton* notes = IdButton("&Notes...", IDC_NOTES, this);
    for (QPushButton* b : {ok, cancel, help, data, notes}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons, 0, 4, 7, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(data, &QPushButton::clicked, this, &CTickerMaintDlg::OnData);
    connect(notes, &QPushButton::clicked, this, &CTickerMaintDlg::OnNotes);
    // Qt sends textEdited for typing but not for setText, so filling the field leaves m_strRSIndex
    // alone. Once the user types, the remembered value is empty and Save treats any non-empty
    // symbol as changed, even the same one typed again.
    connect(rsIndex, &QLineEdit::textEdited, this, [this] { m_strRSIndex.clear(); });
    // Lets eventFilter see the date field lose the focus, which is when FirstDateLeft corrects the
    // date.
    first_->installEventFilter(this);
    resize(DialogUnits(242, 197));
}

CTickerMaintDlg::~CTickerMaintDlg() {
    if (m_pNotepad) KillNotepad(m_pNotepad);
}

// findChild searches the whole tree below the dialog, so edits that a layout moved into a group
// box are found as well. It returns null for an id without an edit, and the callers here use the
// result unchecked.
QLineEdit* CTickerMaintDlg::Edit(int id) const { return findChild<QLineEdit*>(ll::ControlName(id)); }

// Both pointers are only kept for OnData to pass on. They are not owned or freed here, so they
// must stay valid as long as the dialog can open the price editor.
void CTickerMaintDlg::SetCheckData(CheckStruct* check, TicTaskStruct* task) {
    m_pCheck = check;
    m_pTask = task;
}

// Fill must run before EnableControls, which relies on the m_bHasData that Fill works out.
bool CTickerMaintDlg::OnInitDialog() {
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s Ticker", m_bNew ? "New" : "Edit");
    if (!m_bWritable) ll::CopyText(caption, std::string(caption) + " (read only)");
    setWindowTitle(caption);
    Fill();
    EnableControls();
    return true;
}

void CTickerMaintDlg::Fill() {
    // A ticker that cannot be opened any more is shown with the defaults of a new one, the same
    // branch a new symbol takes.
    std::unique_ptr<Ticker> ticker(m_bNew ? nullptr : OpenQuietly(m_strSymbol.c_str(), TICKER_READ));
    findChild<QLabel*>(ll::ControlName(IDC_TYPE))->setText(ClassToString(m_Class));
    auto* symbol = findChild<QLabel*>(ll::ControlName(IDC_SYMBOL));
    if (ticker && !ticker->isBad()) {
        symbol->setText(QString::fromLatin1(ticker->GetName()));
        Edit(IDC_DESCRIPTION)->setText(QString::fromLatin1(ticker->GetDescription()));
        if (!m_bGroup) Edit(IDC_ALIAS)->setText(QString::fromLatin1(ticker->GetCusip()));
        active_->setChecked(ticker->isActive() != 0);
        first_->SetBDate(ticker->GetFirstData());
        // A ticker without prices is stored with its last date one day before its first. With
        // first 100 and last 99 this gives 0; with first and last both 100 there is one day of
        // data.
        m_bHasData = ticker->GetLastData() >= ticker->GetFirstData();
        last_->setText(bdate2str(ticker->GetLastData()));
        if (!m_bGroup) Edit(IDC_MARKET)->setText(QString::fromLatin1(ticker->GetMarketCode()));
        m_cDisplay = static_cast<char>(ticker->GetDisplayType());
        display_->button(FormatIndex(m_cDisplay))->setChecked(true);
        store_->button(FormatIndex(ticker->GetStoreType()))->setChecked(true);
        Edit(IDC_RS_TICKER)->setText(QString::fromLatin1(ticker->GetRSTicker()));
        m_strRSIndex = ticker->GetRSMarket();
        Edit(IDC_RS_INDEX)->setText(QString::fromLatin1(m_strRSIndex.c_str()));
        Edit(IDC_USER_CODE)->setText(QString::fromLatin1(ticker->GetUserCode()));
    } else {
        symbol->setText(QString::fromLatin1(m_strSymbol.c_str()));
        active_->setChecked(true);
        // Symbols of up to four characters start with "NY", longer ones with "OC": "ABCD" gets
        // "NY" and "ABCDE" gets "OC".
        if (!m_bGroup) Edit(IDC_MARKET)->setText(m_strSymbol.size() < 5 ? "NY" : "OC");
        const std::string defaultFirst = m_pView ? m_pView->GetDefaultFirstDate() : std::string();
        // The first date last used in this master list view wins; without a view or a remembered
        // date it is 24 months before today.
        const short first = defaultFirst.empty() ? DateNMonthsBack(GetDosDate(), 24) : str2bdate(defaultFirst.c_str());
        first_->SetBDate(first);
        last_->setText(bdate2str(static_cast<short>(first - 1)));
        // Stocks and warrants start with index 0, the 32nds format 'F'; every other class starts
        // with index 1, the two-decimal format 'D'. Display and store begin alike.
        const int index = m_Class == ctStock || m_Class == ctWarrant ? 0 : 1;
        m_cDisplay = kLetters[index];
        display_->button(index)->setChecked(true);
        store_->button(index)->setChecked(true);
        const std::string rs = m_pView ? m_pView->GetDefaultRSIndex() : std::string();
        m_strRSIndex = rs.empty() ? "SPX" : rs;
        Edit(IDC_RS_INDEX)->setText(QString::fromLatin1(m_strRSIndex.c_str()));
    }
    // Equal values mean that no save has changed the display format yet; OnData compares the two
    // to see whether it has something to put back.
    m_cDisplaySaved = m_cDisplay;
}

// The store format is locked once prices exist, and the first date can be typed only for a new
// ticker. "&Data..." and "&Notes..." wait until the ticker exists. A read-only ticker keeps both
// buttons.
void CTickerMaintDlg::EnableControls() {
    if (m_bWritable) {
        if (m_bHasData) storeBox_->setEnabled(false);
        if (m_bNew) {
            findChild<QPushButton*>(ll::ControlName(IDC_DATA))->setEnabled(false);
            findChild<QPushButton*>(ll::ControlName(IDC_NOTES))->setEnabled(false);
        } else {
            first_->setEnabled(false);
        }
    } else {
        displayBox_->setEnabled(false);
        storeBox_->setEnabled(false);
        first_->setEnabled(false);
        for (int id : {IDC_DESCRIPTION, IDC_MARKET, IDC_ALIAS}) Edit(id)->setEnabled(false);
        active_->setEnabled(false);
    }
    if (m_bGroup)
        for (int id : {IDC_MARKET, IDC_MARKET_LABEL, IDC_ALIAS, IDC_ALIAS_LABEL})
            findChild<QWidget*>(ll::ControlName(id))->hide();
    const bool showLast = m_bHasData && !m_bNew;
    last_->setVisible(showLast);
    lastLabel_->setVisible(showLast);
}

// Keeps the shown last date one day before the first, the mark of an empty ticker. If today is
// 5000 and 5003 was entered, first becomes 5000 and last 4999. With data present the last date is
// real and must not be touched.
void CTickerMaintDlg::FirstDateLeft() {
    if (m_bHasData) return;
    short first = first_->GetBDate();
    if (first == kNoDate) return;
    if (first > GetDosDate()) {
        first = GetDosDate();
        first_->SetBDate(first);
    }
    last_->setText(bdate2str(static_cast<short>(first - 1)));
}

bool CTickerMaintDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == first_ && event->type() == QEvent::FocusOut) FirstDateLeft();
    // The event is passed on, so the date field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// Both relative-strength symbols are checked before the ticker is opened, so a refused entry
// neither creates a file nor leaves a half-written one. A read-only ticker reports success without
// writing, which lets OK close and "&Data..." go on.
bool CTickerMaintDlg::Save() {
    if (!m_bWritable) return true;
    const std::string rsIndex = Read(Edit(IDC_RS_INDEX), 8);
    char text[128];
    if (!rsIndex.empty()) {
        if (!Opens(rsIndex.c_str())) {
            std::snprintf(text, sizeof text, "Error - Relative Strength Index %s Not Found", rsIndex.c_str());
            RefuseEntry(Edit(IDC_RS_INDEX), text);
            return false;
        }
        if (rsIndex != m_strRSIndex && m_pView) m_pView->SetDefaultRSIndex(rsIndex);
    }
    const std::string rsTicker = Read(Edit(IDC_RS_TICKER), 8);
    if (!rsTicker.empty() && !Opens(rsTicker.c_str())) {
        std::snprintf(text, sizeof text, "Error - Relative Strength Ticker %s Not Found", rsTicker.c_str());
        RefuseEntry(Edit(IDC_RS_TICKER), text);
        return false;
    }
    std::unique_ptr<Ticker> ticker;
    {
        // Holds back the library's own error boxes; a failure is reported once, by the message
        // below.
        QuietErrors quiet;
        if (m_bNew)
            ticker.reset(new Ticker(m_strSymbol.c_str(), TICKER_CREATE, m_Class, NewTickerDirectory(m_Class), 0));
        else
            ticker.reset(GetTicker(m_strSymbol.c_str(), TICKER_READWRITE, ctUndefined));
    }
    if (!ticker || ticker->isBad()) {
        std::snprintf(text, sizeof text, "Error - Unable to open Ticker %s", m_strSymbol.c_str());
        RefuseEntry(Edit(IDC_RS_INDEX), text);
        return false;
    }
    ticker->SetDescription(Read(Edit(IDC_DESCRIPTION), 35).c_str());
    ticker->SetIsA(m_Class);
    ticker->SetCusip(Read(Edit(IDC_ALIAS), 8).c_str());
    const int active = active_->isChecked() ? 1 : 0;
    ticker->SetActiveStatus(active);
    short first = first_->GetBDate();
    // An empty or invalid date falls back on the date the opened ticker already holds.
    if (first == kNoDate) first = ticker->GetFirstData();
    ticker->SetFirstData(first);
    if (!m_bHasData) {
        ticker->SetFirstData(first);
        // Marks the range as empty by ending it the day before it starts. This must stay limited
        // to tickers without data, since it would otherwise cut off the stored prices' range.
        ticker->SetLastData(static_cast<short>(first - 1));
        ticker->SetInterdayDate(static_cast<short>(first - 1));
        if (m_pView) m_pView->SetDefaultFirstDate(bdate2str(first));
    }
    ticker->SetRSTicker(rsTicker.c_str());
    if (rsIndex != m_strRSIndex) ticker->SetRSMarket(rsIndex.c_str());
    ticker->SetMarketCode(Read(Edit(IDC_MARKET), 2).c_str());
    ticker->SetUserCode(Read(Edit(IDC_USER_CODE), 6).c_str());
    // checkedId() is -1 when no button is checked; the lower bound of 0 turns that into 'F'
    // instead of reading before the array.
    m_cDisplaySaved = kLetters[std::max(0, display_->checkedId())];
    ticker->SetDisplayType(m_cDisplaySaved);
    // The store format is written only at creation; for an existing ticker the radio has no effect
    // here.
    if (m_bNew) ticker->SetStoreType(kLetters[std::max(0, store_->checkedId())]);
    const bool created = m_bNew;
    // Destroys the ticker object before the lists are updated. The flag was copied first because
    // m_bNew is cleared further down.
    ticker.reset();
    // Lists are touched for every new ticker, but for an existing one only when the check box
    // differs from the last known status: 1 to 1 does nothing, 1 to 0 does.
    if (created || active != m_bActive) {
        CListStatus status(active, m_strSymbol.c_str());
        m_bListsChanged = 1;
    }
    // From here on the ticker counts as existing, so a second Save opens it instead of creating it
    // again, and compares against the status just written.
    m_bNew = 0;
    m_bActive = active;
    return true;
}

bool CTickerMaintDlg::Validate() { return Save(); }

// The editor works on the ticker by symbol, so the entries are saved first; a refused save keeps
// it closed.
void CTickerMaintDlg::OnData() {
    if (!Save()) return;
    int result = 2;
    {
        CPriceDataDlg editor(m_strSymbol.c_str(), m_bWritable, this);
        editor.SetCheckData(m_pCheck, m_pTask);
        result = editor.DoModal();
    }
    if (!m_bWritable) return;
    const bool displayChanged = m_cDisplaySaved != m_cDisplay;
    // Opened for writing only when the display letter has to be put back. If Fill read 'F' and the
    // save wrote 'D', 'F' is stored again here while the radio stays on 'D', so a later OK writes
    // 'D'.
    std::unique_ptr<Ticker> ticker(OpenQuietly(m_strSymbol.c_str(), displayChanged ? TICKER_READWRITE : TICKER_READ));
    if (!ticker || ticker->isBad()) return;
    // A display change made by the save lasts only when OK is pressed.
    if (displayChanged) ticker->SetDisplayType(m_cDisplay);
    if (result == 1201) {
        // Closes the ticker before the dialog ends, because the caller then runs the data check.
        ticker.reset();
        EndDialog(1201);
        return;
    }
    // The editor may have added or removed prices, so the range is read back from the file. A
    // stale m_bHasData of 0 would make the next Save reset the range to empty.
    first_->SetBDate(ticker->GetFirstData());
    last_->setText(bdate2str(ticker->GetLastData()));
    m_bHasData = ticker->GetLastData() >= ticker->GetFirstData();
    if (m_bHasData) {
        last_->show();
        lastLabel_->show();
        storeBox_->setEnabled(false);
    }
}

// The previous editor is handed back in and replaced by the result, so only the latest pointer is
// kept for the destructor to end.
void CTickerMaintDlg::OnNotes() { m_pNotepad = OpenNoteFile(m_strSymbol.c_str(), m_pNotepad); }
