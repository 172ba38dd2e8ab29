// The application manager's control socket, spoken to a real running viewer:
// it reports its windows, comes forward on "activate" and ends on "close".
#include "ui/control.h"

#include "tests/support/testhome.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

class TamburControlSocketTest : public lltest::SuiteHomeTest {
protected:
    TamburControlSocketTest() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
    ~TamburControlSocketTest() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void start() {
        std::string path = lltest::binPath("tambur32");
        char* argv[] = {path.data(), nullptr};
        ASSERT_EQ(posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ), 0);
    }

    // The reply, retried until the program listens (it may still be starting).
    std::string request(const std::string& text) {
        for (int i = 0; i < 100; ++i) {
            std::string reply = SendControlRequest(pid_, text);
            if (!reply.empty()) return reply;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    // The exit status once the program ends within five seconds, else -1.
    int exitStatus() {
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    pid_t pid_ = -1;
};

TEST_F(TamburControlSocketTest, AnswersWindowsActivateAndClose) {
    lltest::writeFile(homeFile("sysmsg.log"), "a message\r\n");
    start();
    EXPECT_EQ(request("windows"), "windows 1 0");
    EXPECT_EQ(request("activate"), "ok");
    EXPECT_EQ(request("bring it here"), "error");
    EXPECT_EQ(request("close"), "ok");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(SendControlRequest(getpid(), "windows", 100), "");  // this test process does not listen
}

}  // namespace
