// TickerAttributes: the list, and its file read and written through the
// suite file services.
#include "indicators/tickerattrs.h"

#include "indicators/internal/attrio.h"

#include "market/names.h"
#include "market/paths.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Keeps a singly linked list of owned attributes in step with a file that starts with this word.
// Construction reads the file, changes to the list set m_changed, and UpdateFile or the destructor
// writes through Write. Each record is a type byte, a version byte and whatever the attribute's
// own Read and Write handle, without a length. Lists made up of the library's own types are built
// in memory and compared before any file is touched; a list holding a caller's type goes straight
// to the scratch file.
constexpr uint16_t kMagic = 0x4101;

// The folder part of a path, with its separator; "" for a bare name.
std::string Folder(const char* path) {
    const std::string p = path;
    const size_t at = p.find_last_of("/\\");
    return at == std::string::npos ? std::string() : p.substr(0, at + 1);
}

// Keeps a damaged file beside as "<name>.bad", replacing an older one.
void KeepDamaged(const char* path) {
    const std::string bad = std::string(path) + ".bad";
    // The older copy goes first, so that the rename finds the name free.
    TOV_Delete(bad.c_str());
    TOV_Rename(path, bad.c_str());
}

// The library's own types write through the gathering; a caller's may write
// the handle itself.
bool IsOwnType(Attribute& a) {
    // typeid matches the exact class, so a caller's class derived from Text is not taken for Text,
    // even if its isA gives the same number.
    return typeid(a) == typeid(TrendLine) || typeid(a) == typeid(Text) || typeid(a) == typeid(Bitmap) ||
           typeid(a) == typeid(News);
}

}  // namespace

// Being noexcept, a null from calloc makes the new expression yield null without running the
// constructor. Memory from calloc must go back through free, hence the matching delete.
void* TickerAttributes::operator new(std::size_t size) noexcept { return std::calloc(1, size); }

void TickerAttributes::operator delete(void* block) { std::free(block); }

TickerAttributes::TickerAttributes(char* symbol) : TickerAttributes(symbol, const_cast<char*>("atr")) {}

TickerAttributes::TickerAttributes(char* symbol, char* ext) {
    m_registered = ll::RegisteredAttributeTypes();
    ll::CopyText(m_symbol, symbol ? symbol : "");
    ll::CopyText(m_ext, ext ? ext : "");
    // Comes last because Path builds the file name from the symbol and extension set above.
    Read();
}

TickerAttributes::~TickerAttributes() {
    // Must run before Clear: with m_changed set, Write would take an emptied list as a reason to
    // delete the file.
    Write();
    Clear();
}

TickerAttributes::TickerAttributes(const TickerAttributes& other) { CopyFrom(other); }

