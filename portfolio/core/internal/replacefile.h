// Rewriting a file whole without ever leaving it half written: the new
// contents go into a scratch file beside it, which is flushed and installed
// over it only once complete.
#pragma once

#include <functional>

namespace ll {

// `write` fills the scratch file through its handle and says whether every
// byte was written. False, with the file as it was, when the file does not
// exist, is read-only or a folder, or when any step fails. The new file
// keeps the old one's permissions. Failures show nothing.
bool ReplaceFile(const char* path, const std::function<bool(int handle)>& write);

}  // namespace ll
