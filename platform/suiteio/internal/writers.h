// Inside the file services: the sole-writer claims of this process. A claim is
// an open-file-description lock on one byte past any 32-bit file position, so
// it conflicts with the claims of other processes only, never with the
// sharing flocks, and does not vanish when some other descriptor of the file
// is closed. The handles of this process share one claim per file.
#pragma once

#include <sys/types.h>

#include <utility>

namespace ll::suiteio {

using FileId = std::pair<dev_t, ino_t>;

// Claims the file open for writing on fd for this process (once more when it
// holds the claim already); false with errno EBUSY while another process
// holds it. id receives the file's identity.
bool claimWriter(int fd, FileId& id);
// Closes fd, a descriptor that claimed the file, and gives up its hold on
// the claim; the last hold of this process ends it.
void closeWriter(int fd, const FileId& id);

}  // namespace ll::suiteio
