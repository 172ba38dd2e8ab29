// The feed's wire protocol over a Unix stream socket. Every message is one
// frame: a 16-bit little-endian size (the whole frame, 3 to 65535 bytes), a
// type byte, then the type's fields, little-endian and fixed-width; a text
// is a length byte and that many bytes, none of them NUL. The client opens
// with HELLO (magic and version); everything after it is frames of the
// version both ends speak. A frame whose fields do not fill it exactly is
// malformed, and a malformed frame ends the connection.
#pragma once

#include "platform/rtfeed/api.h"

#include "platform/base/le.h"
#include "platform/base/pricedata.h"
#include "platform/rtfeed/rtrecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ll::feed {

inline constexpr uint16_t kVersion = 1;
inline constexpr char kMagic[4] = {'F', 'L', 'N', 'T'};
inline constexpr std::size_t kHeaderSize = 3;
inline constexpr std::size_t kMaxFrame = 65535;

// The widest texts each end accepts.
inline constexpr std::size_t kSymbolMax = 16, kUserMax = 31, kItemMax = 21, kDescriptionMax = 39, kClassNameMax = 15,
                             kServerNameMax = 63, kLineMax = 255;

// Records in one BARS or HISTORY frame.
inline constexpr std::size_t kBarsPerFrame = 1024, kRecordsPerFrame = 2048;
inline constexpr std::size_t kBarSize = 57, kQuoteSize = 138, kRecordSize = 28;
// TICK and BIDASK frames, the feed's bulk.
inline constexpr std::size_t kTickFrameSize = 25, kBidAskFrameSize = 37;

// The feed socket's sizes: the server's send buffer for each client (the
// socket holds this much more while the client catches up) and the client's
// reads (it handles this much before reading on: small enough to leave the
// tickers in the cache).
inline constexpr int kServerSendBuffer = 1 << 20;
inline constexpr std::size_t kClientReadRoom = 64 * 1024;

enum Type : uint8_t {
    // client to server
    HELLO = 1,     // magic[4] version:u16 kind:i32 user:text
    OPEN = 2,      // handle:u32 mode:i32 interval:i32 symbol:text
    CLOSE = 3,     // handle:u32 (any subscription)
    INTERVAL = 4,  // handle:u32 seconds:i32
    REFRESH = 5,   // handle:u32
    HISTORY = 6,   // handle:u32 weekly:i32 symbol:text
    NEWS = 7,      // handle:u32 symbol:text ("" = every headline)
    ARTICLE = 8,   // handle:u32 item:text
    BYE = 9,
    // server to client
    WELCOME = 64,  // version:u16 limit:i32 name:text
    REFUSED = 65,  // code:i32 text:text
    METRICS = 66,  // limit:i32
    HEARTBEAT = 67,
    BACKGROUND = 68,  // handle:u32 class:i32 attributes:i32 className:text description:text
    QUOTE = 69,       // handle:u32 quote:138 (RTQuote's fields at their offsets)
    TICK = 70,        // handle:u32 day:i16 time:i32 price:f64 volume:u32
    BIDASK = 71,      // handle:u32 day:i16 time:i32 bid:f64 ask:f64 bidSize:u32 askSize:u32
    PRICE = 72,       // handle:u32 bar:57 (RTPriceData's fields at their offsets)
    BARS = 73,        // handle:u32 reset:u8 count:u16 bar:57 x count, oldest first
    REPLY = 74,       // handle:u32 request:i32 result:i32 barsFromTrades:u8
    RECORDS = 75,     // handle:u32 reset:u8 count:u16 record:28 x count, oldest first
    HEADLINE = 76,    // handle:u32 date:i16 time:i32 item:text text:text
    NEWSDONE = 77,    // handle:u32
    LINE = 78,        // handle:u32 last:u8 text:text
};

// A decoded client request. Texts point into the frame.
struct Request {
    uint8_t type = 0;
    uint32_t handle = 0;
    uint16_t version = 0;   // HELLO
    int32_t kind = 0;       // HELLO: connect kind; OPEN: mode
    int32_t value = 0;      // OPEN: interval; INTERVAL: seconds; HISTORY: weekly
    std::string_view text;  // HELLO: user; OPEN, HISTORY, NEWS: symbol; ARTICLE: item
};

// A decoded server message. Texts and records point into the frame; only
// the fields of the message's type are set.
struct Notice {
    uint8_t type = 0;
    uint32_t handle = 0;
    uint16_t version = 0;    // WELCOME
    int32_t code = 0;        // REFUSED: code; REPLY: request; BACKGROUND: class; WELCOME, METRICS: limit
    int32_t value = 0;       // REPLY: result; BACKGROUND: attributes
    uint8_t flag = 0;        // BARS, RECORDS: reset; REPLY: bars from trades; LINE: last
    std::string_view text;   // WELCOME: name; REFUSED, LINE, HEADLINE: text; BACKGROUND: class name
    std::string_view text2;  // BACKGROUND: description; HEADLINE: item
    RTTick tick;
    RTQuoteBidAsk bidAsk;
    RTQuote quote;
    RTPriceData bar;
    int16_t date = 0;  // HEADLINE
    int32_t time = 0;
    const uint8_t* records = nullptr;  // BARS, RECORDS
    uint16_t count = 0;
};

// A symbol both ends accept: 1 to 16 printable characters, no path
// separator, not "." or "..", since the server looks it up in the data files.
FLINTO_API bool IsValidSymbol(std::string_view symbol);

// The size of the frame at the start of data: 0 while fewer bytes than it
// needs have arrived; SIZE_MAX when its size field is impossible.
inline std::size_t FrameSize(const uint8_t* data, std::size_t available) {
    if (available < 2) return 0;
    const std::size_t size = LoadU16(data);
    if (size < kHeaderSize) return SIZE_MAX;
    return available < size ? 0 : size;
}

