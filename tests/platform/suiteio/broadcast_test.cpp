// The broadcast message between real processes: this test and "tovmsg" post
// to each other, every message reaches its sender too, the text is cut to 127
// characters, and datagrams that are malformed or from another user are
// dropped.
#include "platform/suiteio/message.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testhome.h"

#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using lltest::Process;

// One received message, its text copied out on arrival. The handle is kept as well, because tests
// ask for the data again later, when the message may have been forgotten.
struct Message {
    unsigned kind;
    bool mine;
    std::string text;
    intptr_t handle;
};

// A guard against a hung peer, not a measure of speed.
constexpr int kLimitMs = 20000;

class SuiteIoBroadcast : public lltest::SuiteHomeTest {
protected:
    // Ends in a slash so that file names can be appended directly.
    std::string runtime() const { return homeFile("run/ledgerline/"); }

    // The next message for this process, waiting on its socket.
    static std::optional<Message> next() {
        // The deadline is fixed once, so wake-ups that yield no message cannot stretch the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLimitMs);
        for (;;) {
            unsigned kind;
            intptr_t handle;
            // Receiving comes before polling, so a message already queued is taken at once. After
            // a wake-up the loop tries again, because the datagram that woke it may have been
            // dropped as malformed and then there is still nothing to return.
            if (TOV_ReceiveMessage(&kind, &handle)) {
                char text[TOV_MESSAGE_TEXT_MAX + 1];
                GetMessageData(handle, text, sizeof text);
                return Message{kind, IsMessageMine(handle) != 0, text, handle};
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd watch{TOV_MessageSocket(), POLLIN, 0};
            // The remaining time is checked first because poll takes a negative timeout as no
            // limit at all. A timeout and a failed poll both end as nullopt.
            if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        }
    }

    // Does not wait, and takes the message if there is one, so it belongs at the end of a test.
    static bool nothingPending() {
        unsigned kind;
        intptr_t handle;
        return TOV_ReceiveMessage(&kind, &handle) == 0;
    }

    // The socket files in the runtime folder.
    std::vector<std::string> sockets() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(runtime().c_str())) {
            // Only socket entries count, so ordinary files in the folder do not disturb the tests
            // that expect exactly one. A folder that cannot be opened gives an empty list.
            while (const dirent* e = readdir(d))
                if (e->d_type == DT_SOCK) names.emplace_back(e->d_name);
            closedir(d);
        }
        return names;
    }

    // Sends raw bytes to this process's own socket from a socket of no name.
    void sendRaw(const std::string& bytes, const ucred* credentials = nullptr) {
        std::vector<std::string> own = sockets();
        // The target is found by being the only socket in the folder, so the test must have bound
        // its own first and no other process may be bound. A failure here leaves only this helper,
        // not the calling test.
        ASSERT_EQ(own.size(), 1u);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = runtime() + own[0];
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // iovec has no const form; sendmsg only reads the bytes.
        iovec io{const_cast<char*>(bytes.data()), bytes.size()};
        msghdr header{};
        header.msg_name = &address;
        header.msg_namelen = sizeof address;
        header.msg_iov = &io;
        header.msg_iovlen = 1;
        alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(ucred))];
        // Attaches credentials of the caller's choosing. The kernel lets only a privileged process
        // claim a user id that is not its own, hence the root check in the test that uses this.
        if (credentials) {
            header.msg_control = control;
            header.msg_controllen = sizeof control;
            cmsghdr* c = CMSG_FIRSTHDR(&header);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_CREDENTIALS;
            // The length leaves out the trailing padding that CMSG_SPACE reserves in the buffer.
            c->cmsg_len = CMSG_LEN(sizeof(ucred));
            std::memcpy(CMSG_DATA(c), credentials, sizeof(ucred));
        }
        EXPECT_EQ(sendmsg(fd, &header, 0), static_cast<ssize_t>(bytes.size())) << std::strerror(errno);
        close(fd);
    }
};

// The datagram of kind 4 and text "hi", byte by byte.
const std::string kGoodDatagram("TOVM\x01\x00\x02\x00\x04\x00\x00\x00hi", 14);

