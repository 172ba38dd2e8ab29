// The command table. Texts are the program's own, blanks included ("Locate
// ticker" carries six before its key label, "Locate in List" five). Commands
// whose work is not built yet stay in the menus, disabled.
#include "dbmanager/commands.h"

#include "dbmanager/mainframe.h"

#include <Qt>

#include <iterator>

namespace {

constexpr int key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyCombination(modifiers, k).toCombined();
}

constexpr const char* kManager = "&Manager";
constexpr const char* kList = "&List";
constexpr const char* kTicker = "&Ticker";
constexpr const char* kUtilities = "&Utilities";
constexpr const char* kHelp = "&Help";
constexpr const char* kPrint = "&Print";
constexpr const char* kRSSymbols = "Set &RS Symbols";

using F = CMainFrame;

const Command kCommands[] = {
    {ID_CONFIGURE_PATHS, kManager, nullptr, "&Configure Data Paths...", nullptr, 0,
     "Setup data directories for various data formats", Rule::Never, nullptr},
    {ID_PREFERENCES, kManager, nullptr, "&Preferences...", nullptr, 0, "Change Perferences", Rule::Idle,
     &F::OnPreferences},
    {ID_TICKER_IMPORT, kManager, nullptr, "Ticker Import Utility...", nullptr, 0, "Import Tickers from the data CD",
     Rule::Idle, &F::OnTickerImport},
    {ID_PRINT_MASTER, kManager, kPrint, "&Master Ticker List", nullptr, 0,
     "Print the symbols in the Master Ticker List", Rule::Master, &F::OnPrintMaster},
    {ID_PRINT_LIST, kManager, kPrint, "&Selected List", nullptr, 0, "Print symbols in the current User List",
     Rule::Caret, &F::OnPrintList},
    {ID_PRINT_EXCEPTION, kManager, kPrint, "&Exception List", nullptr, 0,
     "Print the symbols which are not contained in the current User List.", Rule::Caret, &F::OnPrintException},
    {ID_FILE_PRINT_SETUP, kManager, nullptr, "&Print Setup...", nullptr, 0, "Setup up default printer", Rule::Idle,
     &F::OnPrintSetup},
    {ID_NEWS, kManager, nullptr, "&News", nullptr, 0, "Download and Display News\nCompany News", Rule::Master,
     &F::OnNews},
    {ID_CONFIGURE_FUNDAMENTALS, kManager, nullptr, "Configure &Fundamentals", nullptr, 0,
     "Configure fundamental information for downloading.\nConfigure Fundamentals", Rule::NotBuilt, nullptr},
    {ID_COHORTA, kManager, nullptr, "Cohort&a", nullptr, 0, "Start or show the TOV Cohorta Program\nCohorta",
     Rule::Idle, &F::OnCohorta},
    {ID_MERGE_DATABASES, kManager, nullptr, "&Merge Data Bases...", nullptr, 0,
     "Transfer stored data to other formats.", Rule::Never, nullptr},
    {ID_EXPORT_DATABASES, kManager, nullptr, "&Export to Data Bases...", nullptr, 0,
     "Export tickers in Master Ticker List to other formats", Rule::Never, nullptr},
    {ID_SYSTEM_MESSAGES, kManager, nullptr, "&System Messages", nullptr, 0, "View Systems Messages\nSystem Messages",
     Rule::Idle, nullptr},
    {ID_START_COMMUNICATIONS, kManager, nullptr, "&Start Communications...", nullptr, 0,
     "Start Telephone update\nStart Communications", Rule::Master, nullptr},
    {ID_QUICK_LAUNCH, kManager, nullptr, "&Quick Launch Menu", nullptr, 0,
     "Start or show the TOV Quick Launch Menu\nQuick Launch Menu", Rule::Idle, &F::OnQuickLaunch},
    {ID_APP_EXIT, kManager, nullptr, "E&xit", nullptr, 0, "Exit TOV Ledgerline", Rule::Idle, &F::OnAppExit},

    {ID_LIST_NEW, kList, nullptr, "&New...", nullptr, 0, "Create a new User or Group/Sector List\nCreate List",
     Rule::Master, &F::OnListNew},
    {ID_LIST_DELETE, kList, nullptr, "&Delete...", "Del", 0,
     "Delete the current User or Group/Sector List\nDelete List", Rule::ListSel, &F::OnListDelete},
    {ID_LIST_RENAME, kList, nullptr, "Re&name...", nullptr, 0, "Rename current User List", Rule::ListSel,
     &F::OnListRename},
    {ID_LIST_SELECT, kList, nullptr, "&Select...", nullptr, 0, "Select an existing List", Rule::Lists,
     &F::OnListSelect},
    {ID_LIST_LOCATE_IN_MASTER, kList, nullptr, "&Locate ticker      ", "F4", key(Qt::Key_F4),
     "Locate highlighted Ticker in Master Ticker List\nLocate in Master", Rule::ListSel, &F::OnLocateInMaster},
    {ID_LIST_EXPAND, kList, nullptr, "E&xpand level", "+", key(Qt::Key_Plus, Qt::KeypadModifier),
     "Expand the current level of the current User List", Rule::Expand, &F::OnToggleLevel},
    {ID_LIST_CONTRACT, kList, nullptr, "&Contract level", "-", key(Qt::Key_Minus, Qt::KeypadModifier),
     "Contract the current level of the current User List", Rule::Contract, &F::OnToggleLevel},
    {ID_LIST_INSERT, kList, nullptr, "&Insert ticker(s)...", nullptr, 0,
     "Insert selected Ticker(s) from Master Ticker List as children of this level\nInsert to List", Rule::ListSel,
     &F::OnInsertTickers},
    {ID_LIST_REMOVE, kList, nullptr, "&Remove ticker...", nullptr, 0,
     "Remove selected Ticker from this level\nRemove from List", Rule::ListSel, &F::OnRemoveTicker},
    {ID_REMOVE_INACTIVE, kList, nullptr, "R&emove inactive ticker(s)...", nullptr, 0,
     "Remove Tickers in your List which are shown as inactive.", Rule::ListSel, &F::OnRemoveInactive},
    {ID_REBUILD_LISTS, kList, nullptr, "Rebuild &All Lists", nullptr, 0, "Rebuild and compress all User Lists",
     Rule::Idle, &F::OnRebuildLists},

    {ID_TICKER_NEW, kTicker, nullptr, "&New...", "Ins", key(Qt::Key_Insert), "Create a new Ticker\nCreate Ticker",
     Rule::Idle, &F::OnTickerNew},
    {ID_TICKER_EDIT, kTicker, nullptr, "&Edit...", "F2", key(Qt::Key_F2),
     "Edit the currently selected Ticker\nEdit Ticker", Rule::Idle, &F::OnTickerEdit},
    {ID_TICKER_DELETE, kTicker, nullptr, "&Delete...", "Del", 0, "Delete the selected Ticker(s)", Rule::Master,
     &F::OnTickerDelete},
    {ID_TICKER_RENAME, kTicker, nullptr, "&Rename...", nullptr, 0, "Rename the selected Ticker", Rule::Master,
     &F::OnTickerRename},
    {ID_TICKER_LOCATE_IN_LIST, kTicker, nullptr, "&Locate in List     ", "F3", key(Qt::Key_F3),
     "Locate highlighted Ticker in Master List in User list\nLocate in List", Rule::Caret, &F::OnLocateInList},
    {ID_DISPLAY_FUNDAMENTALS, kTicker, nullptr, "Display &Fundamentals...", nullptr, 0,
     "Display Fundamentals Information for Ticker\nDisplay Fundamentals", Rule::Master, &F::OnDisplayFundamentals},
    {ID_CHART, kTicker, nullptr, "&Chart Ticker(s)", nullptr, 0,
     "Chart the selected ticker(s) in Master Ticker List.\nChart Ticker(s)", Rule::Master, &F::OnChart},

    {ID_REBUILD_MASTER, kUtilities, nullptr, "&Rebuild Master Ticker List", nullptr, 0,
     "Rebuild the Master Ticker List (formally Include new data files)", Rule::Idle, &F::OnRebuildMaster},
    {ID_CHANGE_STATUS, kUtilities, nullptr, "Change &Status Code(s)...", nullptr, 0, "Activate or Inactivate Tickers.",
     Rule::Master, &F::OnChangeStatus},
    {ID_CHANGE_DATES, kUtilities, nullptr, "Change Start &Date(s)...", nullptr, 0,
     "Change the starting date for Ticker data file(s).", Rule::Master, &F::OnChangeDates},
    {ID_CLEAR_USER_CODES, kUtilities, nullptr, "Clear &User Codes..", nullptr, 0,
     "Clears User Codes For all Tickers in Master Ticker List", Rule::Master, &F::OnClearUserCodes},
    {ID_CHECK_DATA, kUtilities, nullptr, "Chec&k Ticker Data...", nullptr, 0, "Checks Validity of Ticker Data",
     Rule::Master, &F::OnCheckData},
    {ID_DELETE_NONTRADING, kUtilities, nullptr, "Delete &Non-Trading Stock(s)...", nullptr, 0,
     "Delete Stocks which are no longer updating from your data service.", Rule::Master, &F::OnDeleteNonTrading},
    {ID_ADVANCED_DELETE, kUtilities, nullptr, "&Advanced Ticker Delete...", nullptr, 0,
     "Delete Ticker(s) that meet a certain criteria.", Rule::Idle, &F::OnAdvancedDelete},
    {ID_SET_RS_TICKERS, kUtilities, kRSSymbols, "Set RS &Tickers...", nullptr, 0,
     "Sets Relative Strength Tickers for symbols in  a User List.", Rule::Master, &F::OnSetRSTickers},
    {ID_SET_RS_INDICES, kUtilities, kRSSymbols, "Set RS &Indices...", nullptr, 0,
     "Sets Relative Strength Index for symbols.", Rule::Master, &F::OnSetRSIndices},
    {ID_COMPUTE_GROUPS, kUtilities, nullptr, "&Compute Group/Sector Indices...", nullptr, 0,
     "Compute Group and Sector files.", Rule::Master, &F::OnComputeGroups},
    {ID_MARKET_BREADTH, kUtilities, nullptr, "&Market Breadth Builder...", nullptr, 0,
     "Compute breath for markets derived from Lists or Data Base", Rule::Master, &F::OnMarketBreadth},

    {ID_HELP_INDEX, kHelp, nullptr, "&Index", "F1", 0, "List Help topics", Rule::NotBuilt, nullptr},
    {ID_HELP_USING, kHelp, nullptr, "&Using Help", nullptr, 0, "Display instructions about how to use help",
     Rule::NotBuilt, nullptr},
    {ID_TECH_SUPPORT, kHelp, nullptr, "&Tech Support...", nullptr, 0, "How to obtain technical support", Rule::Idle,
     &F::OnTechSupport},
    {ID_APP_ABOUT, kHelp, nullptr, "&About TOV Ledgerline...", nullptr, 0,
     "Display program information, version number and copyright", Rule::Idle, &F::OnAppAbout},

    {ID_DELETE_KEY, nullptr, nullptr, nullptr, nullptr, key(Qt::Key_Delete), nullptr, Rule::Platform, &F::OnDeleteKey},
    {ID_HELP, nullptr, nullptr, nullptr, nullptr, key(Qt::Key_F1), "Display help for current task or command",
     Rule::NotBuilt, nullptr},
    {ID_CONTEXT_HELP, nullptr, nullptr, nullptr, nullptr, key(Qt::Key_F1, Qt::ShiftModifier),
     "Display help for clicked on buttons, menus and windows", Rule::NotBuilt, nullptr},
    {ID_DEFAULT_HELP, nullptr, nullptr, nullptr, nullptr, 0, nullptr, Rule::NotBuilt, nullptr},
    {ID_COMPANY_PROFILES, nullptr, nullptr, nullptr, nullptr, 0, "Display Company Profiles\nCompany Profiles",
     Rule::Master, nullptr},
    {ID_LIST_SELECTOR, nullptr, nullptr, nullptr, nullptr, 0, "Selected User or Group/Sector List\nSelected List",
     Rule::Platform, nullptr},
};

