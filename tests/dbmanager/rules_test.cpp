// The enable rules of the database manager's commands: each rule over the
// window states the frame gathers, and the rule each built command carries.
#include "dbmanager/commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr Rule kRules[] = {Rule::Idle,     Rule::Master, Rule::Caret, Rule::ListSel,  Rule::Expand,
                           Rule::Contract, Rule::Lists,  Rule::Never, Rule::Platform, Rule::NotBuilt};

// A window with a master list holding a caret item, a tree with a selected,
// collapsed level and user lists in the project directory.
CommandState Everything() {
    CommandState s;
    s.masterItems = 3;
    s.masterCaret = true;
    s.treeItems = 2;
    s.treeSelection = true;
    s.canExpand = true;
    s.listsExist = true;
    return s;
}

struct StateCase {
    const char* name;
    CommandState state;
    // One letter per rule of kRules: Y enabled, - disabled.
    const char* enables;
};

CommandState With(void (*change)(CommandState&)) {
    CommandState s = Everything();
    change(s);
    return s;
}

}  // namespace

TEST(RuleEnables, EachRuleOverTheWindowStates) {
    const StateCase cases[] = {
        //                                                                  IMCLECLNPB
        {"everything", Everything(), "YYYYY-Y-Y-"},
        {"a task runs", With([](CommandState& s) { s.taskRunning = true; }), "--------Y-"},
        {"empty master list", With([](CommandState& s) {
             s.masterItems = 0;
             s.masterCaret = false;
         }),
         "Y---Y-Y-Y-"},
        {"no caret item", With([](CommandState& s) { s.masterCaret = false; }), "YY-YY-Y-Y-"},
        {"empty tree", With([](CommandState& s) {
             s.treeItems = 0;
             s.treeSelection = false;
             s.canExpand = false;
         }),
         "YY----Y-Y-"},
        {"no tree selection", With([](CommandState& s) { s.treeSelection = false; }), "YYY-Y-Y-Y-"},
        {"expanded level", With([](CommandState& s) {
             s.canExpand = false;
             s.canContract = true;
         }),
         "YYYY-YY-Y-"},
        {"a level without children", With([](CommandState& s) { s.canExpand = false; }), "YYYY--Y-Y-"},
        {"no user lists", With([](CommandState& s) { s.listsExist = false; }), "YYYYY---Y-"},
        {"nothing at all", CommandState{}, "Y-------Y-"},
    };
    for (const StateCase& c : cases) {
        std::string got;
        for (Rule rule : kRules) got += RuleEnables(rule, c.state) ? 'Y' : '-';
        EXPECT_EQ(got, c.enables) << c.name;
    }
}

TEST(RuleEnables, EveryBuiltCommandCarriesItsRule) {
    const std::map<int, Rule> built = {
        {ID_NEWS, Rule::Master},
        {ID_COHORTA, Rule::Idle},
        {ID_SYSTEM_MESSAGES, Rule::Idle},
        {ID_START_COMMUNICATIONS, Rule::Master},
        {ID_QUICK_LAUNCH, Rule::Idle},
        {ID_APP_EXIT, Rule::Idle},
        {ID_LIST_NEW, Rule::Master},
        {ID_LIST_DELETE, Rule::ListSel},
        {ID_LIST_SELECT, Rule::Lists},
        {ID_LIST_LOCATE_IN_MASTER, Rule::ListSel},
        {ID_LIST_EXPAND, Rule::Expand},
        {ID_LIST_CONTRACT, Rule::Contract},
        {ID_LIST_INSERT, Rule::ListSel},
        {ID_LIST_REMOVE, Rule::ListSel},
        {ID_TICKER_NEW, Rule::Idle},
        {ID_TICKER_LOCATE_IN_LIST, Rule::Caret},
        {ID_DISPLAY_FUNDAMENTALS, Rule::Master},
        {ID_CHART, Rule::Master},
        {ID_REBUILD_MASTER, Rule::Idle},
        {ID_TICKER_IMPORT, Rule::Idle},
        {ID_ADVANCED_DELETE, Rule::Idle},
        {ID_COMPUTE_GROUPS, Rule::Master},
        {ID_MARKET_BREADTH, Rule::Master},
        {ID_TECH_SUPPORT, Rule::Idle},
        {ID_APP_ABOUT, Rule::Idle},
        {ID_COMPANY_PROFILES, Rule::Master},
        {ID_DELETE_KEY, Rule::Platform},
        // The list and database maintenance commands.
        {ID_LIST_RENAME, Rule::ListSel},
        {ID_REMOVE_INACTIVE, Rule::ListSel},
        {ID_REBUILD_LISTS, Rule::Idle},
        {ID_CHANGE_STATUS, Rule::Master},
        {ID_CHANGE_DATES, Rule::Master},
        {ID_CLEAR_USER_CODES, Rule::Master},
        {ID_CHECK_DATA, Rule::Master},
        {ID_DELETE_NONTRADING, Rule::Master},
        {ID_SET_RS_TICKERS, Rule::Master},
        {ID_SET_RS_INDICES, Rule::Master},
        // Editing one ticker.
        {ID_TICKER_EDIT, Rule::Idle},
        {ID_TICKER_DELETE, Rule::Master},
        {ID_TICKER_RENAME, Rule::Master},
        // The preferences and the list reports.
        {ID_PREFERENCES, Rule::Idle},
        {ID_PRINT_MASTER, Rule::Master},
        {ID_PRINT_LIST, Rule::Caret},
        {ID_PRINT_EXCEPTION, Rule::Caret},
        {ID_FILE_PRINT_SETUP, Rule::Idle},
    };
    for (const Command& c : DorvanCommands()) {
        auto found = built.find(c.id);
        if (found == built.end()) {
            // A command without its rule here is one whose work is not built,
            // or one the suite never enables.
            EXPECT_TRUE(c.rule == Rule::NotBuilt || c.rule == Rule::Never || c.rule == Rule::Platform) << c.id;
            EXPECT_EQ(c.handler, nullptr) << c.id;
            continue;
        }
        EXPECT_EQ(c.rule, found->second) << c.id;
    }
    for (const auto& [id, rule] : built) EXPECT_NE(FindCommand(id), nullptr) << id;
}