TEST_F(SuiteIoBroadcast, TwoProcessesExchangeEveryKindBothWays) {
    // Binds our socket before the listener starts, so that its echoes have somewhere to arrive.
    ASSERT_GE(TOV_MessageSocket(), 0);
    std::string ready = homeFile("listener.ready");
    // Twelve messages are six kinds times two: our post and the listener's own echo of it. The
    // ready file holds back the first post until the listener can receive.
    Process listener =
        Process::spawn("tovmsg", {"listen", "12", "--echo", "--timeout", std::to_string(kLimitMs), "--ready", ready});
    ASSERT_TRUE(lltest::waitForFile(ready, kLimitMs));

    const std::string longText(200, 'L');
    // Indexed by kind. A null text must arrive as an empty one, and the 200 characters of the last
    // as 127.
    const char* texts[] = {"IBM;MSFT;", "IBM;", "Banks", nullptr, nullptr, longText.c_str()};
    std::vector<std::string> expectedLines;
    for (int kind = TickerChanged; kind <= SelectTickers; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        std::string text = texts[kind] ? std::string(texts[kind]).substr(0, TOV_MESSAGE_TEXT_MAX) : "";
        ASSERT_NE(PostTOVMessage(kind, texts[kind]), 0);
        // Our own copy and the listener's echo, in whichever order they come.
        std::optional<Message> a = next(), b = next();
        ASSERT_TRUE(a && b);
        // Exactly one of the two is our own copy; the other is the echo, which counts as the
        // listener's.
        EXPECT_NE(a->mine, b->mine);
        for (const Message& m : {*a, *b}) {
            EXPECT_EQ(m.kind, static_cast<unsigned>(kind));
            EXPECT_EQ(m.text, text);
        }
        // The listener sees the same pair from its side: our post as OTHER, its echo as MINE.
        for (const char* who : {"OTHER", "MINE"})
            expectedLines.push_back(std::to_string(kind) + " " + who + (text.empty() ? "" : " " + text));
    }
    ASSERT_EQ(listener.finish(), 0);
    std::vector<std::string> lines;
    // Only text ended by a newline counts as a line.
    for (std::size_t at = 0, end; (end = listener.output().find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(listener.output().substr(at, end - at));
    // Sorting both sides leaves the order of arrival out of the comparison.
    std::sort(lines.begin(), lines.end());
    std::sort(expectedLines.begin(), expectedLines.end());
    EXPECT_EQ(lines, expectedLines);
}

TEST_F(SuiteIoBroadcast, ABurstLongerThanAReceiversQueueArrivesWhole) {
    // The kernel queues only a few datagrams per socket. The poster fills our
    // queue before we start to drain it; its further posts must wait for room
    // rather than drop what does not fit.
    constexpr int kQueued = 10, kBurst = 40;
    // Our socket must exist before the fork, or the first posts would find no receiver.
    ASSERT_GE(TOV_MessageSocket(), 0);
    lltest::Gate queueFull;
    Process poster = Process::fork([&] {
        for (int i = 0; i < kBurst; ++i) {
            // Signals once ten posts, 0 to 9, have returned, just before the eleventh. We start
            // reading only then, so the remaining thirty meet a queue that is already filling.
            if (i == kQueued) queueFull.signal();
            if (!PostTOVMessage(TickerChanged, ("T" + std::to_string(i) + ";").c_str())) return 1;
        }
        return 0;
    });
    ASSERT_NE(queueFull.wait(), 0);
    for (int i = 0; i < kBurst; ++i) {
        std::optional<Message> m = next();
        ASSERT_TRUE(m) << "message " << i << " lost";
        // The poster is a fork of this process, yet its messages must not count as ours.
        EXPECT_FALSE(m->mine);
        EXPECT_EQ(m->text, "T" + std::to_string(i) + ";");
    }
    EXPECT_EQ(poster.finish(), 0);
}

TEST_F(SuiteIoBroadcast, APostFromAProcessThatNeverBoundReachesTheOthers) {
    ASSERT_GE(TOV_MessageSocket(), 0);
    // Each program has ended before the next starts, so the two messages arrive in a known order.
    ASSERT_EQ(lltest::runProgram("tovmsg", {"post", "3"}), 0);
    ASSERT_EQ(lltest::runProgram("tovmsg", {"post", "0", "AAPL;"}), 0);
    std::optional<Message> first = next(), second = next();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->kind, 3u);
    EXPECT_FALSE(first->mine);
    EXPECT_EQ(first->text, "");
    EXPECT_EQ(second->kind, 0u);
    EXPECT_EQ(second->text, "AAPL;");
    // The posters have gone and taken their sockets with them.
    EXPECT_EQ(sockets().size(), 1u);
}

TEST_F(SuiteIoBroadcast, MessageDataIsCutToTheCallersBuffer) {
    ASSERT_NE(PostTOVMessage(TickerChanged, std::string(200, 'x').c_str()), 0);
    std::optional<Message> own = next();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->mine);
    EXPECT_EQ(own->text, std::string(127, 'x'));

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // The result counts characters without the closing NUL: a size of 5 gives four x and a NUL at
    // index 4, and index 5 keeps its '#'.
    EXPECT_EQ(GetMessageData(own->handle, buffer, 5), 4);
    EXPECT_STREQ(buffer, "xxxx");
    EXPECT_EQ(buffer[5], '#');
    // A size of 1 has room for the NUL alone; a size of 0 or a null buffer also gives 0.
    EXPECT_EQ(GetMessageData(own->handle, buffer, 1), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(GetMessageData(own->handle, buffer, 0), 0);
    EXPECT_EQ(GetMessageData(own->handle, nullptr, 128), 0);
}

TEST_F(SuiteIoBroadcast, HandlesOfOldOrUnknownMessagesGiveNothing) {
    ASSERT_NE(PostTOVMessage(ListChanged, "first"), 0);
    std::optional<Message> first = next();
    ASSERT_TRUE(first);
    // Each post is received at once, so the queue never fills; a hundred newer messages are enough
    // for the first to be forgotten.
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(PostTOVMessage(ListChanged, "later"), 0);
        ASSERT_TRUE(next());
    }
    char buffer[16] = "unchanged";
    // In turn a forgotten handle, zero, a negative one and one far beyond those handed out.
    for (intptr_t handle : {first->handle, intptr_t{0}, intptr_t{-1}, first->handle + 1000}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(GetMessageData(handle, buffer, sizeof buffer), 0);
        // A failed lookup still empties the caller's buffer instead of leaving its old contents.
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(IsMessageMine(handle), 0);
    }
}

