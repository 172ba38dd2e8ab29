// The sharing rule: while a file is open through a handle, in this process or
// another, it can be neither deleted nor renamed, and it stays intact. Once
// every handle is closed both work again.
#include "platform/suiteio/files.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testhome.h"

#include <unistd.h>

namespace {

using lltest::readFile;
using lltest::writeFile;
using suiteio_test::Gate;
using suiteio_test::Process;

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

}  // namespace
