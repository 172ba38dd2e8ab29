// A kill point stops the child just before the chosen call, also when the call
// is made inside a shared library of the suite.
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testhome.h"

#include "platform/suiteio/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>

namespace {

class KillPoint : public lltest::SuiteHomeTest {};

TEST_F(KillPoint, StopsTheChildBeforeTheNthRenameOfALibrary) {
    const std::string a = homeFile("a"), b = homeFile("b"), c = homeFile("c");
    lltest::writeFile(a, "x");
    auto work = [&] {
        TOV_Rename(a.c_str(), b.c_str());
        TOV_Rename(b.c_str(), c.c_str());
    };
    EXPECT_EQ(lltest::CountCalls(lltest::KillCall::Rename, work), 2);  // the count runs the work too
    ASSERT_EQ(TOV_Rename(c.c_str(), a.c_str()), 0);
    const lltest::KillRun run = lltest::RunKilledAt(lltest::KillCall::Rename, 2, work);
    EXPECT_TRUE(run.killed);
    EXPECT_EQ(access(b.c_str(), F_OK), 0);  // the first rename happened, the second did not
    EXPECT_NE(access(c.c_str(), F_OK), 0);
    const lltest::KillRun whole =
        lltest::RunKilledAt(lltest::KillCall::Rename, 9, [&] { TOV_Rename(b.c_str(), c.c_str()); });
    EXPECT_FALSE(whole.killed);
    EXPECT_EQ(whole.exitStatus, 0);
    EXPECT_EQ(access(c.c_str(), F_OK), 0);
}

// Each kind is caught, in this build and under the sanitizers, whose own
// interceptors of the same calls sit between the program and the C library.
TEST_F(KillPoint, EveryKindOfCallIsCaughtAndCounted) {
    const std::string file = homeFile("f");
    lltest::writeFile(file, "x");
    const struct {
        lltest::KillCall call;
        std::function<void()> work;
    } cases[] = {
        {lltest::KillCall::Write,
         [&] {
             const int h = TOV_Open(file.c_str(), TOV_MODE_READWRITE);
             TOV_Write(h, "y", 1);
             TOV_Close(h);
         }},
        {lltest::KillCall::Pwrite,
         [&] {
             const int h = TOV_Open(file.c_str(), TOV_MODE_READWRITE);
             TOV_WriteAt(h, 0, "y", 1);
             TOV_Close(h);
         }},
        {lltest::KillCall::Fsync, [&] { TOV_Install(file.c_str(), file.c_str()); }},
        {lltest::KillCall::Unlink, [&] { TOV_Delete(file.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.call));
        lltest::writeFile(file, "x");
        EXPECT_GE(lltest::CountCalls(c.call, c.work), 1);
        lltest::writeFile(file, "x");
        EXPECT_TRUE(lltest::RunKilledAt(c.call, 1, c.work).killed);
        EXPECT_EQ(lltest::readFile(file), "x");  // nothing of the work's kind was done
    }
}

}  // namespace
