// TBtree: the suite's calls on a key file, passed to the open file; every call
// on an object whose open failed fails.
#include "platform/recfile/tbtree.h"

#include "platform/recfile/internal/keyfile.h"
#include "platform/recfile/internal/openfile.h"
#include "platform/recfile/internal/pool.h"

#include <cstdarg>
#include <utility>

TBtree::TBtree(const char* fileName, int mode, const char* directory)
    : TBtree(ll::recfile::KeyFile::open(ll::recfile::FilePath(directory, fileName, ""), mode)) {}

TBtree::TBtree(ll::recfile::Opened opened) : status(opened.status), file_(std::move(opened.file)) {}

// Hands the file to Park, which receives null when the open failed.
TBtree::~TBtree() { ll::recfile::Park(std::move(file_)); }

// Keeps a plain pointer to the tree's file, which the destructor calls again, so the tree must
// outlive the run. On a failed open both ends do nothing.
TBtree::ReadRun::ReadRun(TBtree& tree) : file_(tree.file_.get()) {
    if (file_) file_->holdReads();
}

TBtree::ReadRun::~ReadRun() {
    if (file_) file_->releaseReads();
}

TBtree::Glance::Glance(TBtree& tree) : file_(tree.file_.get()) {
    if (file_) file_->holdCounter();
}

TBtree::Glance::~Glance() {
    if (file_) file_->releaseCounter();
}

// With no open file the transaction stays null, so ok() and commit() both give false.
TBtree::WriteRun::WriteRun(TBtree& tree) : transaction_(tree.file_ ? tree.file_->beginWrite() : nullptr) {}

// Defined here because the header only declares WriteTransaction, and unique_ptr needs the whole
// type to delete it.
TBtree::WriteRun::~WriteRun() = default;  // rolls back unless committed

bool TBtree::WriteRun::commit() { return transaction_ && transaction_->commit(); }

// Keeps the pointer only if keepJournal(true) succeeded, so the destructor turns off only what
// this object turned on.
TBtree::KeptJournal::KeptJournal(TBtree& tree)
    : file_(tree.file_ && tree.file_->keepJournal(true) ? tree.file_.get() : nullptr) {}

TBtree::KeptJournal::~KeptJournal() {
    if (file_) file_->keepJournal(false);
}

int TBtree::CreateNdx(const char* name, int type, int keyLength) {
    return file_ ? file_->createNdx(name, type, keyLength) : -1;
}

int TBtree::OpenNdx(const char* name) { return file_ ? file_->openNdx(name) : -1; }

int TBtree::MakeKey(int index, char* out, const char* format, ...) {
    if (!file_) return ll::recfile::RefuseKey(out);
    va_list args;
    va_start(args, format);
    // The result is held in a variable so that va_end runs before the return, as each va_start
    // requires.
    int length = file_->makeKey(index, out, format, args);
    va_end(args);
    return length;
}

int TBtree::Insert(int index, const char* key, long value) { return file_ ? file_->insertKey(index, key, value) : -1; }

int TBtree::Delete(int index, const char* key, long value) { return file_ ? file_->deleteKey(index, key, value) : -1; }

long TBtree::Locate(int index, const char* key, int mode) { return file_ ? file_->locate(index, key, mode) : -1; }

long TBtree::Next(int index) { return file_ ? file_->step(index, true) : -1; }

long TBtree::Prev(int index) { return file_ ? file_->step(index, false) : -1; }

// Answers 0 rather than -1 without a file, since 0 is this call's "no match".
int TBtree::KeyCheck(int index, const char* key) { return file_ ? file_->keyCheck(index, key) : 0; }

int TBtree::CurrentKey(int index, char* out) { return file_ ? file_->currentKey(index, out) : -1; }
