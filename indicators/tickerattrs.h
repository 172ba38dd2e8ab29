// TickerAttributes: one ticker's annotations in memory and their file,
// "<first note path><symbol>.<ext>" (ext "atr" unless given). The file is
// read when the list is made and written when it is destroyed after a
// change. A write goes to a scratch file installed over the old one, so a
// failed write keeps the old file; writing the bytes of the file installed
// last while it still holds them leaves that file in place. A damaged file
// is kept beside as "<name>.bad". Only the registered types (1..4) are
// written.
#pragma once

#include "indicators/annotation.h"

namespace ll {
class AttrFileWriter;
}

class PELMAR32_API TickerAttributes {
public:
    explicit TickerAttributes(char* symbol);
    TickerAttributes(char* symbol, char* ext);
    ~TickerAttributes();
    // Copies the other list's attributes; the copy writes nothing until changed.
    TickerAttributes(const TickerAttributes& other);
    TickerAttributes& operator=(const TickerAttributes& other);
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

    // Takes ownership; appends at the tail. 1.
    int AddAttribute(Attribute* attribute);
    // Frees the attribute; 0 when it is not in the list.
    int DelAttribute(Attribute* attribute);
    Attribute* GetFirstAttribute();
    Attribute* GetNextAttribute();
    int GetNumAttributes() { return m_count; }
    int GetNumEditableAttributes() { return m_editable; }
    int GetNumRegAttributes() { return m_registered; }
    // Marks the list changed and writes the file now: 1 on success (an empty
    // list removes the file), 0 when the file could not be written.
    int UpdateFile();

protected:
    // 1 when the file was good or absent, 0 when it was damaged.
    int Read();
    int Write();
    // A new attribute of a registered type; null for another type id.
    Attribute* CreateObject(int typeId);

private:
    // The file's path; false for a symbol that cannot name a file.
    bool Path(char (&path)[512]) const;
    // The records of the open file; false when it is damaged.
    bool ReadRecords(int handle);
    // Writes the magic and the registered records, gathering the library's
    // own types; false on a short write.
    bool WriteRecords(int handle, ll::AttrFileWriter& gathered);
    void Clear();
    void CopyFrom(const TickerAttributes& other);

    int m_count = 0;
    int m_registered = 0;
    int m_editable = 0;
    Attribute* m_head = nullptr;
    Attribute* m_cursor = nullptr;
    char m_symbol[9] = {};
    char m_ext[4] = {};
    int m_changed = 0;
};

// The attribute type registry: the storable types and their factories.
namespace ll {
using AttributeFactory = Attribute* (*)();
int RegisteredAttributeTypes();
bool IsRegisteredAttributeType(int typeId);
Attribute* CreateRegisteredAttribute(int typeId);
}  // namespace ll
