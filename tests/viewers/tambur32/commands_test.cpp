// The viewer's enable rules over the three documents it shows (an empty
// log, a log with lines, a named report) and the commands carrying them.
#include "viewers/tambur32/commands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One letter per command in this order: Y enabled, - disabled.
constexpr int kIds[] = {ID_MESSAGES_CLEAR, ID_FILE_PRINT,      ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_APP_EXIT,
                        ID_VIEW_TOOLBAR,   ID_VIEW_STATUS_BAR, ID_HELP_TECHSUPPORT,   ID_APP_ABOUT};

// Turns the enable rules for one state into a string, one letter per id of kIds, so a mismatch
// shows at once which command is wrong. A missing row returns a message instead, which then fails
// the comparison.
std::string Enables(const TamburState& state) {
    std::string got;
    for (int id : kIds) {
        const TamburCommandRow* row = ll::FindRow<TamburCommandRow>(TamburCommands(), id);
        if (!row) return "no row " + std::to_string(id);
        got += RuleEnables(row->rule, state) ? 'Y' : '-';
    }
    return got;
}

}  // namespace

// The state lists the line count, whether a report is named, then the two bars. Clearing needs
// lines and no named report, printing and preview need lines, the rest stay enabled: five lines of
// a named report give "-YYYYYYYY".
TEST(TamburRules, EachCommandOverTheDocuments) {
    const struct {
        const char* name;
        TamburState state;
        const char* enables;
    } cases[] = {
        //                                               CPVSXTBHA
        {"empty log", {0, false, true, true}, "---YYYYYY"},
        {"log with lines", {5, false, true, true}, "YYYYYYYYY"},
        {"named report", {5, true, true, true}, "-YYYYYYYY"},
        {"empty named report", {0, true, true, true}, "---YYYYYY"},
        {"bars hidden", {5, false, false, false}, "YYYYYYYYY"},
    };
    for (const auto& c : cases) EXPECT_EQ(Enables(c.state), c.enables) << c.name;
}

TEST(TamburRules, TheBarCommandsAloneAreCheckedAndFollowTheirBars) {
    for (const TamburCommandRow& row : TamburCommands()) {
        const bool bar = row.id == ID_VIEW_TOOLBAR || row.id == ID_VIEW_STATUS_BAR;
        EXPECT_EQ(row.checkable, bar) << row.id;
        // Rows with id 0 are not required to have a handler.
        if (row.id) {
            EXPECT_NE(row.handler, nullptr) << row.id;
        }
    }
    // The two states show opposite bars, so a rule that mixed up the bars or gave a fixed answer
    // would fail.
    const TamburState shown{1, false, true, false}, hidden{1, false, false, true};
    EXPECT_TRUE(RuleChecks(ID_VIEW_TOOLBAR, shown));
    EXPECT_FALSE(RuleChecks(ID_VIEW_STATUS_BAR, shown));
    EXPECT_FALSE(RuleChecks(ID_VIEW_TOOLBAR, hidden));
    EXPECT_TRUE(RuleChecks(ID_VIEW_STATUS_BAR, hidden));
}
