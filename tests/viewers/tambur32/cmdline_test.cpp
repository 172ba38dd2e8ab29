// The viewer's command line: switches, file and title as the suite's
// programs write them, and a command line of any length.
#include "viewers/tambur32/cmdline.h"

#include <gtest/gtest.h>

namespace {

// One command line and all that parsing it should give. Where no title is written, title holds the
// fallback: the file's name, or the log's own title when no file is named either.
struct Case {
    const char* line;
    bool print, erase, fileNamed;
    const char* file;
    const char* title;
};

// A switch is a slash and one letter, so in "/pe r.txt T" the e already begins the file name and
// the rest is the title. An unknown switch such as /x is skipped. One space after the file is
// dropped and further ones belong to the title: three spaces leave two.
TEST(TamburCommandLineTest, SwitchesFileAndTitle) {
    const Case cases[] = {
        {"/p r.txt Weekly Report", true, false, true, "r.txt", "Weekly Report"},
        {"/p r.txt", true, false, true, "r.txt", "r.txt"},
        {"/p/e r.txt", true, true, true, "r.txt", "r.txt"},
        {"/p /e r.txt", true, true, true, "r.txt", "r.txt"},
        {"/pe r.txt T", true, false, true, "e", "r.txt T"},
        {"", false, false, false, "sysmsg.log", "System Messages"},
        {"/e", false, true, false, "sysmsg.log", "System Messages"},
        {"  r.txt   spaced title", false, false, true, "r.txt", "  spaced title"},
        {"r.txt ", false, false, true, "r.txt", "r.txt"},
        {"/x/p r.txt", true, false, true, "r.txt", "r.txt"},
        {"/", false, false, false, "sysmsg.log", "System Messages"},
        {"/p fund.txt Fundamental Data", true, false, true, "fund.txt", "Fundamental Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TamburCommandLine line = ParseCommandLine(c.line);
        EXPECT_EQ(line.print, c.print);
        EXPECT_EQ(line.erase, c.erase);
        EXPECT_EQ(line.fileNamed, c.fileNamed);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.title, c.title);
    }
}

TEST(TamburCommandLineTest, LongCommandLineIsTakenWhole) {
    // Lengths of 150 and 300 characters would show a name or title cut to a small fixed buffer.
    std::string file(150, 'f'), title(300, 't');
    TamburCommandLine line = ParseCommandLine("/p " + file + " " + title);
    EXPECT_TRUE(line.print);
    EXPECT_EQ(line.file, file);
    EXPECT_EQ(line.title, title);
}

TEST(TamburCommandLineTest, ArgumentsJoinWithSingleSpaces) {
    // Writable arrays, because argv holds char pointers that are not const. The program's name is
    // left out of the joined line, and the title's inner space gets no quotes.
    char program[] = "tambur32", p[] = "/p", file[] = "r.txt", title[] = "Weekly Report";
    char* argv[] = {program, p, file, title, nullptr};
    EXPECT_EQ(JoinArguments(4, argv), "/p r.txt Weekly Report");
    EXPECT_EQ(JoinArguments(1, argv), "");
}

}  // namespace
