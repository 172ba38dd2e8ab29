// The control socket's server with clients in second processes: a client
// that sends its request a byte at a time holds up no other client, its own
// request gets no reply once its quarter of a second has run out, and a
// request split over several sends within it is answered.
#include "ui/control.h"

#include "platform/suiteio/runtime.h"
#include "tests/support/testhome.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class ControlServerTest : public lltest::SuiteHomeTest {
protected:
    // Runs the event loop until every child has ended (within ten seconds);
    // true when each exited with status 0.
    static bool serveUntilExit(std::vector<pid_t> children) {
        QElapsedTimer running;
        running.start();
        bool allPassed = true;
        while (!children.empty() && running.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::erase_if(children, [&](pid_t child) {
                int status = 0;
                if (waitpid(child, &status, WNOHANG) != child) return false;
                allPassed &= WIFEXITED(status) && WEXITSTATUS(status) == 0;
                return true;
            });
        }
        for (pid_t child : children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        return allPassed && children.empty();
    }

    // Runs body in a child process, whose exit status is 0 when body is true.
    template <typename Body>
    static pid_t inChild(Body body) {
        const pid_t child = fork();
        if (child == 0) _exit(body() ? 0 : 1);
        return child;
    }

    // A connection to the control socket of the process server.
    static int connectTo(pid_t server) {
        sockaddr_un address;
        socklen_t length;
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0 || !TOV_SocketAddress(ControlSocketPath(server), address, length) ||
            connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0)
            _exit(9);
        return fd;
    }

    // Sends text in pieces of `piece` bytes, `gapMs` apart; the reply line.
    static std::string sendSlowly(int fd, const std::string& text, std::size_t piece, int gapMs) {
        for (std::size_t at = 0; at < text.size(); at += piece) {
            if (at) usleep(gapMs * 1000);
            (void)!send(fd, text.data() + at, std::min(piece, text.size() - at), MSG_NOSIGNAL);
        }
        std::string reply;
        ReadControlLine(fd, reply, 2000);
        close(fd);
        return reply;
    }
};

TEST_F(ControlServerTest, ASlowClientHoldsUpNoOtherAndGetsNoReplyPastItsDeadline) {
    ControlServer server;
    ASSERT_TRUE(server.listening());
    const pid_t self = getpid();
    // A byte every 0.2 s: the request is not whole within its quarter second.
    const pid_t slow = inChild([&] { return sendSlowly(connectTo(self), "windows\n", 1, 200).empty(); });
    const pid_t other = inChild([&] {
        usleep(100'000);  // while the slow client is sending
        std::string reply = SendControlRequest(self, "windows", 1000);
        // Pieces that arrive within the quarter second make one request.
        return reply == "windows 0 0" && sendSlowly(connectTo(self), "windows\n", 3, 40) == "windows 0 0";
    });
    EXPECT_TRUE(serveUntilExit({slow, other}));
}

}  // namespace
