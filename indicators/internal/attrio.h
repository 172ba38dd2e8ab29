// Annotation files through memory. While a list reads its file, the records
// are read from the file's bytes, read whole at the start; while it writes
// one, the records are gathered and written at once. Reads and writes of
// other handles go to the file services as they are.
#pragma once

#include <vector>

namespace ll {

// A handle no file has: a writer made over it only gathers.
inline constexpr int kMemoryHandle = -1;

// TOV_Read and TOV_Write as the annotation records make them.
int AttrRead(int handle, void* buffer, int count);
int AttrWrite(int handle, const void* buffer, int count);

// Reads the handle's file whole; its records come from memory while the
// reader lives.
class AttrFileReader {
public:
    explicit AttrFileReader(int handle);
    ~AttrFileReader();
    AttrFileReader(const AttrFileReader&) = delete;
    AttrFileReader& operator=(const AttrFileReader&) = delete;
};

// Gathers the handle's records while it lives; Flush writes what was
// gathered, true when all of it was written. While paused (for code that
// writes the handle itself, after a Flush) records go to the file as made.
class AttrFileWriter {
public:
    explicit AttrFileWriter(int handle);
    ~AttrFileWriter();
    AttrFileWriter(const AttrFileWriter&) = delete;
    AttrFileWriter& operator=(const AttrFileWriter&) = delete;
    bool Flush();
    void Pause(bool paused);
    // What was gathered and not yet written, leaving nothing gathered.
    std::vector<unsigned char> Take();
};

// The annotation file this process installed last, and its bytes: writing
// the same bytes again while that file is still in place, holding them, needs
// no new file (it was flushed to disk when installed).
void NoteInstalled(const char* path, const std::vector<unsigned char>& bytes);
bool HoldsInstalled(const char* path, const std::vector<unsigned char>& bytes);

}  // namespace ll
