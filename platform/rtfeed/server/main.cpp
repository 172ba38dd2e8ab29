// flintod: the feed server. Started by the feed library when its socket does
// not answer (or by hand); "--idle SECONDS" sets how long it waits without a
// client before it ends (180 by default). It works in the suite home, as
// every program of the suite does, and once it listens it keeps none of the
// standard descriptors it was started with.
#include "platform/rtfeed/server/server.h"
#include "platform/suiteio/home.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int idleSeconds = 180;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
            idleSeconds = static_cast<int>(std::strtol(argv[++i], &end, 10));
            if (*end == 0 && idleSeconds > 0) continue;
        }
        std::fprintf(stderr, "usage: flintod [--idle SECONDS]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    if (chdir(TOV_SuiteHome().c_str()) != 0) {
        std::fprintf(stderr, "flintod: the suite home cannot be entered\n");
        return 1;
    }
    ll::feed::FeedServer server(idleSeconds);
    std::string problem;
    switch (server.Listen(problem)) {
    case ll::feed::FeedServer::Start::AlreadyRunning:
        return 0;
    case ll::feed::FeedServer::Start::Failed:
        std::fprintf(stderr, "flintod: %s\n", problem.c_str());
        return 1;
    case ll::feed::FeedServer::Start::Listening:
        break;
    }
    // Hold none of the starting program's terminal or pipes: they may be
    // waited on by whoever reads that program's output.
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd : {0, 1, 2}) dup2(nothing, fd);
    if (nothing > 2) close(nothing);
    return server.Run();
}
