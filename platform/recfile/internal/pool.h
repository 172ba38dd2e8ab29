// The per-process pool of parked files: key files and tables that no object
// has open any more, kept with their SQLite connection, prepared statements
// and layout so that opening the same file again skips all of that work.
//
// A parked file holds no lock at all: its sharing locks (flock) went with the
// last object, which left their descriptors to it unlocked (a lock and a look
// at the path take the file back, no open), so the file services delete,
// rename and replace it freely, and
// its connection is idle (no transaction, no statement running), so it holds
// no SQLite lock either and closing the sharing descriptor took nothing from
// it. It is handed out again only for the same path naming the same file
// (device and inode, which cannot be reused while the parked connection keeps
// the file open), so a file replaced by a rename never matches; the taker then
// checks the file's header against the one its layout was read under
// (KeyFile::resume; headerstamp.h: unread while the path shows the file
// untouched) and reads the file again when that could have changed: after
// any commit, or a file copied over it in place. Parked files never
// cross fork(): a child forgets the parent's.
#pragma once

#include "platform/recfile/internal/filelock.h"
#include "platform/recfile/internal/schema.h"

#include <memory>
#include <string>

namespace ll::recfile {

class KeyFile;

// Keeps a file whose last object is going; closes it instead when it is busy
// or the file was never opened.
void Park(std::unique_ptr<KeyFile> file);

// Takes out a parked file of `kind` opened on `path` when that is the file
// `id`; null when there is none. Parked files on `path` that are not `id`
// close.
std::unique_ptr<KeyFile> Unpark(const std::string& path, FileIdentity id, FileKind kind);

// Takes out the file of `kind` last parked on `path`, whatever file that
// names now; null when there is none.
std::unique_ptr<KeyFile> UnparkNewest(const std::string& path, FileKind kind);

// Closes every parked file of `id`: a create is about to start it afresh.
void DropParked(FileIdentity id);

}  // namespace ll::recfile
