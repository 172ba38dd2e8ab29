// Write runs: the changes of one run commit together or not at all (also
// when the writer is killed part way), nested runs undo their own changes
// alone, a walk inside a run sees the run's own changes, and another program
// neither sees a run's changes nor commits its own until the run commits.
#include "platform/recfile/tbtree.h"
#include "tests/platform/recfile/recfixture.h"
#include "tests/support/killpoint/killpoint.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace lltest;

namespace {

class RecfileWriteRun : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        TBtree file("run.lis", NDX_CREATE, home().c_str());
        ASSERT_EQ(file.CreateNdx("main", 1, 16), 0);
    }

    std::vector<long> values() const {
        TBtree file("run.lis", NDX_READ, home().c_str());
        std::vector<long> all;
        for (long v = file.Next(0); v != -1; v = file.Next(0)) all.push_back(v);
        return all;
    }

    static std::string key(int i) { return Key({S("K" + std::to_string(1000 + i))}); }
};

TEST_F(RecfileWriteRun, ChangesCommitTogetherAndNestedRunsUndoTheirOwn) {
    TBtree file("run.lis", NDX_READWRITE, home().c_str());
    {
        TBtree::WriteRun run(file);
        ASSERT_TRUE(run.ok());
        ASSERT_EQ(file.Insert(0, key(1).data(), 1), 0);
        {
            TBtree::WriteRun inner(file);
            ASSERT_TRUE(inner.ok());
            ASSERT_EQ(file.Insert(0, key(2).data(), 2), 0);
            ASSERT_TRUE(inner.commit());
        }
        {
            TBtree::WriteRun undone(file);
            ASSERT_EQ(file.Insert(0, key(3).data(), 3), 0);
            ASSERT_EQ(file.Delete(0, key(1).data(), 1), 0);
        }
        EXPECT_EQ(values(), (std::vector<long>{}));  // another object sees nothing yet
        EXPECT_EQ(file.CreateNdx("second", 1, 16), -1);
        ASSERT_TRUE(run.commit());
    }
    EXPECT_EQ(values(), (std::vector<long>{1, 2}));
    {
        TBtree::WriteRun run(file);
        ASSERT_EQ(file.Insert(0, key(4).data(), 4), 0);
    }
    EXPECT_EQ(values(), (std::vector<long>{1, 2}));

    TBtree reader("run.lis", NDX_READ, home().c_str());
    TBtree::WriteRun none(reader);
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.commit());
}

// The cursor reads entries ahead; inside a run the file's header does not
// change until the commit, so the read-ahead must still see what the run
// itself changed, and what a rolled-back run took away again.
TEST_F(RecfileWriteRun, AWalkInsideARunSeesTheRunsOwnChanges) {
    TBtree file("run.lis", NDX_READWRITE, home().c_str());
    for (int i : {0, 2, 4, 6}) ASSERT_EQ(file.Insert(0, key(i).data(), i), 0);
    {
        TBtree::WriteRun run(file);
        ASSERT_EQ(file.Locate(0, key(0).data(), NDX_EXACT), 0);  // reads 2, 4 and 6 ahead
        ASSERT_EQ(file.Delete(0, key(2).data(), 2), 0);
        ASSERT_EQ(file.Insert(0, key(3).data(), 3), 0);
        std::vector<long> seen;
        for (long v = file.Next(0); v != -1; v = file.Next(0)) seen.push_back(v);
        EXPECT_EQ(seen, (std::vector<long>{3, 4, 6}));
        ASSERT_EQ(file.Locate(0, key(0).data(), NDX_EXACT), 0);  // reads 3, 4 and 6 ahead
    }
    std::vector<long> after;
    for (long v = file.Next(0); v != -1; v = file.Next(0)) after.push_back(v);
    EXPECT_EQ(after, (std::vector<long>{2, 4, 6}));
}

TEST_F(RecfileWriteRun, AKilledRunLeavesNoneOfItsChanges) {
    constexpr int kKeys = 300;
    auto work = [&] {
        TBtree file("run.lis", NDX_READWRITE, home().c_str());
        TBtree::WriteRun run(file);
        for (int i = 0; i < kKeys; ++i) file.Insert(0, key(i).data(), i);
        run.commit();
    };
    const int writes = lltest::CountCalls(lltest::KillCall::Pwrite, work);
    ASSERT_GT(writes, 1);
    for (int n = 1; n <= writes; ++n) {
        SetUp();
        ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Pwrite, n, work).killed) << n;
        const std::size_t count = values().size();
        EXPECT_TRUE(count == 0 || count == kKeys) << "killed at write " << n << ": " << count << " keys";
    }
}

TEST_F(RecfileWriteRun, AnotherProgramWaitsForTheRunToCommit) {
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    pid_t child = fork();
    if (child == 0) {
        // Once the run has begun: reads the file as it was, then waits to
        // write until the run has committed, and sees what it wrote.
        char go = 0;
        (void)!read(toChild[0], &go, 1);
        TBtree other("run.lis", NDX_READWRITE, home().c_str());
        char empty = other.Next(0) == -1;
        (void)!write(toParent[1], &empty, 1);
        TBtree::WriteRun later(other);
        bool sawRun = other.Locate(0, key(1).data(), NDX_EXACT) == 1;
        _exit(empty && later.ok() && sawRun && other.Insert(0, key(2).data(), 2) == 0 && later.commit() ? 0 : 1);
    }
    TBtree file("run.lis", NDX_READWRITE, home().c_str());
    std::vector<long> seen;
    {
        TBtree::WriteRun run(file);
        ASSERT_EQ(file.Insert(0, key(1).data(), 1), 0);
        (void)!write(toChild[1], "!", 1);
        char childSawNothing = 0;
        ASSERT_EQ(read(toParent[0], &childSawNothing, 1), 1);
        EXPECT_TRUE(childSawNothing);
        usleep(100'000);  // the child is now waiting on the run, or about to
        for (long v = file.Next(0); v != -1; v = file.Next(0)) seen.push_back(v);
        ASSERT_TRUE(run.commit());
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(seen, (std::vector<long>{1}));
    EXPECT_EQ(values(), (std::vector<long>{1, 2}));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

}  // namespace