const int kRemoved[] = {ID_MERGE_DATABASES,      ID_CONFIGURE_PATHS, ID_EXPORT_DATABASES, ID_CONFIGURE_FUNDAMENTALS,
                        ID_START_COMMUNICATIONS, ID_SYSTEM_MESSAGES, ID_COMPANY_PROFILES};

const int kToolBar[] = {ID_LIST_NEW,
                        ID_LIST_INSERT,
                        ID_LIST_REMOVE,
                        ID_LIST_LOCATE_IN_MASTER,
                        0,
                        ID_LIST_SELECTOR,
                        0,
                        ID_TICKER_NEW,
                        ID_TICKER_EDIT,
                        ID_TICKER_LOCATE_IN_LIST,
                        0,
                        0,
                        0,
                        ID_CHART,
                        ID_DISPLAY_FUNDAMENTALS,
                        0,
                        0,
                        0,
                        ID_QUICK_LAUNCH,
                        ID_NEWS,
                        0,
                        ID_COHORTA};
static_assert(std::size(kToolBar) == 22);

const ContextItem kTreeMenu[] = {
    {ID_LIST_LOCATE_IN_MASTER, "&Locate Ticker in Master List"},
    {0, nullptr},
    {ID_LIST_EXPAND, "&Expand Level"},
    {ID_LIST_CONTRACT, "&Contract Level"},
    {0, nullptr},
    {ID_LIST_INSERT, "&Insert Ticker(s)..."},
    {ID_LIST_REMOVE, "Remove Ticker..."},
    {0, nullptr},
    {ID_LIST_NEW, "Create &New List..."},
    {ID_LIST_SELECT, "&Select List..."},
};

