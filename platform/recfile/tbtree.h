// TBtree: a key file of ordered indexes, each a set of (key, value) entries with
// a cursor of its own. A file may be open in several objects and programs at
// once; every change is committed whole before the call returns, or with the
// other changes of its write run.
#pragma once

#include "platform/recfile/api.h"

#include "platform/recfile/keys.h"

#include <memory>

namespace ll::recfile {
class KeyFile;
struct Opened;
class WriteTransaction;
}  // namespace ll::recfile

// Open modes.
enum : int {
    NDX_READ = 1,       // an existing file, read only
    NDX_READWRITE = 2,  // an existing file, read and write
    NDX_CREATE = 4,     // a new file, emptying one that exists; read and write
};

// Locate modes.
enum : int {
    NDX_PREFIX = 0,  // the first key that begins with the given key
    NDX_EXACT = 1,   // the given key itself
};

// Values of the status member.
enum : int {
    NDX_OK = 0,
    NDX_ENOFILE = 1,    // the file is missing, or could not be made
    NDX_EBADFILE = 2,   // not a file of this library, damaged, or its halves do not match
    NDX_EINUSE = 3,     // creating a file that is open elsewhere in this program or busy
    NDX_EREADONLY = 4,  // read/write asked of a file that cannot be written
    NDX_EARGS = 5,      // no file name, or a mode other than 1, 2 or 4
};

// KeyCheck's answer when the current key begins with the given key.
inline constexpr int NDX_KEYMATCH = 2;

class NIBDEX32_API TBtree {
public:
    // Opens the key file `fileName` in `directory` (joined as written; null or
    // "" for the current directory). Names resolve without regard to case.
    // A failed open sets `status`, creates nothing in modes 1 and 2, and leaves
    // an object on which every other call fails. While open, the file services
    // refuse to delete or rename the file, and a create of it is refused. An
    // object is used by one thread, and not across fork().
    TBtree(const char* fileName, int mode, const char* directory);
    virtual ~TBtree();  // closes the file
    TBtree(const TBtree&) = delete;
    TBtree& operator=(const TBtree&) = delete;

    int status;  // NDX_OK when the file is open; test it before any other call

    // Adds an index of keys up to keyLength bytes (end mark included, at most
    // NDX_MAXKEY); `type` is kept as given. Returns its handle (the first index
    // of a file is 0), -1 on failure or when the name is taken.
    int CreateNdx(const char* name, int type, int keyLength);
    // The handle of the named index, -1 when absent.
    int OpenNdx(const char* name);

    // Writes into `out` the key of `format` ("c", "s", "i" in any sequence),
    // each component passed by pointer: "c" a char*, "s" a NUL-terminated
    // char*, "i" an int16_t*. Returns the key's length, end mark included.
    // Never writes more than the index's key length; when the key does not fit
    // or the call fails, returns -1 and `out` holds the byte 0xFF, a key that
    // every call refuses.
    int MakeKey(int index, char* out, const char* format, ...);

    // Adds or removes the entry (key, value). -1 on failure: a malformed or too
    // long key, an entry already there (Insert) or absent (Delete), a file
    // opened read-only. Otherwise 0.
    int Insert(int index, const char* key, long value);
    int Delete(int index, const char* key, long value);

    // Moves the index's cursor to the first entry at or after `key` and returns
    // that entry's value when its key equals (NDX_EXACT) or begins with
    // (NDX_PREFIX) `key`; otherwise -1, with the cursor left on that entry, or
    // on the last entry when none follows, so CurrentKey gives the nearest key.
    long Locate(int index, const char* key, int mode);
    // Step the cursor and return the value of the entry reached; -1 past the
    // last (first) entry. An index not yet positioned stands before its first
    // entry; after running off one end, a step the other way comes back.
    long Next(int index);
    long Prev(int index);
    // NDX_KEYMATCH when the cursor is on an entry whose key begins with `key`,
    // else 0.
    int KeyCheck(int index, const char* key);
    // Copies the key of the cursor's entry into `out`; its length, end mark
    // included, or -1 when the cursor is on no entry.
    int CurrentKey(int index, char* out);

    // Within one call, keeps the reads of the file in a single read
    // transaction, so a walk of many lookups locks the file once. The file is
    // locked against other programs' commits while it lasts: open one only on
    // the stack of a call that returns without waiting on anything. A write
    // in it commits alone, as ever.
    class ReadRun {
    public:
        explicit ReadRun(TBtree& tree);
        ~ReadRun();
        ReadRun(const ReadRun&) = delete;
        ReadRun& operator=(const ReadRun&) = delete;

    private:
        ll::recfile::KeyFile* file_;
    };

    // Within one call, takes the file's change counter once, at the first call
    // that needs it, and keeps it while the glance lasts: a lookup made of
    // several calls (an index opened, a search in it) reads the file once,
    // and sees the file as it was then. A write of any record file in this
    // process ends the keeping; a commit of another program meanwhile shows
    // at the first call after the glance.
    class Glance {
    public:
        explicit Glance(TBtree& tree);
        ~Glance();
        Glance(const Glance&) = delete;
        Glance& operator=(const Glance&) = delete;

    private:
        ll::recfile::KeyFile* file_;
    };

    // Within one call, makes the changes of the file one write transaction:
    // they commit together at commit(), or not at all when the run ends
    // without it or the program dies first. While it lasts other programs
    // read the file as it was and wait to change it, so what the call reads
    // inside stays true until it commits: open one only on the stack of a
    // call that returns without waiting on anything. Runs nest: an inner
    // run's commit leaves its changes to the outer run, and its end without
    // one undoes them alone. A file opened read-only gets no run, and no
    // index is made inside one (CreateNdx fails).
    class WriteRun {
    public:
        explicit WriteRun(TBtree& tree);
        ~WriteRun();
        WriteRun(const WriteRun&) = delete;
        WriteRun& operator=(const WriteRun&) = delete;

        bool ok() const { return transaction_ != nullptr; }  // the run is open
        bool commit();                                       // false when it was not open or did not commit

    private:
        std::unique_ptr<ll::recfile::WriteTransaction> transaction_;
    };

    // While one lasts, the file keeps its journal between its commits,
    // emptied rather than made and deleted at each, which spares a run of
    // many small commits most of their cost; other programs still see each
    // commit at once. The journal goes when it ends; a program killed
    // meanwhile leaves it empty, which no reader takes for a commit to undo,
    // and the next commit in the usual way removes it. Open one outside any
    // write run, on a file opened read/write.
    class KeptJournal {
    public:
        explicit KeptJournal(TBtree& tree);
        ~KeptJournal();
        KeptJournal(const KeptJournal&) = delete;
        KeptJournal& operator=(const KeptJournal&) = delete;

    private:
        ll::recfile::KeyFile* file_;  // null when the journal could not be kept
    };

protected:
    explicit TBtree(ll::recfile::Opened opened);  // for tables: their file, or why it failed
    ll::recfile::KeyFile* file() const { return file_.get(); }

private:
    std::unique_ptr<ll::recfile::KeyFile> file_;  // null when the open failed
};