// Decode one whole frame; false when it is malformed or of the other side.
FLINTO_API bool DecodeRequest(const uint8_t* frame, std::size_t size, Request& out);
FLINTO_API bool DecodeNotice(const uint8_t* frame, std::size_t size, Notice& out);
// Whether a notice of the type keeps pointers into its frame (texts or
// records); the others hold copies of every field once decoded.
bool NoticePointsIntoFrame(uint8_t type);
// The handle a frame of a server message addresses, or 0 when its type
// addresses none or the frame is too short to hold one.
inline uint32_t NoticeHandle(const uint8_t* frame, std::size_t size) {
    if (size < kHeaderSize + 4 || frame[2] < BACKGROUND || frame[2] > LINE) return 0;
    return LoadU32(frame + kHeaderSize);
}
// Whether the frame of `size` bytes is a whole TICK frame; its handle is
// then NoticeHandle's and its trade TickOf's. TICK and BIDASK frames are
// the feed's bulk: the client reads them in place.
inline bool IsTickFrame(const uint8_t* frame, std::size_t size) { return size == kTickFrameSize && frame[2] == TICK; }
inline RTTick TickOf(const uint8_t* frame) {
    const uint8_t* p = frame + kHeaderSize + 4;
    return RTTick{LoadI16(p), LoadI32(p + 2), LoadF64(p + 6), LoadU32(p + 14)};
}
// The same for a whole BIDASK frame.
inline bool IsBidAskFrame(const uint8_t* frame, std::size_t size) {
    return size == kBidAskFrameSize && frame[2] == BIDASK;
}
inline RTQuoteBidAsk BidAskOf(const uint8_t* frame) {
    const uint8_t* p = frame + kHeaderSize + 4;
    return RTQuoteBidAsk{LoadI16(p), LoadI32(p + 2), LoadF64(p + 6), LoadF64(p + 14), LoadU32(p + 22), LoadU32(p + 26)};
}

// Whole TICK and BIDASK frames at `frame`: the header and handle, then the
// moment and the fields.
inline uint8_t* PutMomentHead(uint8_t* frame, std::size_t size, Type type, uint32_t handle, int16_t day, int32_t time) {
    StoreU16(frame, static_cast<uint16_t>(size));
    frame[2] = type;
    StoreU32(frame + 3, handle);
    StoreI16(frame + 7, day);
    StoreI32(frame + 9, time);
    return frame + 13;
}
inline void PutTickFrame(uint8_t* frame, uint32_t handle, const RTTick& tick) {
    uint8_t* p = PutMomentHead(frame, kTickFrameSize, TICK, handle, tick.day, tick.time);
    StoreF64(p, tick.price);
    StoreU32(p + 8, tick.volume);
}
inline void PutBidAskFrame(uint8_t* frame, uint32_t handle, const RTQuoteBidAsk& b) {
    uint8_t* p = PutMomentHead(frame, kBidAskFrameSize, BIDASK, handle, b.day, b.time);
    StoreF64(p, b.bid);
    StoreF64(p + 8, b.ask);
    StoreU32(p + 16, b.bidSize);
    StoreU32(p + 20, b.askSize);
}

// Record images, field by field.
FLINTO_API void PutBar(uint8_t* at, const RTPriceData& bar);
FLINTO_API RTPriceData GetBar(const uint8_t* at);
FLINTO_API void PutQuote(uint8_t* at, const RTQuote& quote);
FLINTO_API RTQuote GetQuote(const uint8_t* at);
FLINTO_API void PutRecord(uint8_t* at, const tagPriceData& record);
FLINTO_API tagPriceData GetRecord(const uint8_t* at);

// Builds frames at the end of a buffer. Texts are cut at their width (and
// at a NUL) as they are written.
class FLINTO_API FrameWriter {
public:
    explicit FrameWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Hello(int32_t kind, std::string_view user);
    void Open(uint32_t handle, int32_t mode, int32_t interval, std::string_view symbol);
    void Handle(Type type, uint32_t handle);  // CLOSE, REFRESH, NEWSDONE
    void Interval(uint32_t handle, int32_t seconds);
    void History(uint32_t handle, int32_t weekly, std::string_view symbol);
    void News(uint32_t handle, std::string_view symbol);
    void Article(uint32_t handle, std::string_view item);
    void Bare(Type type);  // BYE, HEARTBEAT

    void Welcome(int32_t limit, std::string_view name);
    void Refused(int32_t code, std::string_view text);
    void Metrics(int32_t limit);
    void Background(uint32_t handle, int32_t type, int32_t attributes, std::string_view className,
                    std::string_view description);
    void Quote(uint32_t handle, const RTQuote& quote);
    void Tick(uint32_t handle, const RTTick& tick);
    void BidAsk(uint32_t handle, const RTQuoteBidAsk& bidAsk);
    void Price(uint32_t handle, const RTPriceData& bar);
    // As many frames as the bars need; the first carries reset.
    void Bars(uint32_t handle, bool reset, const RTPriceData* bars, std::size_t count);
    void Reply(uint32_t handle, int32_t request, int32_t result, bool barsFromTrades);
    void Records(uint32_t handle, bool reset, const tagPriceData* records, std::size_t count);
    void Headline(uint32_t handle, const RTHeadline& headline);
    void Line(uint32_t handle, bool last, std::string_view text);

private:
    uint8_t* Begin(Type type, std::size_t bodySize);
    void Text(std::size_t at, std::string_view text, std::size_t width);
    static std::size_t TextSize(std::string_view text, std::size_t width);

    std::vector<uint8_t>& out_;
};

}  // namespace ll::feed