TickerAttributes& TickerAttributes::operator=(const TickerAttributes& other) {
    // Assigning a list to itself would otherwise free the attributes about to be copied.
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

void TickerAttributes::CopyFrom(const TickerAttributes& other) {
    m_registered = other.m_registered;
    ll::CopyText(m_symbol, other.m_symbol);
    ll::CopyText(m_ext, other.m_ext);
    for (Attribute* a = other.m_head; a; a = a->m_next) {
        Attribute* copy = CreateObject(a->isA());
        if (!copy) continue;  // the real-time types stay in the list that made them
        // The assignment goes through the concrete type so that the derived fields are copied too.
        // News is tried before Text, so an object that is both is copied as News.
        if (auto* line = dynamic_cast<TrendLine*>(a))
            *static_cast<TrendLine*>(copy) = *line;
        else if (auto* news = dynamic_cast<News*>(a))
            *static_cast<News*>(copy) = *news;
        else if (auto* text = dynamic_cast<Text*>(a))
            *static_cast<Text*>(copy) = *text;
        else if (auto* bitmap = dynamic_cast<Bitmap*>(a))
            *static_cast<Bitmap*>(copy) = *bitmap;
        AddAttribute(copy);
    }
    m_cursor = nullptr;
    m_changed = other.m_changed;
}

void TickerAttributes::Clear() {
    for (Attribute* a = m_head; a;) {
        // The link is read before the delete, as it lies inside the freed object.
        Attribute* next = a->m_next;
        delete a;
        a = next;
    }
    m_head = m_cursor = nullptr;
    m_count = m_editable = 0;
}

bool TickerAttributes::Path(char (&path)[512]) const {
    if (!IsSafeFileStem(m_symbol) || !IsSafeFileStem(m_ext)) return false;
    // snprintf returns the length it needed, so 512 or more means the path was cut. Such a path is
    // refused, since it could name another file.
    return std::snprintf(path, sizeof path, "%s%s.%s", FirstLocalPath(GetNotePaths()), m_symbol, m_ext) <
           static_cast<int>(sizeof path);
}

Attribute* TickerAttributes::CreateObject(int typeId) { return ll::CreateRegisteredAttribute(typeId); }

int TickerAttributes::AddAttribute(Attribute* attribute) {
    // Owner and link are set here whatever they held before, as a copy made by assignment could
    // carry those of its source. The attribute must not be null or belong to another list, which
    // would lose the rest of its chain.
    attribute->m_owner = this;
    attribute->m_next = nullptr;
    Attribute** tail = &m_head;
    while (*tail) tail = &(*tail)->m_next;
    *tail = attribute;
    ++m_count;
    if (attribute->isA() != 4) ++m_editable;
    m_changed = 1;
    return 1;
}

int TickerAttributes::DelAttribute(Attribute* attribute) {
    for (Attribute** at = &m_head; *at; at = &(*at)->m_next) {
        // Only the pointers are compared, so an attribute that is not in the list is never
        // dereferenced.
        if (*at != attribute) continue;
        *at = attribute->m_next;
        // Keeps the cursor off freed memory. In a walk standing at B of A, B, C, deleting B puts
        // the cursor on C, and GetNextAttribute then moves past C.
        if (m_cursor == attribute) m_cursor = attribute->m_next;
        --m_count;
        // isA has to be asked before the delete.
        if (attribute->isA() != 4) --m_editable;
        delete attribute;
        m_changed = 1;
        return 1;
    }
    return 0;
}

Attribute* TickerAttributes::GetFirstAttribute() {
    m_cursor = m_head;
    return m_cursor;
}

Attribute* TickerAttributes::GetNextAttribute() {
    // At the end the cursor stays null, so further calls keep returning null until
    // GetFirstAttribute.
    if (m_cursor) m_cursor = m_cursor->m_next;
    return m_cursor;
}

int TickerAttributes::UpdateFile() {
    m_changed = 1;
    return Write();
}

bool TickerAttributes::ReadRecords(int handle) {
    unsigned char word[2];
    if (ll::AttrRead(handle, word, 2) != 2 || ll::LoadU16(word) != kMagic) return false;
    while (ll::AttrRead(handle, word, 2) == 2) {
        Attribute* attribute = CreateObject(word[0]);
        // Records carry no length, so one of an unknown type cannot be skipped and the rest of the
        // file is unreadable.
        if (!attribute) return false;
        attribute->SetVersion(word[1]);
        if (!attribute->Read(handle)) {
            delete attribute;
            return false;
        }
        // Only fully read attributes join the list; those before a damaged record stay in it.
        AddAttribute(attribute);
    }
    return true;
}

int TickerAttributes::Read() {
    char path[512];
    if (!Path(path) || TOV_Access(path) < 0) return 1;
    const int handle = TOV_Open(path, TOV_MODE_READ);
    if (handle <= 0) return 1;
    bool bad = false;
    {
        // The reader lives in its own block so that it is gone before the handle is closed.
        const ll::AttrFileReader whole(handle);
        bad = !ReadRecords(handle);
    }
    TOV_Close(handle);
    if (bad) KeepDamaged(path);
    // AddAttribute set the flag for each record read. Left set, it would make the destructor
    // rewrite a file that nobody changed.
    m_changed = 0;
    return bad ? 0 : 1;
}

int TickerAttributes::Write() {
    if (!m_changed || !m_ext[0]) return 1;
    char path[512];
    if (!Path(path)) return 0;
    bool any = false, ownOnly = true;
    for (Attribute* a = m_head; a; a = a->m_next) {
        if (!ll::IsRegisteredAttributeType(a->isA())) continue;
        any = true;
        ownOnly = ownOnly && IsOwnType(*a);
    }
    // With nothing to store the file is removed, not left with the magic alone; one already
    // missing counts as success.
    if (!any) {
        if (TOV_Access(path) < 0) return 1;
        return TOV_Delete(path) > 0 ? 1 : 0;
    }
    // The library's own types are gathered first: bytes the file installed
    // last still holds are not written again.
    std::vector<unsigned char> bytes;
    if (ownOnly) {
        ll::AttrFileWriter gathered(ll::kMemoryHandle);
        if (!WriteRecords(ll::kMemoryHandle, gathered)) return 0;
        bytes = gathered.Take();
        // UpdateFile leaves m_changed set, so the destructor comes here again and normally ends at
        // this test.
        if (ll::HoldsInstalled(path, bytes)) return 1;
    }
    std::string scratch;
    // The scratch file is made in the target's own folder, so the install does not have to cross
    // folders.
    const int handle = TOV_CreateScratch(Folder(path).c_str(), scratch);
    if (handle <= 0) return 0;
    bool ok;
    if (ownOnly) {
        const int n = static_cast<int>(bytes.size());
        ok = TOV_Write(handle, bytes.data(), n) == n;
    } else {
        ll::AttrFileWriter gathered(handle);
        ok = WriteRecords(handle, gathered);
        // Flush stands first so that it runs even when a record has failed.
        ok = gathered.Flush() && ok;
    }
    // The handle stays open until the install, so that no sweep takes the file meanwhile.
    const bool installed = ok && TOV_Install(scratch.c_str(), path) == 0;
    TOV_Close(handle);
    if (!installed) TOV_Delete(scratch.c_str());
    // Noted only after the install, so a failed write is never remembered as the file's content.
    if (installed && ownOnly) ll::NoteInstalled(path, bytes);
    return installed ? 1 : 0;
}

bool TickerAttributes::WriteRecords(int handle, ll::AttrFileWriter& gathered) {
    unsigned char magic[2];
    ll::StoreU16(magic, kMagic);
    bool ok = ll::AttrWrite(handle, magic, 2) == 2;
    for (Attribute* a = m_head; ok && a; a = a->m_next) {
        const int type = a->isA();
        if (!ll::IsRegisteredAttributeType(type)) continue;  // the real-time types stay in memory
        // The id goes into one byte and must fit 0 to 255; type 2 in version 1 gives the bytes 2,
        // 1.
        unsigned char word[2] = {static_cast<unsigned char>(type), a->GetVersion()};
        ok = ll::AttrWrite(handle, word, 2) == 2;
        // A type of the caller's may write the handle itself.
        const bool own = IsOwnType(*a);
        // A caller's type may write past the gathering, so the bytes gathered so far must reach
        // the file first or the records would change order.
        if (ok && !own) ok = gathered.Flush();
        gathered.Pause(!own);
        ok = ok && a->Write(handle);
        gathered.Pause(false);
    }
    return ok;
}
