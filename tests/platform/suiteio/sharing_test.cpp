// The sharing rule: while a file is open through a handle, in this process or
// another, it can be neither deleted nor renamed (nor installed over where
// the caller asks for that), and it stays intact. Once every handle is closed
// both work again. A sole writer keeps the writers of other processes out.
#include "platform/suiteio/files.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testhome.h"

#include <unistd.h>

namespace {

using lltest::Gate;
using lltest::Process;
using lltest::readFile;
using lltest::writeFile;

class SuiteIoSharing : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        TOV_SetAutoLibErrors(0);
        writeFile(path(), "ticker data");
    }
    void TearDown() override { TOV_SetAutoLibErrors(1); }
    std::string path() const { return homeFile("IBM.dta"); }

    // Delete and rename both refuse, and the file is as it was.
    void expectRefused() {
        EXPECT_LT(TOV_Delete(path().c_str()), 0);
        EXPECT_LT(TOV_Rename(path().c_str(), homeFile("moved.dta").c_str()), 0);
        EXPECT_EQ(readFile(path()), "ticker data");
        EXPECT_NE(access(homeFile("moved.dta").c_str(), F_OK), 0);
    }
};

TEST_F(SuiteIoSharing, AFileOpenInAnotherProcessCannotBeDeletedOrRenamed) {
    for (int mode : {TOV_MODE_READ, TOV_MODE_READWRITE}) {
        SCOPED_TRACE("held with mode " + std::to_string(mode));
        Gate opened, release;
        Process holder = Process::fork([&] {
            int h = TOV_Open(path().c_str(), mode);
            opened.signal(h >= 1 ? 'y' : 'n');
            release.wait();
            TOV_Close(h);
            return 0;
        });
        ASSERT_EQ(opened.wait(), 'y');
        expectRefused();
        release.signal();
        EXPECT_EQ(holder.finish(), 0);
    }
    // Gone with its last handle: the rule no longer holds the file.
    EXPECT_EQ(TOV_Rename(path().c_str(), homeFile("moved.dta").c_str()), 0);
    EXPECT_GT(TOV_Delete(homeFile("moved.dta").c_str()), 0);
}

TEST_F(SuiteIoSharing, AHandleOfThisProcessAlsoHoldsTheFile) {
    int first = TOV_Open(path().c_str(), TOV_MODE_READ);
    int second = TOV_Open(homeFile("ibm.DTA").c_str(), TOV_MODE_READ);
    ASSERT_GE(first, 1);
    ASSERT_GE(second, 1);
    expectRefused();
    TOV_Close(first);
    expectRefused();  // the second handle still holds it
    TOV_Close(second);
    EXPECT_GT(TOV_Delete(path().c_str()), 0);
}

TEST_F(SuiteIoSharing, ASoleWriterKeepsOutTheSoleWritersOfOtherProcessesOnly) {
    Gate opened, release;
    Process holder = Process::fork([&] {
        int h = TOV_Open(path().c_str(), TOV_MODE_READWRITE | TOV_MODE_SOLE_WRITER);
        opened.signal(h >= 1 ? 'y' : 'n');
        release.wait();
        TOV_Write(h, "TICKER", 6);
        TOV_Close(h);
        return 0;
    });
    ASSERT_EQ(opened.wait(), 'y');
    for (int mode : {TOV_MODE_READWRITE, TOV_MODE_CREATE, TOV_MODE_CREATE_RW}) {
        SCOPED_TRACE(mode);
        EXPECT_LT(TOV_Open(path().c_str(), mode | TOV_MODE_SOLE_WRITER), 0);
        EXPECT_EQ(readFile(path()), "ticker data");  // a refused create empties nothing
    }
    // Readers, and writers that do not ask to be alone, still open it.
    for (int mode : {TOV_MODE_READ, TOV_MODE_READWRITE}) {
        const int h = TOV_Open(path().c_str(), mode);
        EXPECT_GE(h, 1) << mode;
        TOV_Close(h);
    }
    release.signal();
    EXPECT_EQ(holder.finish(), 0);
    EXPECT_EQ(readFile(path()), "TICKER data");

    // The claim went with the holder; handles of one process share it.
    const int first = TOV_Open(path().c_str(), TOV_MODE_READWRITE | TOV_MODE_SOLE_WRITER);
    const int second = TOV_Open(homeFile("ibm.DTA").c_str(), TOV_MODE_CREATE_RW | TOV_MODE_SOLE_WRITER);
    ASSERT_GE(first, 1);
    ASSERT_GE(second, 1);
    EXPECT_EQ(readFile(path()), "");
    TOV_Close(first);
    auto otherProcessGetsIt = [&] {
        return Process::fork([&] {
                   const int h = TOV_Open(path().c_str(), TOV_MODE_READWRITE | TOV_MODE_SOLE_WRITER);
                   return h >= 1 ? 1 : 0;
               }).finish() == 1;
    };
    EXPECT_FALSE(otherProcessGetsIt());  // the second handle still holds the claim
    TOV_Close(second);
    EXPECT_TRUE(otherProcessGetsIt());
}

TEST_F(SuiteIoSharing, AnInstallOverAFileInUseCanBeRefused) {
    writeFile(homeFile("scratch"), "new data");
    const int h = TOV_Open(path().c_str(), TOV_MODE_READ);
    ASSERT_GE(h, 1);
    EXPECT_LT(TOV_InstallUnused(homeFile("scratch").c_str(), path().c_str()), 0);
    EXPECT_EQ(readFile(path()), "ticker data");
    EXPECT_EQ(readFile(homeFile("scratch")), "new data");
    TOV_Close(h);
    EXPECT_EQ(TOV_InstallUnused(homeFile("scratch").c_str(), path().c_str()), 0);
    EXPECT_EQ(readFile(path()), "new data");
    // A target that does not exist yet is not in use.
    writeFile(homeFile("scratch"), "more");
    EXPECT_EQ(TOV_InstallUnused(homeFile("scratch").c_str(), homeFile("fresh.dta").c_str()), 0);
    EXPECT_EQ(readFile(homeFile("fresh.dta")), "more");
}

}  // namespace
