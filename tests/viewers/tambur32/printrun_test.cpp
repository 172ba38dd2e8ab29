// A real unattended run of the viewer, "tambur32 /p <file> <title>", with
// the print folder set: the PDF it writes holds the page layout (title and
// date centred above the lines, the page footer below), read back with
// pdftotext.
#include "tests/support/testhome.h"
#include "tests/viewers/tambur32/pdftext.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class TamburPrintRunTest : public lltest::SuiteHomeTest {
protected:
    TamburPrintRunTest() {
        setenv("TOV_PRINT_TO", out.path().c_str(), 1);
        setenv("TOV_CLOCK", "2026-03-04 10:00:00", 1);  // a Wednesday
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ~TamburPrintRunTest() override {
        unsetenv("TOV_PRINT_TO");
        unsetenv("TOV_CLOCK");
    }

    std::vector<std::string> pdfs() const { return lltest::PdfFiles(out.path()); }

    static double middle(const std::string& line) {
        size_t start = line.find_first_not_of(' '), end = line.find_last_not_of(' ');
        return (start + end) / 2.0;
    }

    lltest::TempDir out;
};

TEST_F(TamburPrintRunTest, PrintsTitleDateLinesAndPageFooterWithoutAWindow) {
    lltest::writeFile(homeFile("r.txt"), "alpha one\r\nbeta two\nunfinished");
    ASSERT_EQ(lltest::runProgram("tambur32", {"/p", "r.txt", "Weekly", "Report"}), 0);
    std::vector<std::string> files = pdfs();
    ASSERT_EQ(files.size(), 1u);
    auto pages = lltest::PdfPages(files[0]);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string>& lines = pages[0];
    EXPECT_EQ(lltest::NonBlank(lines),
              (std::vector<std::string>{"Weekly Report", "03/04/26", "alpha one", "beta two", "Page 1"}));
    // Title and date share a centre; the lines start at the left edge.
    std::string title, date;
    for (const std::string& line : lines) {
        if (line.find("Weekly Report") != std::string::npos) title = line;
        if (line.find("03/04/26") != std::string::npos) date = line;
    }
    EXPECT_NEAR(middle(title), middle(date), 1.0);
    EXPECT_GT(title.find_first_not_of(' '), 10u);
}

TEST_F(TamburPrintRunTest, TitleWiderThanThePagePrintsClippedNotCut) {
    std::string title;
    for (int i = 0; i < 30; ++i) title += "Word" + std::to_string(i) + " ";
    title += "End";
    lltest::writeFile(homeFile("r.txt"), "only line\n");
    ASSERT_EQ(lltest::runProgram("tambur32", {"/p", "r.txt", title}), 0);
    std::vector<std::string> files = pdfs();
    ASSERT_EQ(files.size(), 1u);
    auto pages = lltest::PdfPages(files[0]);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> lines = lltest::NonBlank(pages[0]);
    ASSERT_GE(lines.size(), 3u);
    // The middle of the long title is on the page, well past 83 characters' worth.
    EXPECT_NE(lines[0].find("Word15"), std::string::npos);
    EXPECT_EQ(lines.back(), "Page 1");
}

TEST_F(TamburPrintRunTest, PrintAndEraseSwitchesPrintTheReportAndDeleteTheLog) {
    lltest::writeFile(homeFile("r.txt"), "a\n");
    lltest::writeFile(homeFile("sysmsg.log"), "old message\r\n");
    ASSERT_EQ(lltest::runProgram("tambur32", {"/p/e", "r.txt"}), 0);
    EXPECT_EQ(pdfs().size(), 1u);
    EXPECT_EQ(access(homeFile("sysmsg.log").c_str(), F_OK), -1);
    EXPECT_EQ(lltest::readFile(homeFile("r.txt")), "a\n");
}

}  // namespace
