// Scratch files: where they are made and how they are named, and the sweep
// that the first scratch file of a process in a directory makes there: files
// left by makers that died go, those a live maker holds stay.
#include "platform/suiteio/files.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testhome.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using lltest::Gate;
using lltest::Process;

class SuiteIoScratch : public lltest::SuiteHomeTest {
protected:
    SuiteIoScratch() { std::filesystem::create_directory(dir()); }
    std::string dir() const { return homeFile("data/"); }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            found.insert(entry.path().filename().string());
        return found;
    }
};

TEST_F(SuiteIoScratch, AScratchFileIsNewEmptyAndBesideWhatItIsFor) {
    lltest::writeFile(dir() + "prices.dta", "old");
    std::string path;
    const int h = TOV_CreateScratch(dir().c_str(), path);
    ASSERT_GE(h, 1);
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(path.substr(0, path.size() - name.size()), dir());
    EXPECT_EQ(name.size(), 14u);
    EXPECT_EQ(name.substr(0, 4), "~tov");
    EXPECT_EQ(name.substr(10), ".tmp");
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_END), 0);
    EXPECT_EQ(TOV_Write(h, "new", 3), 3);
    EXPECT_LT(TOV_Delete(path.c_str()), 0);  // held by its handle
    EXPECT_EQ(TOV_Install(path.c_str(), (dir() + "prices.dta").c_str()), 0);
    TOV_Close(h);
    EXPECT_EQ(lltest::readFile(dir() + "prices.dta"), "new");

    // An unnamed one leaves no name behind, and goes with its handle.
    const int unnamed = TOV_CreateUnnamed(dir().c_str());
    ASSERT_GE(unnamed, 1);
    EXPECT_EQ(names(), std::set<std::string>{"prices.dta"});
    EXPECT_EQ(TOV_Write(unnamed, "scratch", 7), 7);
    EXPECT_EQ(TOV_Seek(unnamed, 0, TOV_SEEK_SET), 0);
    char back[8] = {};
    EXPECT_EQ(TOV_Read(unnamed, back, 7), 7);
    EXPECT_STREQ(back, "scratch");
    TOV_Close(unnamed);
}

TEST_F(SuiteIoScratch, TheFirstScratchFileOfAProcessSweepsThoseOfMakersThatDied) {
    // Neither this process nor its children has made a scratch file here yet.
    auto makeAndDie = [&](bool unnamed) {
        Process::fork([&] {
            std::string path;
            if (unnamed ? TOV_CreateUnnamed(dir().c_str()) < 1 : TOV_CreateScratch(dir().c_str(), path) < 1) return 1;
            raise(SIGKILL);
            return 2;
        }).finish();
    };
    makeAndDie(true);
    makeAndDie(false);
    const std::set<std::string> left = names();
    ASSERT_EQ(left.size(), 1u);  // the named one

    Gate made, release;
    Process holder = Process::fork([&] {
        std::string path;
        const int h = TOV_CreateScratch(dir().c_str(), path);
        made.signal(h >= 1 ? 'y' : 'n');
        release.wait();
        return 0;
    });
    ASSERT_EQ(made.wait(), 'y');  // that maker's sweep took the dead one's file
    std::set<std::string> held = names();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held, left);

    lltest::writeFile(dir() + "~tovUSER01.txt", "not a scratch file");
    EXPECT_EQ(Process::fork([&] {
                  std::string path;
                  const int h = TOV_CreateScratch(dir().c_str(), path);
                  TOV_Close(h);
                  return h >= 1 && TOV_Delete(path.c_str()) > 0 ? 0 : 1;
              }).finish(),
              0);
    held.insert("~tovUSER01.txt");
    EXPECT_EQ(names(), held);  // the live maker's file stays
    release.signal();
    EXPECT_EQ(holder.finish(), 0);
}

}  // namespace