TEST_F(SuiteIoBroadcast, SocketsLeftByGoneProcessesAreRemoved) {
    ASSERT_GE(TOV_MessageSocket(), 0);
    std::string stale = runtime() + "4242-dead";
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, stale.c_str(), stale.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);  // the file stays, as a killed process leaves it
    lltest::writeFile(runtime() + "notes.txt", "not a socket");

    // Posting is what clears the folder: the socket file nobody is bound to goes, while the
    // ordinary file beside it stays.
    ASSERT_NE(PostTOVMessage(SysMsgLogChanged, nullptr), 0);
    EXPECT_NE(access(stale.c_str(), F_OK), 0);
    EXPECT_EQ(access((runtime() + "notes.txt").c_str(), F_OK), 0);
    ASSERT_TRUE(next());  // our own copy still came
}

// Twenty receivers that never read, their queues full: a post waits for them
// together, within its one time budget, where a wait for each in turn took
// 20 x 250 ms; one that takes its messages again gets the next post.
TEST_F(SuiteIoBroadcast, StalledReceiversShareOneWaitOfAPost) {
    constexpr int kStalled = 20;
    ASSERT_GE(TOV_MessageSocket(), 0);
    std::vector<int> stalled;
    // Non-blocking, so that a full queue ends the filling loop with EAGAIN instead of hanging the
    // test.
    int filler = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    for (int i = 0; i < kStalled; ++i) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = runtime() + "9" + std::to_string(i) + "-stalled";
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        while (sendto(filler, "x", 1, 0, reinterpret_cast<sockaddr*>(&address), sizeof address) == 1) {}
        // Shows that the loop stopped because the queue was full and not on some other error.
        ASSERT_EQ(errno, EAGAIN);
        stalled.push_back(fd);
    }
    close(filler);

    const auto started = std::chrono::steady_clock::now();
    // The post succeeds although twenty receivers cannot take it.
    ASSERT_NE(PostTOVMessage(TickerChanged, "IBM;"), 0);
    // Waiting for each in turn would take 20 x 250 = 5000 ms, far over this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    std::optional<Message> own = next();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->text, "IBM;");

    char bytes[256];
    // Drains the filler bytes, so the next thing this socket yields is the new post.
    while (recv(stalled[0], bytes, sizeof bytes, MSG_DONTWAIT) > 0) {}
    ASSERT_NE(PostTOVMessage(TickerChanged, "MSFT;"), 0);
    ssize_t got = recv(stalled[0], bytes, sizeof bytes, MSG_DONTWAIT);
    // A failed recv gives -1, which is raised to 0 so that it compares as an empty string. The
    // expected 17 bytes are a 12-byte header (magic, version, text length 5, kind 0) and the five
    // characters of the text.
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
              std::string("TOVM\x01\x00\x05\x00\x00\x00\x00\x00MSFT;", 17));
    for (int fd : stalled) close(fd);
}

