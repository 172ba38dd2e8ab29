// The system-messages log: exactly the caller's text and CR LF per line, in a
// file made when absent, and whole lines when several processes append at once.
#include "platform/suiteio/log.h"
#include "platform/suiteio/home.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testhome.h"

#include <cstdio>
#include <set>
#include <vector>

namespace {

using lltest::Gate;
using lltest::Process;

class SuiteIoLog : public lltest::SuiteHomeTest {};

TEST_F(SuiteIoLog, AppendsTheCallersTextWithCrLf) {
    EXPECT_EQ(TOV_LogPath(), home() + "sysmsg.log");
    TOV_Log("001 03/15/2024 10:20 Rebuilt IBM");
    TOV_Log("");
    TOV_Log("tab\there; and \"quotes\"");
    EXPECT_EQ(lltest::readFile(home() + "sysmsg.log"),
              "001 03/15/2024 10:20 Rebuilt IBM\r\n\r\ntab\there; and \"quotes\"\r\n");
}

TEST_F(SuiteIoLog, KeepsALogFileCopiedUnderAnotherCase) {
    lltest::writeFile(home() + "SYSMSG.LOG", "old\r\n");
    TOV_Log("new");
    EXPECT_EQ(lltest::readFile(home() + "SYSMSG.LOG"), "old\r\nnew\r\n");
}

TEST_F(SuiteIoLog, LinesOfConcurrentProcessesNeverInterleave) {
    constexpr int kWriters = 3, kLines = 10000;
    // A long tail makes a torn or interleaved write easy to see.
    const std::string tail(90, '.');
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
        ASSERT_EQ(std::sscanf(text.c_str(), "w%d %d", &writer, &index), 2) << text;
        ASSERT_EQ(text, "w" + std::to_string(writer) + " " + std::to_string(index) + " " + tail);
        ASSERT_TRUE(writer >= 0 && writer < kWriters && index >= 0 && index < kLines) << text;
        ASSERT_TRUE(seen.emplace(writer, index).second) << "line repeated: " << writer << " " << index;
        ++lines;
        at = end + 2;
    }
    EXPECT_EQ(lines, std::size_t{kWriters} * kLines);
    EXPECT_EQ(seen.size(), std::size_t{kWriters} * kLines);
}

}  // namespace
