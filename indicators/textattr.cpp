// Text, News and Bitmap: one anchor each; texts keep 64 bytes in the file,
// pictures their kind and hot spot.
#include "indicators/annotation.h"

#include "indicators/internal/attrio.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <cstring>

namespace {

// PtInRect: the right and bottom edges lie outside.
bool InRect(const RECT& r, const POINT& p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

const char* Text::Name() { return kTextName; }
const char* News::Name() { return kNewsName; }
const char* Bitmap::Name() { return kBitmapName; }

int OneAnchorAttribute::HitTest(unsigned, POINT& p) { return InRect(m_extents, p); }

void Text::SetText(const char* text) {
    // The whole buffer is cleared, not just its first byte: Write stores every byte of it, and
    // AddChar relies on zeros behind the text.
    std::memset(m_text, 0, sizeof m_text);
    if (text) ll::CopyText(m_text, text);
}

void Text::AddChar(char* s) {
    const size_t n = std::strlen(m_text);
    // The character replaces the terminator and no new one is written, so the byte after it must
    // already be zero. The last byte stays free for the terminator: with 64 bytes, a text of 63
    // characters takes no more.
    if (s && *s && n < sizeof m_text - 1) m_text[n] = *s;
}

void Text::Backspace() { m_text[std::strlen(m_text)] = 0; }

void Text::Delete() { std::memset(m_text, 0, sizeof m_text); }

int Text::Read(int handle) {
    if (!Attribute::Read(handle)) return 0;
    if (ll::AttrRead(handle, m_text, sizeof m_text) != static_cast<int>(sizeof m_text)) return 0;
    // A stored text may fill all its bytes, and strlen would then run past the buffer.
    m_text[sizeof m_text - 1] = 0;
    UnfactorPrices();
    return 1;
}

int Text::Write(int handle) {
    // Prices are factored only for the time of the write. The result is kept in ok rather than
    // returned at once, so a failed write also restores the prices in memory.
    FactorPrices();
    const int ok =
        Attribute::Write(handle) && ll::AttrWrite(handle, m_text, sizeof m_text) == static_cast<int>(sizeof m_text);
    UnfactorPrices();
    return ok;
}

int Bitmap::Read(int handle) {
    if (!Attribute::Read(handle)) return 0;
    // Three 16-bit values in the order Write stores them: the kind at byte 0, the hot spot's x at
    // 2 and its y at 4.
    unsigned char tail[6];
    if (ll::AttrRead(handle, tail, sizeof tail) != static_cast<int>(sizeof tail)) return 0;
    m_desc = ll::LoadI16(tail);
    m_hotSpot = {ll::LoadI16(tail + 2), ll::LoadI16(tail + 4)};
    UnfactorPrices();
    return 1;
}

int Bitmap::Write(int handle) {
    unsigned char tail[6];
    // Kind and hot spot must fit -32768 to 32767, as the casts keep 16 bits.
    ll::StoreI16(tail, static_cast<int16_t>(m_desc));
    ll::StoreI16(tail + 2, static_cast<int16_t>(m_hotSpot.x));
    ll::StoreI16(tail + 4, static_cast<int16_t>(m_hotSpot.y));
    FactorPrices();
    const int ok =
        Attribute::Write(handle) && ll::AttrWrite(handle, tail, sizeof tail) == static_cast<int>(sizeof tail);
    UnfactorPrices();
    return ok;
}