TEST_F(SuiteIoBroadcast, MalformedDatagramsAreDropped) {
    ASSERT_GE(TOV_MessageSocket(), 0);
    // Each entry breaks one rule of the good datagram. The explicit lengths are needed because the
    // bytes contain NULs. In the last, 0x80 matches its 128 characters, so only the limit of 127
    // can refuse it.
    const std::string bad[] = {
        std::string("TOVM\x01\x00", 6),                                                   // short header
        std::string("TOVX\x01\x00\x02\x00\x04\x00\x00\x00hi", 14),                        // magic
        std::string("TOVM\x02\x00\x02\x00\x04\x00\x00\x00hi", 14),                        // version
        std::string("TOVM\x01\x00\x03\x00\x04\x00\x00\x00hi", 14),                        // length beyond the data
        std::string("TOVM\x01\x00\x01\x00\x04\x00\x00\x00hi", 14),                        // data beyond the length
        std::string("TOVM\x01\x00\x02\x00\x04\x00\x00\x00h\0", 14),                       // NUL in the text
        std::string("TOVM\x01\x00\x80\x00\x04\x00\x00\x00", 12) + std::string(128, 'x'),  // over 127
    };
    for (const std::string& datagram : bad) sendRaw(datagram);
    // Sent last: datagrams keep their order, so if this is the first message to come out, all the
    // bad ones before it were dropped.
    sendRaw(kGoodDatagram);
    std::optional<Message> good = next();
    ASSERT_TRUE(good);
    EXPECT_EQ(good->kind, 4u);
    EXPECT_EQ(good->text, "hi");
    EXPECT_TRUE(nothingPending());
}

TEST_F(SuiteIoBroadcast, DatagramsFromAnotherUserAreDropped) {
    if (geteuid() != 0) GTEST_SKIP() << "forging another user's credentials needs root";
    ASSERT_GE(TOV_MessageSocket(), 0);
    // The process id is real; only the user and group are foreign.
    ucred stranger{getpid(), 65534, 65534};
    sendRaw(kGoodDatagram, &stranger);
    // Replaces the two text bytes after the 12-byte header, so the message that gets through can
    // be told from the forged one.
    sendRaw(std::string(kGoodDatagram).replace(12, 2, "ok"));
    std::optional<Message> m = next();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "ok");
    EXPECT_TRUE(nothingPending());
}

TEST_F(SuiteIoBroadcast, ARuntimeFolderOpenToOthersIsRefused) {
    lltest::TempDir elsewhere;
    setenv("XDG_RUNTIME_DIR", elsewhere.path().c_str(), 1);  // the fixture restores it
    std::string folder = elsewhere / "ledgerline";
    mkdir(folder.c_str(), 0700);
    // The umask can narrow the mode given to mkdir, so chmod sets the open one exactly.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(TOV_MessageSocket(), -1);
    EXPECT_EQ(PostTOVMessage(TickerChanged, "IBM"), 0);
    unsigned kind;
    intptr_t handle;
    EXPECT_EQ(TOV_ReceiveMessage(&kind, &handle), 0);
    // The refusal came before any socket file was made in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // A link in its place is refused too, whatever it points to.
    rmdir(folder.c_str());
    // The target is private and our own, which leaves the link itself as the only ground for
    // refusal.
    mkdir((elsewhere / "real").c_str(), 0700);
    symlink((elsewhere / "real").c_str(), folder.c_str());
    EXPECT_EQ(TOV_MessageSocket(), -1);

    if (geteuid() == 0) {  // only root can give a folder away
        unlink(folder.c_str());
        mkdir(folder.c_str(), 0700);
        // The mode is right this time, so only the foreign owner can cause the refusal.
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_EQ(TOV_MessageSocket(), -1);
    }
}

}  // namespace
