// The serial-line driver on a real pseudo-terminal: what the far end writes
// arrives (bit 7 cleared in seven-bit mode), modem commands go out with their
// carriage return, an idle line gives 0 at once, a hang-up error 5, and the
// line never becomes the caller's controlling terminal.
#include "comms/serialio/serialio.h"
#include "tests/support/testhome.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

class SerialDriver : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = ptsname(master_);
    }
    void TearDown() override {
        Close();
        if (master_ >= 0) close(master_);
    }
    // What the far end received within half a second.
    std::string received(std::size_t want) {
        std::string out;
        char buffer[256];
        while (out.size() < want) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 500) <= 0) break;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    // Reads until count bytes came or the line reports an error.
    std::string readLine(std::size_t count) {
        std::string out;
        char c;
        for (int spins = 0; out.size() < count && spins < 5000; ++spins) {
            int n = Read(&c, 1);
            if (n == 1) out += c;
            if (n < 0) break;
        }
        return out;
    }

    int master_ = -1;
    std::string slave_;
};

TEST_F(SerialDriver, BytesComeAndGoRawAndSevenBitModeClearsBitSeven) {
    const int fd = Open((slave_ + ":9600").c_str());
    ASSERT_GE(fd, 0);
    termios t;  // a pseudo-terminal keeps eight bits whatever it is told
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);

    ASSERT_EQ(write(master_, "login:\r\n\xC1", 9), 9);
    EXPECT_EQ(readLine(9), "login:\r\nA");
    EXPECT_EQ(IOCTL(4, nullptr), 1);
    ASSERT_EQ(write(master_, "\xC1", 1), 1);
    EXPECT_EQ(readLine(1), "\xC1");

    EXPECT_EQ(IOCTL(1, "ATDT5551212"), 1);
    EXPECT_EQ(received(12), "ATDT5551212\r");
    EXPECT_EQ(Write("USER\r", 5), 5);
    EXPECT_EQ(received(5), "USER\r");
    EXPECT_EQ(IOCTL(2, nullptr), -1);
    EXPECT_EQ(GetErrorNo(), EINVAL);
}

TEST_F(SerialDriver, AnIdleLineGivesNothingAtOnceAndAHangUpErrorFive) {
    ASSERT_GE(Open(slave_.c_str()), 0);
    char c;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Read(&c, 1), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(GetErrorNo(), 0);

    ASSERT_EQ(write(master_, "bye", 3), 3);
    EXPECT_EQ(readLine(3), "bye");
    close(master_);
    master_ = -1;
    // The receive thread sees the hang-up in its own time: until then the
    // line is only idle.
    int got = 0;
    for (int tries = 0; tries < 500 && (got = Read(&c, 1)) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(got, -1);
    EXPECT_EQ(GetErrorNo(), EIO);
}

TEST_F(SerialDriver, OpeningRefusesWhatIsNoLine) {
    const std::pair<std::string, int> cases[] = {
        {homeFile("missing"), ENOENT}, {slave_ + ":12345", EINVAL}, {homeFile("plain"), ENOTTY}};
    lltest::writeFile(homeFile("plain"), "x");
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Open(text.c_str()), -1);
        EXPECT_EQ(GetErrorNo(), error);
    }
    char c;
    EXPECT_EQ(Read(&c, 1), -1);
    EXPECT_EQ(IOCTL(1, "ATZ"), -1);
    EXPECT_EQ(GetErrorNo(), ENODEV);
    ASSERT_GE(Open(slave_.c_str()), 0);
    EXPECT_EQ(Open(slave_.c_str()), -1);
    EXPECT_EQ(GetErrorNo(), EBUSY);
}

// A session leader without a terminal would take the first one it opens as
// its controlling terminal, unless the open says not to.
TEST_F(SerialDriver, TheLineIsNeverTheControllingTerminal) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setsid();
        if (Open(slave_.c_str()) < 0) _exit(2);
        _exit(open("/dev/tty", O_RDWR | O_NOCTTY) < 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
