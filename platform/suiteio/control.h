// The client side of the control socket that every Qt program of the suite
// answers (the server is ui/control.h). Each process listens on a stream
// socket named by its pid in the "control" folder of the suite's runtime
// folder (that folder is 0700 and ours, as for the broadcast); a connection
// from another user id is refused.
//
// Protocol: the client connects, sends one request line ending in '\n', and
// reads one reply line; the server then closes the connection.
//   "activate"  -> "ok"          brings forward the visible secondary dialog
//                                window when one shows, else the main window;
//                                a minimised window is restored, not raised
//   "close"     -> "ok"          asks the main window to close (after replying)
//   "windows"   -> "windows M D" M, D: 1 or 0, whether the program has a main
//                                window and a visible secondary dialog window
//   other       -> "error"
// A peer of another user id gets "refused"; a request not complete within a
// quarter of a second of the connection gets no reply, and the server serves
// other connections while one is still coming.
#pragma once

#include "platform/suiteio/api.h"

#include <sys/types.h>

#include <functional>
#include <string>

// The socket path of the program with that pid; empty when the runtime
// folder is not private to us.
DRUMEL32_API std::string ControlSocketPath(pid_t pid);

// Sends one request to the program with that pid and returns its reply line
// without the '\n'; empty when it cannot be reached or did not reply within
// `timeoutMs` milliseconds.
DRUMEL32_API std::string SendControlRequest(pid_t pid, const std::string& request, int timeoutMs = 1000);

// The same exchange with the stream socket at path, for other sockets that
// speak this line protocol.
DRUMEL32_API std::string SendControlLine(const std::string& path, const std::string& request, int timeoutMs = 1000);

// The server side, for every socket of this protocol: takes one pending
// connection from a non-blocking listening socket and answers it (a peer of
// another user id gets "refused"; a request not complete within `waitMs`
// gets no reply), then closes it. False when no connection was pending.
DRUMEL32_API bool AnswerControlConnection(int listenFd, const std::function<std::string(const std::string&)>& answer,
                                          int waitMs = 250);

// What has come of a line so far.
enum class ControlLine { Whole, Partial, Failed };

// Takes the bytes that have arrived on a connected socket, without waiting,
// onto `line`: Whole once the '\n' (not kept) came, Partial while more must
// come, Failed when the peer closed or failed, or 64 characters came without
// a '\n'. Bytes after the '\n' are ignored: one line per connection.
DRUMEL32_API ControlLine TakeControlLine(int fd, std::string& line);

// One line of the protocol on a connected socket: the client reads up to the
// '\n' (not kept) within `timeoutMs` milliseconds for the whole line, false
// when no whole line of at most 64 characters came; both ends write the text
// and its '\n'.
DRUMEL32_API bool ReadControlLine(int fd, std::string& line, int timeoutMs);
DRUMEL32_API void WriteControlLine(int fd, const std::string& text);
