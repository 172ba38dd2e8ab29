// Inside the broadcast: the per-user runtime folder and this process's own
// socket in it. The folder must be ours and closed to others, or nothing is
// bound. The socket follows the process: a forked child or a change of
// $XDG_RUNTIME_DIR binds anew, on the same descriptor number.
#pragma once

#include "platform/suiteio/api.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

namespace ll::suiteio {

struct Endpoint {
    int fd = -1;         // -1 when no socket could be bound
    std::string folder;  // the runtime folder, without a trailing '/'
    std::string name;    // the socket's file name in it
};

// This process's socket, bound on first use; unbound and unlinked at exit.
DRUMEL32_API Endpoint ownEndpoint();

// Fills a socket address for path; false when it does not fit.
DRUMEL32_API bool socketAddress(const std::string& path, sockaddr_un& address, socklen_t& length);

}  // namespace ll::suiteio
