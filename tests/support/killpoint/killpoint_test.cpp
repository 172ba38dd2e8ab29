// A kill point stops the child just before the chosen call, also when the call
// is made inside a shared library of the suite.
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testhome.h"

#include "platform/suiteio/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
    const lltest::KillRun whole = lltest::RunKilledAt(lltest::KillCall::Rename, 9, [&] { TOV_Rename(b.c_str(), c.c_str()); });
    EXPECT_FALSE(whole.killed);
    EXPECT_EQ(whole.exitStatus, 0);
    EXPECT_EQ(access(c.c_str(), F_OK), 0);
}

}  // namespace
