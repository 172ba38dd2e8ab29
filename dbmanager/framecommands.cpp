// The frame's own commands: those whose meaning depends on the pane with
// the focus, the type-ahead ticker search, locating a symbol in the other
// pane, charting and starting the suite's other programs, and the broadcast
// message of the suite's programs.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/launch.h"
#include "dbmanager/listtoolbar.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/prompts.h"
#include "dbmanager/waitcursor.h"
#include "fundamentals/fundamentalsdlg.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/tokens.h"
#include "platform/suiteio/log.h"
#include "platform/suiteio/message.h"
#include "support/carvol32/appmanager.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"

#include <QPointer>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kChartLimit = 12;

// A pane without a current row gives null, from which a std::string must not be built; here it
// becomes an empty string.
std::string Current(const char* ticker) { return ticker ? ticker : ""; }

// A list name or file name split as a path: the name without directory and
// extension, and the extension with its dot.
void SplitName(const std::string& text, std::string& name, std::string& extension) {
    const std::string::size_type slash = text.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::string::size_type dot = file.rfind('.');
    // With no dot, npos makes substr take the whole name. "lists/TECH.lis" gives "TECH" and
    // ".lis"; "TECH" gives "TECH" and an empty extension.
    name = file.substr(0, dot);
    extension = dot == std::string::npos ? "" : file.substr(dot);
}

}  // namespace

void CMainFrame::OnPaneActivated(QWidget* pane) {
    if (pane == m_wndMasterList) {
        RunCommand(ID_TICKER_EDIT);
        m_wndMasterList->viewport()->update();
    } else if (pane == m_wndHeirList) {
        m_wndHeirList->ToggleCurrent();
    }
}

void CMainFrame::OnDeleteKey() {
    QWidget* focus = focusWidget();
    if (focus == m_wndMasterList) {
        RunCommand(ID_TICKER_DELETE);
    } else if (focus == m_wndHeirList) {
        char symbol[12];
        m_wndHeirList->GetCurrentSymbol(symbol);
        if (!*symbol) return;
        // The top symbol of the tree is the list's own name, so Delete there asks about the whole
        // list; on another symbol it removes just that one.
        RunCommand(std::strcmp(symbol, m_wndHeirList->ListName()) == 0 ? ID_LIST_DELETE : ID_LIST_REMOVE);
    }
}

// Opens the search prompt with the typed letter or digit as its first character, so 'q' starts it
// with "Q". The result is -1 for a key not taken here, which leaves it to the pane, and -2 once
// the prompt has run, even when it was cancelled.
int CMainFrame::OnCharToItem(QWidget* /*pane*/, int ch) {
    if (ch >= 'a' && ch <= 'z') ch = ch - 'a' + 'A';
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return -1;

    char text[9] = {static_cast<char>(ch), '\0'};
    // The QPointer turns null if the widget is destroyed while the prompt is open, hence the test
    // before the focus is given back.
    QPointer<QWidget> focus = QApplication::focusWidget();
    for (;;) {
        CInputDlg prompt(this, "Search", "Search for ticker:", text, sizeof text, 169);
        prompt.SetKeepCaret(1);
        if (prompt.DoModal() != 1) break;
        // A refused text goes round again and stays in the buffer, so the prompt is reopened with
        // it.
        if (!CheckForSpaces(text, 8, 1)) continue;
        m_wndMasterList->Locate(text, 1, 1);
        // The tree follows the ticker the master list landed on, which need not be the typed text.
        m_wndHeirList->Locate(Current(m_wndMasterList->GetCurrentTicker()).c_str());
        break;
    }
    if (focus) focus->setFocus();
    return -2;
}

void CMainFrame::OnLocateInList() {
    const char* current = m_wndMasterList->GetCurrentTicker();
    if (!current) return;
    const std::string ticker = current;
    {
        // The block ends the wait cursor before a message can appear.
        CWaitCursor wait;
        m_wndHeirList->Locate(ticker.c_str());
    }
    char symbol[12];
    m_wndHeirList->GetCurrentSymbol(symbol);
    // Success is judged by where the tree now stands, not by a result of Locate; the comparison is
    // exact, case included.
    if (ticker == symbol) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s is not in List %s!", ticker.c_str(), m_wndHeirList->ListName());
    DorvanBeep(MB_ICONEXCLAMATION);
    DorvanMessageBox(text, MB_ICONINFORMATION, 170);
}

void CMainFrame::OnLocateInMaster() {
    char symbol[12];
    m_wndHeirList->GetCurrentSymbol(symbol);
    if (!*symbol) return;
    m_wndMasterList->Locate(symbol, 1, 0);
    // The same test as in OnLocateInList, the other way round; a pane without a current row counts
    // as not found.
    if (Current(m_wndMasterList->GetCurrentTicker()) == symbol) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s is not in your Master Ticker List!", symbol);
    DorvanBeep(MB_ICONEXCLAMATION);
    DorvanMessageBox(text, MB_ICONINFORMATION, 170);
}

