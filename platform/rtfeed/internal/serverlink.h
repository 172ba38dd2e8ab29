// The link to the feed server over its Unix socket. When the socket does not
// answer, the server is started from the suite's program folder (an argument
// list, never a shell) and waited for. A server running under another user
// id is never used.
#pragma once

#include "platform/rtfeed/internal/session.h"

#include <memory>

namespace ll::feed {

enum class LinkProblem { None, Unreachable, Foreign };

inline constexpr const char kServerProgram[] = "flintod";

// Null with the problem when no link could be made.
std::unique_ptr<Link> ConnectToServer(LinkProblem& problem);

}  // namespace ll::feed
