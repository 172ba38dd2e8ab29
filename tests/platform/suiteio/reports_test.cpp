// Automatic error reports: a failed file operation reaches the reporter with
// a text naming the path and the reason while reports are on, and nothing is
// reported while they are off; memory shortages always are.
#include "platform/suiteio/files.h"
#include "tests/support/testhome.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Provokes failing calls and compares what the error reporter receives. The capture function
// appends each title and text to the file-level list, which the fixture empties before a test. The
// fixture also installs capture and afterwards restores the previous reporter and the automatic
// setting. The last test takes capture out again to watch the default reporter through a
// redirected standard error.
struct Report {
    std::string title, text;
};

std::vector<Report> reports;

void capture(const char* title, const char* text) { reports.push_back({title, text}); }

class SuiteIoReports : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        reports.clear();
        previous_ = TOV_SetErrorReporter(capture);
    }
    void TearDown() override {
        TOV_SetErrorReporter(previous_);
        TOV_SetAutoLibErrors(1);
    }

private:
    TOVErrorReporter previous_ = nullptr;
};

struct FailingCall {
    const char* what;
    std::function<void(const std::string& home)> call;
    std::string expected;  // part of the report's text
};

TEST_F(SuiteIoReports, FailedFileOperationsAreReportedOnlyWhileOn) {
    // The table is built inside the test because the expected texts contain home(), which belongs
    // to the fixture.
    const FailingCall calls[] = {
        {"open", [](const std::string& h) { TOV_Open((h + "none.dat").c_str(), TOV_MODE_READ); },
         "Cannot open \"" + home() + "none.dat\": No such file or directory"},
        {"delete", [](const std::string& h) { TOV_Delete((h + "none.dat").c_str()); }, "Cannot delete"},
        {"rename", [](const std::string& h) { TOV_Rename((h + "none.dat").c_str(), (h + "b").c_str()); },
         "Cannot rename \"" + home() + "none.dat\" to \"" + home() + "b\""},
        {"read",
         [](const std::string&) {
             char c;
             TOV_Read(77, &c, 1);
         },
         "handle 77"},
        {"install", [](const std::string& h) { TOV_Install((h + "none.tmp").c_str(), (h + "t").c_str()); },
         "Cannot install"},
        {"delete held",
         [](const std::string& h) {
             // The file is held by its own handle during the delete. Exactly one report is
             // expected, so the open and the close must add none.
             int fd = TOV_Open((h + "held").c_str(), TOV_MODE_CREATE);
             TOV_Delete((h + "held").c_str());
             TOV_Close(fd);
         },
         "in use"},
    };
    for (const FailingCall& c : calls) {
        SCOPED_TRACE(c.what);
        TOV_SetAutoLibErrors(1);
        EXPECT_EQ(TOV_GetAutoLibErrors(), 1);
        // Cleared for each half, so the count covers this one call.
        reports.clear();
        c.call(home());
        // Stops here on a wrong count, as the next lines index the first report.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].title, "File Error");
        EXPECT_NE(reports[0].text.find(c.expected), std::string::npos) << reports[0].text;

        TOV_SetAutoLibErrors(0);
        EXPECT_EQ(TOV_GetAutoLibErrors(), 0);
        reports.clear();
        // The same call fails again, now with reports off, so silence comes from the setting and
        // not from success.
        c.call(home());
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(SuiteIoReports, MemoryShortagesAreReportedEvenWhileOff) {
    // Switched off first, so both reports below must bypass the setting.
    TOV_SetAutoLibErrors(0);
    TOV_ErrorHandler("Page Cache", 8, 5);
    TOV_ErrorHandler("Indicators", 8, 6);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title, "Page Cache");
    EXPECT_NE(reports[0].text.find("page cache"), std::string::npos);
    EXPECT_EQ(reports[1].title, "Indicators");
    EXPECT_NE(reports[1].text.find("indicator"), std::string::npos);
}

TEST_F(SuiteIoReports, TheDefaultReporterWritesTitleAndTextToStandardError) {
    EXPECT_EQ(TOV_SetErrorReporter(nullptr), &capture);  // null puts the default back
    std::string log = homeFile("stderr.txt");
    // Keeps the real standard error open under another number while descriptor 2 points at the
    // log.
    int saved = dup(2);
    int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 2);
    close(file);
    TOV_Open(homeFile("none.dat").c_str(), TOV_MODE_READ);
    // Restored before the checks, so later error output does not land in the log being compared.
    dup2(saved, 2);
    close(saved);
    EXPECT_EQ(lltest::readFile(log),
              "File Error: Cannot open \"" + homeFile("none.dat") + "\": No such file or directory\n");
    // The failed open went to the default reporter alone; capture saw nothing.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