const ContextItem kMasterMenu[] = {
    {ID_TICKER_EDIT, "&Edit Ticker..."},
    {ID_TICKER_DELETE, "&Delete Ticker..."},
    {ID_TICKER_RENAME, "&Rename Ticker..."},
    {0, nullptr},
    {ID_TICKER_LOCATE_IN_LIST, "&Locate Ticker in List"},
    {ID_DISPLAY_FUNDAMENTALS, "Display &Fundamentals"},
    {ID_CHART, "&Chart Ticker"},
};

}  // namespace

bool RuleEnables(Rule rule, const CommandState& s) {
    const bool idle = !s.taskRunning;
    switch (rule) {
    case Rule::Idle:
        return idle;
    case Rule::Master:
        return idle && s.masterItems > 0;
    case Rule::Caret:
        return idle && s.treeItems > 0 && s.masterItems > 0 && s.masterCaret;
    case Rule::ListSel:
        return idle && s.treeItems > 0 && s.treeSelection && s.masterItems > 0;
    case Rule::Expand:
        return idle && s.canExpand;
    case Rule::Contract:
        return idle && s.canContract;
    case Rule::Lists:
        return idle && s.listsExist;
    case Rule::Platform:
        return true;
    case Rule::Never:
    case Rule::NotBuilt:
        return false;
    }
    return false;
}

std::span<const Command> DorvanCommands() { return kCommands; }

const Command* FindCommand(int id) { return ll::FindRow<Command>(kCommands, id); }

std::span<const int> RemovedAtStartUp() { return kRemoved; }

std::span<const int> ToolBarLayout() { return kToolBar; }

std::span<const ContextItem> ContextMenuItems(int menu) {
    if (menu == MENU_TREE) return kTreeMenu;
    if (menu == MENU_MASTER) return kMasterMenu;
    return {};
}
