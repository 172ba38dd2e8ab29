// The system-messages log: exactly the caller's text and CR LF per line, in a
// file made when absent, and whole lines when several processes append at once.
#include "platform/suiteio/log.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testhome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace {

using lltest::Gate;
using lltest::Process;

class SuiteIoLog : public lltest::SuiteHomeTest {};

TEST_F(SuiteIoLog, AppendsTheCallersTextWithCrLf) {
    EXPECT_EQ(TOV_LogPath(), home() + "sysmsg.log");
    TOV_Log("001 03/15/2024 10:20 Rebuilt IBM");
    // An empty text still makes a line, the bare CR LF between the other two.
    TOV_Log("");
    TOV_Log("tab\there; and \"quotes\"");
    EXPECT_EQ(lltest::readFile(home() + "sysmsg.log"),
              "001 03/15/2024 10:20 Rebuilt IBM\r\n\r\ntab\there; and \"quotes\"\r\n");
}

TEST_F(SuiteIoLog, KeepsALogFileCopiedUnderAnotherCase) {
    lltest::writeFile(home() + "SYSMSG.LOG", "old\r\n");
    // The line has to go to the file found under the other spelling; on a file system that keeps
    // case, opening sysmsg.log directly would start a second log.
    TOV_Log("new");
    EXPECT_EQ(lltest::readFile(home() + "SYSMSG.LOG"), "old\r\nnew\r\n");
}

// A run keeps the log open between lines; what happens to the file between
// two lines of a run shows in the second as it would without the run.
TEST_F(SuiteIoLog, ARunsLinesLandAsSingleLinesWould) {
    struct Case {
        const char* what;
        // Called with the home's path while the run is open, after "one" and before "two".
        std::function<void(const std::string& home)> between;
        std::string expected;  // the home's log after "one", the event, "two"
    };
    const Case cases[] = {
        {"another process appends",
         [](const std::string&) {
             // A fatal assertion returns only from this lambda, so "two" is still logged and the
             // comparison at the end runs as well.
             ASSERT_EQ(Process::fork([] {
                           TOV_Log("other");
                           return 0;
                       }).finish(),
                       0);
         },
         "one\r\nother\r\ntwo\r\n"},
        {"the viewer clears the log", [](const std::string& home) { TOV_Delete((home + "sysmsg.log").c_str()); },
         "two\r\n"},
        {"the log is emptied in place", [](const std::string& home) { lltest::writeFile(home + "sysmsg.log", ""); },
         "two\r\n"},
        {"nothing", [](const std::string&) {}, "one\r\ntwo\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one home, so the previous log is removed; a missing file is no error
        // here.
        std::filesystem::remove(home() + "sysmsg.log");
        {
            ll::LogRun outer;
            ll::LogRun run;  // runs nest
            TOV_Log("one");
            // Deleting the log can leave the run holding a file without a name, and emptying it
            // can leave a position of 5, just after "one" and CR LF. In both cases "two" must
            // start at byte 0 of the file now at that path.
            c.between(home());
            TOV_Log("two");
        }
        // Written after both runs have ended, so it checks that single lines carry on in the same
        // file.
        TOV_Log("after");
        EXPECT_EQ(lltest::readFile(home() + "sysmsg.log"), c.expected + "after\r\n");
    }
}

TEST_F(SuiteIoLog, ARunFollowsTheHomeToItsLog) {
    const std::string other = home() + "other/";
    lltest::writeFile(home() + "sysmsg.log", "");
    std::filesystem::create_directories(other);
    // Copied into a string before setenv changes the variable, as the pointer from getenv may not
    // survive that.
    const std::string first = getenv("TOV_HOME");
    {
        ll::LogRun run;
        TOV_Log("here");
        // The home changes while the run is open, so "there" must not go to the log the run
        // already used.
        setenv("TOV_HOME", other.c_str(), 1);
        TOV_Log("there");
        setenv("TOV_HOME", first.c_str(), 1);
    }
    EXPECT_EQ(lltest::readFile(home() + "sysmsg.log"), "here\r\n");
    EXPECT_EQ(lltest::readFile(other + "sysmsg.log"), "there\r\n");
}

TEST_F(SuiteIoLog, LinesOfConcurrentProcessesNeverInterleave) {
    constexpr int kWriters = 3, kLines = 10000;
    // A long tail makes a torn or interleaved write easy to see.
    const std::string tail(90, '.');
    // Holds the writers back until all are forked; otherwise the first could finish before the
    // last begins, and nothing would overlap. Each writer waits once, hence one signal per writer
    // below.
    Gate start;
    std::vector<Process> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(Process::fork([&, w] {
            start.wait();
            for (int i = 0; i < kLines; ++i)
                TOV_Log(("w" + std::to_string(w) + " " + std::to_string(i) + " " + tail).c_str());
            return 0;
        }));
    for (int w = 0; w < kWriters; ++w) start.signal();
    for (auto& writer : writers) ASSERT_EQ(writer.finish(), 0);

    std::string log = lltest::readFile(TOV_LogPath());
    std::set<std::pair<int, int>> seen;
    std::size_t at = 0, lines = 0;
    while (at < log.size()) {
        std::size_t end = log.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "unterminated line at byte " << at;
        std::string text = log.substr(at, end - at);
        int writer = -1, index = -1;
        // sscanf stops after the second number and would accept any tail, so the line is rebuilt
        // from both numbers and compared in full.
        ASSERT_EQ(std::sscanf(text.c_str(), "w%d %d", &writer, &index), 2) << text;
        ASSERT_EQ(text, "w" + std::to_string(writer) + " " + std::to_string(index) + " " + tail);
        ASSERT_TRUE(writer >= 0 && writer < kWriters && index >= 0 && index < kLines) << text;
        // The insertion fails for a pair already seen. Together with the range check and the count
        // of 3 * 10000 = 30000 at the end, this proves that each line arrived exactly once.
        ASSERT_TRUE(seen.emplace(writer, index).second) << "line repeated: " << writer << " " << index;
        ++lines;
        // Skips the CR LF, to the first byte of the next line.
        at = end + 2;
    }
    EXPECT_EQ(lines, std::size_t{kWriters} * kLines);
    EXPECT_EQ(seen.size(), std::size_t{kWriters} * kLines);
}

}  // namespace
