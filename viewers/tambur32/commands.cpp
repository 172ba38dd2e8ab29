// The viewer's command table.
#include "viewers/tambur32/commands.h"

#include "viewers/tambur32/doc.h"
#include "viewers/tambur32/mainframe.h"

#include <Qt>

namespace {

// Holds the viewer's commands as constant tables and answers, from a TamburState snapshot, which
// of them are enabled and which are checked. The frame hands the rows, RuleEnables and RuleChecks
// to its command table. Nothing here keeps state, so a new line count or a hidden bar shows in the
// menus only once the frame takes another snapshot.
constexpr int ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k).toCombined(); }

constexpr const char* kMessages = "&Messages";
constexpr const char* kView = "&View";
constexpr const char* kHelp = "&Help";

using F = CMainFrame;
using R = TamburRule;

// Separator rows have id 0 and no method. The trailing true marks the two rows whose ids
// RuleChecks answers, so another check-mark command needs both.
const TamburCommandRow kCommands[] = {
    {ID_MESSAGES_CLEAR, kMessages, nullptr, "&Clear", nullptr, ctrl(Qt::Key_C), "Clear system messages", R::Clear,
     &F::OnClear},
    {0, kMessages, nullptr, nullptr, nullptr, 0, nullptr, R::Always, nullptr},
    {ID_FILE_PRINT, kMessages, nullptr, "&Print...", nullptr, ctrl(Qt::Key_P), "Print system messages", R::Lines,
     &F::OnFilePrint},
    {ID_FILE_PRINT_PREVIEW, kMessages, nullptr, "Print Pre&view", nullptr, 0, "Display printed pages on screen",
     R::Lines, &F::OnFilePrintPreview},
    {ID_FILE_PRINT_SETUP, kMessages, nullptr, "P&rint Setup...", nullptr, 0, "Change the printer and printing options",
     R::Always, &F::OnFilePrintSetup},
    {0, kMessages, nullptr, nullptr, nullptr, 0, nullptr, R::Always, nullptr},
    {ID_APP_EXIT, kMessages, nullptr, "E&xit", nullptr, 0, "Quit system message viewer", R::Always, &F::OnAppExit},

    {ID_VIEW_TOOLBAR, kView, nullptr, "&Toolbar", nullptr, 0, nullptr, R::Always, &F::OnViewToolBar, true},
    {ID_VIEW_STATUS_BAR, kView, nullptr, "&Status Bar", nullptr, 0, nullptr, R::Always, &F::OnViewStatusBar, true},

    {ID_HELP_TECHSUPPORT, kHelp, nullptr, "&Tech Support...", nullptr, 0, "How to obtain technical support", R::Always,
     &F::OnTechSupport},
    {ID_APP_ABOUT, kHelp, nullptr, "&About System Messages...", nullptr, 0, nullptr, R::Always, &F::OnAppAbout},
};

const int kToolBar[] = {ID_MESSAGES_CLEAR, 0, ID_FILE_PRINT, ID_APP_ABOUT};

}  // namespace

bool RuleEnables(TamburRule rule, const TamburState& s) {
    switch (rule) {
    case TamburRule::Always:
        return true;
    case TamburRule::Clear:
        // CMainFrame::OnClear tests the same function, so menu and handler agree: 3 lines in the
        // log enable Clear, 3 lines in a named report do not.
        return CTamburDoc::ClearEnabled(s.lineCount, s.fileNamed);
    case TamburRule::Lines:
        return s.lineCount > 0;
    }
    return false;
}

bool RuleChecks(int id, const TamburState& s) {
    if (id == ID_VIEW_TOOLBAR) return s.toolBarShown;
    if (id == ID_VIEW_STATUS_BAR) return s.statusBarShown;
    return false;
}

// The span points into a static array, so it stays valid as long as the program runs.
std::span<const TamburCommandRow> TamburCommands() { return kCommands; }

std::span<const int> TamburToolBar() { return kToolBar; }
