// Frames of the feed protocol: the writers lay fields down one by one, the
// decoders read them back through a cursor that fails on the first field
// that would pass the frame's end and accepts a frame only when its fields
// fill it exactly.
#include "platform/rtfeed/internal/protocol.h"

#include "platform/base/le.h"

#include <cstring>

namespace ll::feed {
namespace {

// The text as it goes on the wire: up to its first NUL, at most width bytes.
std::string_view Clip(std::string_view text, std::size_t width) {
    // A NUL ends the text here because Cursor::Text refuses a text that holds one. With a width of
    // 16, the bytes A, B, NUL, C come out as AB, and a 20-byte symbol as its first 16 bytes.
    std::size_t n = 0;
    while (n < text.size() && n < width && text[n] != 0) ++n;
    return text.substr(0, n);
}

// A failure sticks: once ok_ is false each later read gives zero or an empty text, so the decoders
// can read a run of fields unchecked and ask done() once at the end. The cursor owns nothing; the
// frame must outlive it and the texts it hands out.
class Cursor {
public:
    Cursor(const uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

    bool ok() const { return ok_; }
    // Bytes left over count as a failure too, which is how a frame longer than its fields is
    // refused.
    bool done() const { return ok_ && at_ == end_; }

    // Compares n with the bytes left before moving, so at_ cannot pass end_. A failed call
    // consumes nothing, yet a shorter read after it fails as well. Take(0) at the frame's end
    // succeeds with a pointer that must not be read, which is what an empty text needs.
    const uint8_t* Take(std::size_t n) {
        if (!ok_ || static_cast<std::size_t>(end_ - at_) < n) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* p = at_;
        at_ += n;
        return p;
    }
    uint8_t U8() {
        const uint8_t* p = Take(1);
        // The zero looks like a real one, so a value read here means nothing until done() has
        // confirmed the whole frame.
        return p ? *p : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p ? LoadU16(p) : 0;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return p ? LoadU32(p) : 0;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double F64() {
        const uint8_t* p = Take(8);
        return p ? LoadF64(p) : 0.0;
    }
    // A text of at most width bytes, none of them NUL.
    std::string_view Text(std::size_t width) {
        // If the length byte itself is missing, n is 0 but ok_ is already false, so Take(0) still
        // returns null and the text comes back empty.
        const std::size_t n = U8();
        const uint8_t* p = Take(n);
        if (!p) return {};
        std::string_view text(reinterpret_cast<const char*>(p), n);
        // A text that is too wide or holds a NUL is still consumed and returned; only ok_ shows
        // that it was refused.
        if (n > width || text.find('\0') != std::string_view::npos) ok_ = false;
        return text;
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    bool ok_ = true;
};

}  // namespace

// Works on bytes, not characters: the limit of 16 counts bytes, and bytes from 0x80 up pass. The
// decoders don't call this; they check a symbol only for its width and for NULs.
bool IsValidSymbol(std::string_view symbol) {
    if (symbol.empty() || symbol.size() > kSymbolMax || symbol == "." || symbol == "..") return false;
    for (char c : symbol)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

// Starts from an empty Request, so fields the type doesn't carry read as zero or empty even when
// the caller reuses the object. After a false return the fields may be partly filled and must not
// be used.
bool DecodeRequest(const uint8_t* frame, std::size_t size, Request& out) {
    out = Request{};
    // The order matters: the size field may be read only once the frame is known to hold a header.
    // The caller must pass exactly one frame, since a buffer with the next frame behind it fails
    // the comparison.
    if (size < kHeaderSize || LoadU16(frame) != size) return false;
    Cursor c(frame + kHeaderSize, size - kHeaderSize);
    out.type = frame[2];
    switch (out.type) {
    case HELLO:
        // A wrong magic makes the frame malformed, while the version is only reported, leaving the
        // decision on it to the caller.
        if (const uint8_t* magic = c.Take(4); !magic || std::memcmp(magic, kMagic, 4) != 0) return false;
        out.version = c.U16();
        out.kind = c.I32();
        out.text = c.Text(kUserMax);
        break;
    case OPEN:
        out.handle = c.U32();
        out.kind = c.I32();
        out.value = c.I32();
        out.text = c.Text(kSymbolMax);
        break;
    case CLOSE:
    case REFRESH:
        out.handle = c.U32();
        break;
    case INTERVAL:
        out.handle = c.U32();
        out.value = c.I32();
        break;
    case HISTORY:
        out.handle = c.U32();
        out.value = c.I32();
        out.text = c.Text(kSymbolMax);
        break;
    // An empty symbol decodes here as well as any other, and it must, because it asks for every
    // headline.
    case NEWS:
        out.handle = c.U32();
        out.text = c.Text(kSymbolMax);
        break;
    case ARTICLE:
        out.handle = c.U32();
        out.text = c.Text(kItemMax);
        break;
    case BYE:
        break;
    // The server's own message types end up here too, so a frame travelling the wrong way is
    // refused like an unknown one.
    default:
        return false;
    }
    return c.done();
}

// Clears only the type, so a reused Notice keeps old values in the fields its new type doesn't
// set; read no others. On a false return the type may already be that of the refused frame, so the
// result must be tested first.
bool DecodeNotice(const uint8_t* frame, std::size_t size, Notice& out) {
    out.type = 0;
    if (size < kHeaderSize || LoadU16(frame) != size) return false;
    Cursor c(frame + kHeaderSize, size - kHeaderSize);
    out.type = frame[2];
    switch (out.type) {
    case WELCOME:
        out.version = c.U16();
        out.code = c.I32();
        out.text = c.Text(kServerNameMax);
        break;
    case REFUSED:
        out.code = c.I32();
        out.text = c.Text(kLineMax);
        break;
    case METRICS:
        out.code = c.I32();
        break;
    case HEARTBEAT:
        break;
    case BACKGROUND:
        out.handle = c.U32();
        out.code = c.I32();
        out.value = c.I32();
        out.text = c.Text(kClassNameMax);
        out.text2 = c.Text(kDescriptionMax);
        break;
    case QUOTE:
        out.handle = c.U32();
        // The image is taken as one block, so GetQuote runs only when all 138 bytes are there. On
        // a short frame the quote stays as it was and done() reports the failure.
        if (const uint8_t* p = c.Take(kQuoteSize)) out.quote = GetQuote(p);
        break;
    case TICK:
        // The exact size check replaces the cursor: 3 bytes of header, 4 of handle and 18 of trade
        // make 25. The cursor hasn't moved, so done() would be false here, hence the direct
        // return.
        if (!IsTickFrame(frame, size)) return false;
        out.handle = NoticeHandle(frame, size);
        out.tick = TickOf(frame);
        return true;
    case BIDASK:
        if (!IsBidAskFrame(frame, size)) return false;
        out.handle = NoticeHandle(frame, size);
        out.bidAsk = BidAskOf(frame);
        return true;
    case PRICE:
        out.handle = c.U32();
        if (const uint8_t* p = c.Take(kBarSize)) out.bar = GetBar(p);
        break;
    case BARS:
    // Both types share one layout and differ only in the width and the limit of their records.
    case RECORDS: {
        out.handle = c.U32();
        out.flag = c.U8();
        out.count = c.U16();
        const std::size_t width = out.type == BARS ? kBarSize : kRecordSize;
        const std::size_t most = out.type == BARS ? kBarsPerFrame : kRecordsPerFrame;
        // The limit matches what FrameWriter puts in one frame. At the most, 1024 bars take 10 +
        // 1024 * 57 = 58378 bytes and 2048 records take 10 + 2048 * 28 = 57354, both within the
        // 16-bit size.
        if (out.count > most) return false;
        // The records stay in wire form inside the frame; the receiver unpacks each with GetBar or
        // GetRecord at multiples of the width. A count of 0 is valid and leaves nothing to read.
        out.records = c.Take(out.count * width);
        break;
    }
    case REPLY:
        out.handle = c.U32();
        out.code = c.I32();
        out.value = c.I32();
        out.flag = c.U8();
        break;
    case HEADLINE:
        out.handle = c.U32();
        out.date = c.I16();
        out.time = c.I32();
        // The item comes first on the wire but goes to text2; the order of these two reads must
        // match FrameWriter::Headline.
        out.text2 = c.Text(kItemMax);
        out.text = c.Text(sizeof(RTHeadline::text) - 1);
        break;
    case NEWSDONE:
        out.handle = c.U32();
        break;
    case LINE:
        out.handle = c.U32();
        out.flag = c.U8();
        out.text = c.Text(kLineMax);
        break;
    default:
        return false;
    }
    return c.done();
}

// Must agree with DecodeNotice: a type that gains a text or a records pointer belongs in this
// list, or a notice kept after its frame's buffer is reused would point at other bytes.
bool NoticePointsIntoFrame(uint8_t type) {
    switch (type) {
    case WELCOME:
    case REFUSED:
    case BACKGROUND:
    case BARS:
    case RECORDS:
    case HEADLINE:
    case LINE:
        return true;
    default:
        return false;
    }
}

// Writes exactly kBarSize bytes, the last field ending at 53 + 4 = 57; the caller provides the
// room. Offsets such as 3 and 17 are unaligned, so the fields go through the store helpers one at
// a time. An offset changed here must change in GetBar as well.
void PutBar(uint8_t* at, const RTPriceData& bar) {
    StoreI16(at + 0, bar.size);
    at[2] = bar.reserved;
    StoreI32(at + 3, bar.interval);
    StoreI32(at + 7, bar.ticks);
    StoreI16(at + 11, bar.day);
    StoreI32(at + 13, bar.time);
    StoreF64(at + 17, bar.open);
    StoreF64(at + 25, bar.high);
    StoreF64(at + 33, bar.low);
    StoreF64(at + 41, bar.close);
    StoreU32(at + 49, bar.volume);
    StoreU32(at + 53, bar.openInterest);
}

// Needs kBarSize readable bytes at the address, and takes the values as they come, with no check
// of their ranges.
RTPriceData GetBar(const uint8_t* at) {
    RTPriceData bar;
    bar.size = LoadI16(at + 0);
    bar.reserved = at[2];
    bar.interval = LoadI32(at + 3);
    bar.ticks = LoadI32(at + 7);
    bar.day = LoadI16(at + 11);
    bar.time = LoadI32(at + 13);
    bar.open = LoadF64(at + 17);
    bar.high = LoadF64(at + 25);
    bar.low = LoadF64(at + 33);
    bar.close = LoadF64(at + 41);
    bar.volume = LoadU32(at + 49);
    bar.openInterest = LoadU32(at + 53);
    return bar;
}

// The fields fill kQuoteSize exactly, the last one ending at 134 + 4 = 138, and GetQuote reads the
// same offsets.
void PutQuote(uint8_t* at, const RTQuote& q) {
    StoreI16(at + 0, q.size);
    at[2] = q.unused;
    StoreI16(at + 3, q.date);
    StoreI32(at + 5, q.time);
    StoreF64(at + 9, q.yesterdayClose);
    StoreF64(at + 17, q.last);
    StoreU32(at + 25, q.volume);
    StoreF64(at + 29, q.bid);
    StoreF64(at + 37, q.ask);
    StoreU32(at + 45, q.bidSize);
    StoreU32(at + 49, q.askSize);
    StoreF64(at + 53, q.high);
    StoreF64(at + 61, q.low);
    StoreF64(at + 69, q.open);
    StoreU32(at + 77, q.tradeVolume);
    StoreF64(at + 81, q.yearHigh);
    StoreF64(at + 89, q.yearLow);
    std::memcpy(at + 97, q.market, 3);
    StoreI32(at + 100, q.spare);
    StoreI16(at + 104, q.dividendDate);
    StoreI32(at + 106, q.dividendFrequency);
    StoreF64(at + 110, q.dividendAmount);
    StoreF64(at + 118, q.earnings);
    StoreF64(at + 126, q.impliedPrice);
    StoreU32(at + 134, q.yesterdayVolume);
}

// The result holds copies of all fields, so it stays valid after the frame is gone.
RTQuote GetQuote(const uint8_t* at) {
    RTQuote q;
    q.size = LoadI16(at + 0);
    q.unused = at[2];
    q.date = LoadI16(at + 3);
    q.time = LoadI32(at + 5);
    q.yesterdayClose = LoadF64(at + 9);
    q.last = LoadF64(at + 17);
    q.volume = LoadU32(at + 25);
    q.bid = LoadF64(at + 29);
    q.ask = LoadF64(at + 37);
    q.bidSize = LoadU32(at + 45);
    q.askSize = LoadU32(at + 49);
    q.high = LoadF64(at + 53);
    q.low = LoadF64(at + 61);
    q.open = LoadF64(at + 69);
    q.tradeVolume = LoadU32(at + 77);
    q.yearHigh = LoadF64(at + 81);
    q.yearLow = LoadF64(at + 89);
    std::memcpy(q.market, at + 97, 3);
    q.market[2] = 0;  // two characters and the terminator, whatever came
    q.spare = LoadI32(at + 100);
    q.dividendDate = LoadI16(at + 104);
    q.dividendFrequency = LoadI32(at + 106);
    q.dividendAmount = LoadF64(at + 110);
    q.earnings = LoadF64(at + 118);
    q.impliedPrice = LoadF64(at + 126);
    q.yesterdayVolume = LoadU32(at + 134);
    return q;
}

// Prices are 4-byte floats here, against 8-byte doubles in a bar, which keeps a record at 24 + 4 =
// 28 bytes.
void PutRecord(uint8_t* at, const tagPriceData& r) {
    StoreI16(at + 0, r.weekday);
    StoreI16(at + 2, r.date);
    StoreF32(at + 4, r.open);
    StoreF32(at + 8, r.high);
    StoreF32(at + 12, r.low);
    StoreF32(at + 16, r.close);
    StoreI32(at + 20, r.volume);
    StoreI32(at + 24, r.openInterest);
}

tagPriceData GetRecord(const uint8_t* at) {
    tagPriceData r;
    r.weekday = LoadI16(at + 0);
    r.date = LoadI16(at + 2);
    r.open = LoadF32(at + 4);
    r.high = LoadF32(at + 8);
    r.low = LoadF32(at + 12);
    r.close = LoadF32(at + 16);
    r.volume = LoadI32(at + 20);
    r.openInterest = LoadI32(at + 24);
    return r;
}

// Counts the length byte as well, so an empty text takes 1. It clips just as Text does; if the two
// differed, the room Begin reserves would not fit what is written.
std::size_t FrameWriter::TextSize(std::string_view text, std::size_t width) { return 1 + Clip(text, width).size(); }

// Appends a frame with its header filled in and returns the start of its body. The body size must
// be final, as the header records it at once. The pointer lasts only until the buffer grows again,
// since resize may move the bytes, so each writer fills its frame before beginning another.
uint8_t* FrameWriter::Begin(Type type, std::size_t bodySize) {
    const std::size_t at = out_.size();
    out_.resize(at + kHeaderSize + bodySize);
    uint8_t* p = out_.data() + at;
    // The cast keeps 16 bits, so header and body together must stay within kMaxFrame; Bars and
    // Records split their data for this.
    StoreU16(p, static_cast<uint16_t>(kHeaderSize + bodySize));
    p[2] = type;
    return p + kHeaderSize;
}

// Writes the text's length byte and bytes at offset `at` of the buffer.
void FrameWriter::Text(std::size_t at, std::string_view text, std::size_t width) {
    const std::string_view clipped = Clip(text, width);
    // One byte holds the length, so no width may exceed 255, which is the value of kLineMax.
    out_[at] = static_cast<uint8_t>(clipped.size());
    std::memcpy(out_.data() + at + 1, clipped.data(), clipped.size());
}

void FrameWriter::Hello(int32_t kind, std::string_view user) {
    // The 10 fixed bytes are the magic, the version and the kind. For the user "ann" the text
    // takes 4 more, giving a body of 14 and a frame of 17.
    uint8_t* p = Begin(HELLO, 10 + TextSize(user, kUserMax));
    std::memcpy(p, kMagic, 4);
    StoreU16(p + 4, kVersion);
    StoreI32(p + 6, kind);
    // Begin has already sized the buffer, so a text that closes the frame starts its own size back
    // from the buffer's end. The other writers with a single text find its place the same way.
    Text(out_.size() - TextSize(user, kUserMax), user, kUserMax);
}

void FrameWriter::Open(uint32_t handle, int32_t mode, int32_t interval, std::string_view symbol) {
    uint8_t* p = Begin(OPEN, 12 + TextSize(symbol, kSymbolMax));
    StoreU32(p, handle);
    StoreI32(p + 4, mode);
    StoreI32(p + 8, interval);
    Text(out_.size() - TextSize(symbol, kSymbolMax), symbol, kSymbolMax);
}

// The type must be one whose body is a handle alone; for another the decoder would miss fields and
// refuse the frame.
void FrameWriter::Handle(Type type, uint32_t handle) { StoreU32(Begin(type, 4), handle); }

void FrameWriter::Interval(uint32_t handle, int32_t seconds) {
    uint8_t* p = Begin(INTERVAL, 8);
    StoreU32(p, handle);
    StoreI32(p + 4, seconds);
}

void FrameWriter::History(uint32_t handle, int32_t weekly, std::string_view symbol) {
    uint8_t* p = Begin(HISTORY, 8 + TextSize(symbol, kSymbolMax));
    StoreU32(p, handle);
    StoreI32(p + 4, weekly);
    Text(out_.size() - TextSize(symbol, kSymbolMax), symbol, kSymbolMax);
}

void FrameWriter::News(uint32_t handle, std::string_view symbol) {
    uint8_t* p = Begin(NEWS, 4 + TextSize(symbol, kSymbolMax));
    StoreU32(p, handle);
    Text(out_.size() - TextSize(symbol, kSymbolMax), symbol, kSymbolMax);
}

void FrameWriter::Article(uint32_t handle, std::string_view item) {
    uint8_t* p = Begin(ARTICLE, 4 + TextSize(item, kItemMax));
    StoreU32(p, handle);
    Text(out_.size() - TextSize(item, kItemMax), item, kItemMax);
}

// The frame is the 3-byte header only, so it fits just the types without fields.
void FrameWriter::Bare(Type type) { Begin(type, 0); }

void FrameWriter::Welcome(int32_t limit, std::string_view name) {
    uint8_t* p = Begin(WELCOME, 6 + TextSize(name, kServerNameMax));
    StoreU16(p, kVersion);
    StoreI32(p + 2, limit);
    Text(out_.size() - TextSize(name, kServerNameMax), name, kServerNameMax);
}

void FrameWriter::Refused(int32_t code, std::string_view text) {
    uint8_t* p = Begin(REFUSED, 4 + TextSize(text, kLineMax));
    StoreI32(p, code);
    Text(out_.size() - TextSize(text, kLineMax), text, kLineMax);
}

void FrameWriter::Metrics(int32_t limit) { StoreI32(Begin(METRICS, 4), limit); }

// Both sizes are computed before Begin because the second text's place depends on the first one's
// clipped length.
void FrameWriter::Background(uint32_t handle, int32_t type, int32_t attributes, std::string_view className,
                             std::string_view description) {
    const std::size_t nameSize = TextSize(className, kClassNameMax);
    const std::size_t descriptionSize = TextSize(description, kDescriptionMax);
    uint8_t* p = Begin(BACKGROUND, 12 + nameSize + descriptionSize);
    StoreU32(p, handle);
    StoreI32(p + 4, type);
    StoreI32(p + 8, attributes);
    const std::size_t at = out_.size() - nameSize - descriptionSize;
    Text(at, className, kClassNameMax);
    Text(at + nameSize, description, kDescriptionMax);
}

void FrameWriter::Quote(uint32_t handle, const RTQuote& quote) {
    uint8_t* p = Begin(QUOTE, 4 + kQuoteSize);
    StoreU32(p, handle);
    PutQuote(p + 4, quote);
}

void FrameWriter::Tick(uint32_t handle, const RTTick& tick) {
    // PutTickFrame expects the start of the frame and writes the header again with the same
    // values, so the pointer Begin returns is moved back over the header.
    PutTickFrame(Begin(TICK, kTickFrameSize - kHeaderSize) - kHeaderSize, handle, tick);
}

void FrameWriter::BidAsk(uint32_t handle, const RTQuoteBidAsk& bidAsk) {
    PutBidAskFrame(Begin(BIDASK, kBidAskFrameSize - kHeaderSize) - kHeaderSize, handle, bidAsk);
}

void FrameWriter::Price(uint32_t handle, const RTPriceData& bar) {
    uint8_t* p = Begin(PRICE, 4 + kBarSize);
    StoreU32(p, handle);
    PutBar(p + 4, bar);
}

void FrameWriter::Bars(uint32_t handle, bool reset, const RTPriceData* bars, std::size_t count) {
    // The loop body runs at least once, so a count of 0 still sends a frame and its reset reaches
    // the client. 2500 bars go out as frames of 1024, 1024 and 452.
    do {
        const std::size_t n = count < kBarsPerFrame ? count : kBarsPerFrame;
        uint8_t* p = Begin(BARS, 7 + n * kBarSize);
        StoreU32(p, handle);
        p[4] = reset ? 1 : 0;
        StoreU16(p + 5, static_cast<uint16_t>(n));
        for (std::size_t i = 0; i < n; ++i) PutBar(p + 7 + i * kBarSize, bars[i]);
        bars += n;
        count -= n;
        // Cleared after the first frame, or each later one would ask the client to drop the bars
        // just sent.
        reset = false;
    } while (count > 0);
}

void FrameWriter::Reply(uint32_t handle, int32_t request, int32_t result, bool barsFromTrades) {
    uint8_t* p = Begin(REPLY, 13);
    StoreU32(p, handle);
    StoreI32(p + 4, request);
    StoreI32(p + 8, result);
    p[12] = barsFromTrades ? 1 : 0;
}

void FrameWriter::Records(uint32_t handle, bool reset, const tagPriceData* records, std::size_t count) {
    // Splits as Bars does, and an empty set likewise yields one frame: 5000 records make 2048,
    // 2048 and 904.
    do {
        const std::size_t n = count < kRecordsPerFrame ? count : kRecordsPerFrame;
        uint8_t* p = Begin(RECORDS, 7 + n * kRecordSize);
        StoreU32(p, handle);
        p[4] = reset ? 1 : 0;
        StoreU16(p + 5, static_cast<uint16_t>(n));
        for (std::size_t i = 0; i < n; ++i) PutRecord(p + 7 + i * kRecordSize, records[i]);
        records += n;
        count -= n;
        reset = false;
    } while (count > 0);
}

void FrameWriter::Headline(uint32_t handle, const RTHeadline& headline) {
    // The arrays are fixed-size and may be full with no NUL, so strnlen stops at their end where
    // strlen could run past it.
    const std::string_view item(headline.item, strnlen(headline.item, sizeof headline.item));
    const std::string_view text(headline.text, strnlen(headline.text, sizeof headline.text));
    const std::size_t itemSize = TextSize(item, kItemMax);
    const std::size_t textSize = TextSize(text, sizeof headline.text - 1);
    uint8_t* p = Begin(HEADLINE, 10 + itemSize + textSize);
    StoreU32(p, handle);
    StoreI16(p + 4, headline.date);
    StoreI32(p + 6, headline.time);
    const std::size_t at = out_.size() - itemSize - textSize;
    Text(at, item, kItemMax);
    Text(at + itemSize, text, sizeof headline.text - 1);
}

// A text beyond 255 bytes is cut, not carried into a second frame; a longer article must be split
// by the caller, with last set on its final line.
void FrameWriter::Line(uint32_t handle, bool last, std::string_view text) {
    uint8_t* p = Begin(LINE, 5 + TextSize(text, kLineMax));
    StoreU32(p, handle);
    p[4] = last ? 1 : 0;
    Text(out_.size() - TextSize(text, kLineMax), text, kLineMax);
}

}  // namespace ll::feed
