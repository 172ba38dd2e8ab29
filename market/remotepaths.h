// RemoteAnswersKept: while one is held on a thread, IsPathRemote answers a
// path it was asked before with its first answer, so a pass over many files
// of a few folders looks at each folder's file system once instead of once a
// file. A folder does not move to another file system while a pass lasts.
// One held inside another leaves the outer one in charge.
#pragma once

#include "market/api.h"

#include <memory>

class MOSKET32_API RemoteAnswersKept {
public:
    RemoteAnswersKept();
    ~RemoteAnswersKept();
    RemoteAnswersKept(const RemoteAnswersKept&) = delete;
    RemoteAnswersKept& operator=(const RemoteAnswersKept&) = delete;

    struct Answers;

private:
    std::unique_ptr<Answers> answers_;  // null inside another
};
