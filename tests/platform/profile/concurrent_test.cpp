// Two processes writing keys of one profile file at the same moment: each
// write rereads the file under the lock, so neither loses the other's keys.
#include "platform/profile/profile.h"
#include "tests/support/testhome.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

class ProfileConcurrent : public lltest::SuiteHomeTest {};

constexpr int kKeys = 100;

std::string keyName(int writer, int n) { return "w" + std::to_string(writer) + "_" + std::to_string(n); }

// Writes its keys, alternating between a shared section and one of its own.
int writeKeys(int writer, int startFd) {
    char go;
    if (read(startFd, &go, 1) != 1) return 2;
    std::string own = "Own" + std::to_string(writer);
    for (int n = 0; n < kKeys; ++n) {
        const char* section = n % 2 ? own.c_str() : "Shared";
        std::string value = std::to_string(writer * 1000 + n);
        if (!WritePrivateProfileString(section, keyName(writer, n).c_str(), value.c_str(), "shared.ini")) return 1;
    }
    return 0;
}

TEST_F(ProfileConcurrent, TwoProcessesWritingAtOnceLoseNoKey) {
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = fork();
        ASSERT_GE(children[writer], 0);
        if (children[writer] == 0) _exit(writeKeys(writer + 1, start[0]));
    }
    ASSERT_EQ(write(start[1], "gg", 2), 2);  // both start together
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    close(start[0]);
    close(start[1]);

    for (int writer = 1; writer <= 2; ++writer) {
        std::string own = "Own" + std::to_string(writer);
        for (int n = 0; n < kKeys; ++n) {
            const char* section = n % 2 ? own.c_str() : "Shared";
            EXPECT_EQ(GetPrivateProfileInt(section, keyName(writer, n).c_str(), -1, "shared.ini"), writer * 1000 + n)
                << section << "/" << keyName(writer, n);
        }
    }
}

}  // namespace
