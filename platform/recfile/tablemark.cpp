// A table's mark: the looks its open took, checked by one stat a path.
#include "platform/recfile/tablemark.h"

#include "platform/recfile/dbase.h"
#include "platform/recfile/internal/headerstamp.h"
#include "platform/recfile/internal/openfile.h"
#include "platform/recfile/internal/table.h"

#include <sys/stat.h>

namespace ll {
namespace {

int64_t Nanos(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

}  // namespace

TableMark::TableMark() : begun_(recfile::RealNowNs()) {}

bool TableMark::take(const DBASE& table, const char* tableName, const char* directory) {
    holds_ = false;
    const recfile::Table* open = table.table();
    if (!open || !open->recordLock() || !open->indexLock()) return false;
    // Opened under a name resolved without regard to case, the table could
    // give way to a file made later under the name as written.
    if (open->path() != recfile::WrittenPath(directory, tableName, ".adf") ||
        open->indexPath() != recfile::WrittenPath(directory, tableName, ".ndx"))
        return false;
    auto half = [this](const std::string& path, const recfile::FileLock& lock, Half& out) {
        const recfile::FileLook look = lock.look();
        out = {path, lock.identity().first, lock.identity().second, look.changed, look.modified, look.size};
        return recfile::SettledBefore(look, begun_);
    };
    holds_ = half(open->path(), *open->recordLock(), records_) && half(open->indexPath(), *open->indexLock(), indexes_);
    return holds_;
}

bool TableMark::Half::same() const {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode &&
           Nanos(st.st_ctim) == changed && Nanos(st.st_mtim) == modified && st.st_size == size;
}

bool TableMark::unchanged() const { return holds_ && records_.same() && indexes_.same(); }

}  // namespace ll
