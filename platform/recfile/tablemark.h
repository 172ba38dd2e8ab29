// ll::TableMark: what a read-only look-up of a table saw of its two files,
// kept so that a later look-up may answer from what this one read after one
// look at each path (a stat) instead of opening the table again: no lock, no
// read of the file.
//
// Why one look tells: a file's change time moves with every write to it
// (SQLite's commits and rollbacks, a hot journal played back, a copy over it
// in place, a truncate), with every new link or mode, and nobody can set it
// back; a file made afresh, or renamed into the path, is another file or gets
// a change time of its making. The times are stamped from a coarse clock and
// in steps, so a write just after an earlier one could leave them as they
// were: the mark holds only when the times its files showed lay seconds
// before the mark began, as then any write from that moment on shows. What
// the table held at any time after the mark began (which is when the look-up
// read it) it holds now when each path still names the same file (device and
// inode) with the same change time, modification time and size.
#pragma once

#include "platform/recfile/api.h"

#include <cstdint>
#include <string>

class DBASE;

namespace ll {

class NIBDEX32_API TableMark {
public:
    // Begins a mark: the moment from which any write shows. Made before the
    // table of the look-up is opened.
    TableMark();

    // Completes the mark with the looks at the two paths that the open of
    // `table` took, when that open (mode 1) found both files under the names
    // DBASE writes for `tableName` in `directory`. True when the mark can
    // hold: the table open, found by those names, its files settled.
    bool take(const DBASE& table, const char* tableName, const char* directory);

    // True when a completed mark that can hold still does: each path names
    // the same file, untouched since the mark began.
    bool unchanged() const;

private:
    struct Half {
        std::string path;
        unsigned long device = 0, inode = 0;
        int64_t changed = -1, modified = -1, size = -1;
        bool same() const;  // one look at path
    };
    int64_t begun_;
    bool holds_ = false;
    Half records_, indexes_;
};

}  // namespace ll
