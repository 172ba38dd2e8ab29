// The master-list write session and the choice of list each update uses.
#include "market/masterwrites.h"

#include "market/internal/masterwriter.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "platform/suiteio/files.h"

#include <sys/stat.h>

#include <string>

struct MasterWriteSession::Kept {
    std::string directory;   // the equity directory the list was opened in
    std::string recordPath;  // its record file, as resolved then
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<MasterList> list;
    std::unique_ptr<TBtree::KeptJournal> journal;  // the list's, ended before it closes

    // The kept list when it still is the master table of directory, else
    // one opened afresh; null when none can be opened.
    MasterList* use(const std::string& equity);
};

namespace {

thread_local MasterWriteSession::Kept* session = nullptr;

bool Identify(const std::string& path, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

}  // namespace

MasterList* MasterWriteSession::Kept::use(const std::string& equity) {
    dev_t device = 0;
    ino_t inode = 0;
    if (list && equity == directory && Identify(recordPath, device, inode) && device == this->device &&
        inode == this->inode)
        return list.get();
    journal.reset();
    list.reset();
    auto opened = std::make_unique<MasterList>(TICKER_READWRITE, "master", equity.c_str());
    if (opened->status) return nullptr;
    // The table is open here now, so no replacement can come between the
    // open and this look at the file it holds. A file that cannot be looked
    // at serves this update only: the next one opens the list again.
    recordPath = TOV_ResolvePath((equity + "master.adf").c_str());
    if (!Identify(recordPath, device, inode)) recordPath.clear();
    this->device = device;
    this->inode = inode;
    directory = equity;
    list = std::move(opened);
    journal = std::make_unique<TBtree::KeptJournal>(*list);
    return list.get();
}

MasterWriteSession::MasterWriteSession() {
    if (session) return;
    kept_ = std::make_unique<Kept>();
    session = kept_.get();
}

MasterWriteSession::~MasterWriteSession() {
    if (kept_) session = nullptr;
}

bool ll::WithWritableMasterList(const std::function<void(MasterList&)>& write) {
    const std::string equity = FirstLocalPath(GetEquityPaths());
    if (session) {
        MasterList* list = session->use(equity);
        if (!list) return false;
        write(*list);
        return true;
    }
    MasterList list(TICKER_READWRITE, "master", equity.c_str());
    if (list.status) return false;
    write(list);
    return true;
}
