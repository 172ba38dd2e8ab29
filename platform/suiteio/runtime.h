// The per-user runtime folder that holds the suite's sockets, for programs
// that keep sockets of their own beside the broadcast (in subfolders of it).
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <string>

// The runtime folder, without a trailing '/', once it is checked to be ours
// and closed to others; empty when it is not.
std::string TOV_RuntimeFolder();

// Fills a Unix socket address for path; false when the path does not fit.
bool TOV_SocketAddress(const std::string& path, sockaddr_un& address, socklen_t& length);
