// tovmsg: the suite's broadcast message from the command line, for people and
// tests. "post" sends one message; "listen" prints one line per message
// received ("KIND MINE|OTHER TEXT") and ends after COUNT of them (0 on
// success) or at the timeout (1).
#include "platform/suiteio/message.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Runs one of two subcommands and returns the process's exit code: 0 when done, 1 for a failure or
// time-out, 2 for a bad command line. Posting is a single call. Listening parses its options, gets
// the socket, then alternates between draining what is queued and sleeping in poll until more
// arrives or the deadline passes. Counts, times and message kinds go through the same number
// parser.
int usage() {
    std::fputs(
        "usage: tovmsg post KIND [TEXT]\n"
        "       tovmsg listen [COUNT] [--timeout MS] [--ready FILE] [--echo]\n"
        "  listen ends after COUNT messages (0: never) or MS milliseconds;\n"
        "  --ready creates FILE once the socket is bound; --echo posts every\n"
        "  message from another process back with the same kind and text.\n",
        stderr);
    return 2;
}

bool parseNumber(const char* text, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    // Accepts text only when strtol used all of it and the value fits a long: "12" passes, while
    // "", "12x" and a number out of range fail.
    return *text && !*end && errno == 0;
}

int post(int argc, char** argv) {
    long kind;
    if (argc < 3 || argc > 4 || !parseNumber(argv[2], kind)) return usage();
    if (PostTOVMessage(static_cast<int>(kind), argc == 4 ? argv[3] : nullptr)) return 0;
    std::fputs("tovmsg: the message could not be posted\n", stderr);
    return 1;
}

struct ListenOptions {
    long count = 0;
    long timeoutMs = -1;  // -1: wait for ever
    const char* ready = nullptr;
    bool echo = false;
};

bool parseListen(int argc, char** argv, ListenOptions& options) {
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last without its value skips its branch, reaches the number test
        // below and fails there, so "--timeout" alone leads to the usage text.
        if (arg == "--timeout" && i + 1 < argc) {
            if (!parseNumber(argv[++i], options.timeoutMs) || options.timeoutMs < 0) return false;
        } else if (arg == "--ready" && i + 1 < argc) {
            options.ready = argv[++i];
        } else if (arg == "--echo") {
            options.echo = true;
        } else if (!parseNumber(argv[i], options.count) || options.count < 0) {
            return false;
        }
    }
    return true;
}

// Prints (and echoes) every pending message; returns how many were taken.
long drain(const ListenOptions& options, long wanted) {
    long taken = 0;
    unsigned kind;
    intptr_t handle;
    while ((wanted == 0 || taken < wanted) && TOV_ReceiveMessage(&kind, &handle)) {
        char text[TOV_MESSAGE_TEXT_MAX + 1];
        GetMessageData(handle, text, sizeof text);
        bool mine = IsMessageMine(handle);
        std::printf("%u %s%s%s\n", kind, mine ? "MINE" : "OTHER", *text ? " " : "", text);
        // Into a pipe, stdout is buffered in blocks; the flush lets a waiting reader see each line
        // at once.
        std::fflush(stdout);
        // Echoing its own posts would make the tool answer itself without end.
        if (options.echo && !mine) PostTOVMessage(static_cast<int>(kind), text);
        ++taken;
    }
    return taken;
}

int listen(int argc, char** argv) {
    ListenOptions options;
    if (!parseListen(argc, argv, options)) return usage();
    int fd = TOV_MessageSocket();
    if (fd < 0) {
        std::fputs("tovmsg: no message socket (is the runtime folder private?)\n", stderr);
        return 1;
    }
    if (options.ready) {
        int made = ::open(options.ready, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (made < 0) {
            std::perror(options.ready);
            return 1;
        }
        ::close(made);
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
    long received = 0;
    for (;;) {
        // With a count of 3 and 1 received, at most 2 more are taken. 0 means no limit, and a
        // nonzero count cannot shrink to it because the loop returns first.
        received += drain(options, options.count ? options.count - received : 0);
        if (options.count && received >= options.count) return 0;
        int wait = -1;
        if (options.timeoutMs >= 0) {
            // Worked out anew on each pass, so messages and signals do not extend the time. Less
            // than a millisecond left rounds to 0 and ends the wait.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            wait = static_cast<int>(left);
        }
        pollfd watch{fd, POLLIN, 0};
        int ready = poll(&watch, 1, wait);
        if (ready == 0 || (ready < 0 && errno != EINTR)) break;
    }
    std::fprintf(stderr, "tovmsg: timed out after %ld message(s)\n", received);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "post") == 0) return post(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "listen") == 0) return listen(argc, argv);
    return usage();
}