void CMainFrame::OnToggleLevel() { m_wndHeirList->ToggleCurrent(); }

void CMainFrame::OnListSelect() {
    // The bar comes first, as a selector in a hidden bar cannot take the focus.
    m_pToolBar->show();
    selector().setFocus();
    selector().showPopup();
}

// Sends the selected tickers, twelve at most, to the charting program as one ';'-separated text.
void CMainFrame::OnChart() {
    char tickers[512];
    // The tokenizer works on a writable buffer, so the returned string is copied first.
    std::snprintf(tickers, sizeof tickers, "%s", m_wndMasterList->GetSelectedTickers(1, kChartLimit).c_str());
    _tovtokcheck(tickers, 8);
    // Twelve symbols of 8 characters, each with its ';', take 108 bytes, which leaves room for the
    // NUL; the bounds on strncat cut anything longer.
    char joined[128] = "";
    int count = 0;
    for (char* item = _tovtok(tickers); item && count < kChartLimit; item = _tovtok(nullptr), ++count) {
        std::strncat(joined, item, sizeof joined - std::strlen(joined) - 1);
        std::strncat(joined, ";", sizeof joined - std::strlen(joined) - 1);
    }
    // With no ticker the program is not even started, and without the program no message is sent.
    if (!count || !Launch("mirtal32.exe", nullptr)) return;
    // Drops the last separator, "A;B;" becoming "A;B". The count tested above means there is text
    // to shorten.
    joined[std::strlen(joined) - 1] = '\0';
    PostTOVMessage(ChartTickers, joined);
}

void CMainFrame::OnDisplayFundamentals() { ViewFundamentalsDlg(FrameWindow(), m_wndMasterList->GetCurrentTicker()); }

void CMainFrame::OnNews() { Launch("porlen32", ""); }
void CMainFrame::OnQuickLaunch() { Launch("kestra32.exe", ""); }
void CMainFrame::OnCohorta() { Launch("quilla32.exe", ""); }
void CMainFrame::OnAppExit() { close(); }
void CMainFrame::OnAppAbout() { app_.OnAppAbout(); }
void CMainFrame::OnTechSupport() { app_.OnTechSupport(); }

// Brings the panes up to date after a change made by another program. The current list, symbol and
// ticker are noted before the switch, because a reload loses the position they are needed to
// restore.
int CMainFrame::OnTOVMessage(unsigned kind, intptr_t handle) {
    // The frame's own broadcasts come back here too; the command that sent one has already
    // refreshed the panes.
    if (IsMessageMine(handle)) return 0;
    const std::string list = m_wndHeirList->ListName();
    char symbol[12];
    m_wndHeirList->GetCurrentSymbol(symbol);
    const std::string ticker = Current(m_wndMasterList->GetCurrentTicker());
    // The same size as the text OnChart builds.
    char text[128];
    GetMessageData(handle, text, sizeof text);

    switch (kind) {
    case TickerChanged:
        // Without a text, another program rebuilt the master files: the
        // pane's record numbers name nothing any more.
        if (!*text) m_wndMasterList->Reload(m_wndMasterList->GetSortWord(), 1, 1);
        m_wndMasterList->viewport()->update();
        // Goes back to the ticker that was current before the reload; with none there is nothing
        // to look for.
        if (!ticker.empty()) m_wndMasterList->Locate(ticker.c_str(), 1, 0);
        break;
    case ChartTickers:
        if (!*text) break;
        m_wndMasterList->Locate(text, 1, 0);
        m_wndHeirList->Locate(text);
        break;
    case ListChanged: {
        if (!*text) break;
        std::string name, extension;
        SplitName(text, name, extension);
        // Only a bare name equal to the list on show reloads the tree. With "TECH" shown, the text
        // "TECH" does so, while "TECH.abc" names a file and is passed over.
        if (extension.empty() && name == list) ReloadListView(0, symbol);
        break;
    }
    case ReloadMasterList:
        m_wndMasterList->Reload(m_wndMasterList->GetSortWord(), 1, 1);
        if (!ticker.empty()) m_wndMasterList->Locate(ticker.c_str(), 1, 0);
        m_wndMasterList->viewport()->update();
        break;
    case SelectTickers: {
        char token[10];
        // The first ticker is located with 1 and the following ones with 0, which lets the pane
        // tell the start of a selection from an addition to it.
        for (int first = 1; GetToken(token, text, 8); first = 0) m_wndMasterList->Locate(token, first, 0);
        break;
    }
    default:
        break;
    }
    return 0;
}
