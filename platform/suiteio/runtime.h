// The per-user runtime folder that holds the suite's sockets, for programs
// that keep sockets of their own beside the broadcast (in subfolders of it).
#pragma once

#include "platform/suiteio/api.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

// The runtime folder, without a trailing '/', once it is checked to be ours
// and closed to others; empty when it is not.
DRUMEL32_API std::string TOV_RuntimeFolder();

// A folder of that name in the runtime folder, made 0700 when missing, for
// sockets the broadcast must not reach; empty unless it is a real folder of
// ours closed to others.
DRUMEL32_API std::string TOV_RuntimeSubfolder(const char* name);

// Fills a Unix socket address for path; false when the path does not fit.
DRUMEL32_API bool TOV_SocketAddress(const std::string& path, sockaddr_un& address, socklen_t& length);

// A close-on-exec Unix stream socket connected to path; -1 with errno set
// when it cannot be (ENOENT: no socket there; ECONNREFUSED: no one listens).
DRUMEL32_API int TOV_ConnectSocket(const std::string& path);

// Whether the peer of a connected Unix stream socket runs under our
// effective user id (its kernel credentials, taken when it connected).
DRUMEL32_API bool TOV_PeerIsOurs(int fd);
