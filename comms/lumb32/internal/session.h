// The state of one Interactive Data conversation: the request batch, the
// answers a request waits for, the link layer's receive machine (link.cpp)
// and the records made of the packets (records.cpp).
#pragma once

#include "comms/records.h"
#include "comms/service/serviceline.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ll::lumb32 {

inline constexpr int kBatchSize = 20;
inline constexpr std::size_t kPacketSize = 508;
inline constexpr std::size_t kMostUnpacked = 6;  // characters a packed byte gives
inline constexpr float kNotAvailable = 3.4028235e38f;
inline constexpr int16_t kNone = -32768;

struct Slot {
    std::string symbol;                  // the service's, without "#" and exchange
    std::string exchange;                // after "@"
    int16_t start = kNone, end = kNone;  // pending trading days
    RequestRecord request{};
    ServiceRecord record{};  // zero but for the request's symbol: where each of its records starts
    char kind() const { return request.kind(); }
};

// An answer the current request waits for.
struct Answer {
    int slot;
    char letter;
    int16_t date;  // of a list request
};

enum class Received { Ready, Broken, End };

struct Session {
    CommMessageCallback host = nullptr;
    const ServiceLine* line = nullptr;
    int contractLevel = 1;
    int sequence = 1;
    bool numbered = false;
    int16_t today = 0;

    std::vector<Slot> batch;
    std::vector<Answer> answers;
    std::size_t nextAnswer = 0;
    FieldSelection wanted{};
    int hostField[FieldSelection::kFields];

    // The link layer.
    std::string lastRequest;  // as sent, with its sum and carriage return
    char lastType = 0;        // 'Q', 'M', 'G' or 0 for data
    int retransmissions = 0;
    int expected = 1, lastGood = 0;
    bool packetError = false;
    // The packet in hand, unescaped, and its text with the packed part
    // unpacked; each kept NUL-terminated for the terminal.
    char packet[kPacketSize + 1] = {};
    std::size_t packetLength = 0;
    char text[kPacketSize * kMostUnpacked + 8] = {};
    std::size_t textLength = 0;

    std::string_view packetBytes() const { return {packet, packetLength}; }
    int tell(int message, const void* data = nullptr) const { return host(message, const_cast<void*>(data)); }
    void show(const char* text) const { tell(HM_TERMINAL_TEXT, text); }
    void show(const std::string& text) const { show(text.c_str()); }
};

// Sends a line with its sum. A request is kept for the service's "G" (send
// it again) and shown on the terminal, a quiet one (the identification)
// kept but not shown, an answer to a prompt ("C", "G") shown only. False when
// the write failed.
enum class Sent { Request, Quiet, Answer };
bool SendRequest(Session& s, const std::string& text, Sent kind = Sent::Request);
// Receives packets until the service waits for a request (Ready), the end
// request is acknowledged (End) or the exchange breaks down.
Received Receive(Session& s);
// The packet's numbers unpacked into text at `out`: two digit codes a byte,
// up to kMostUnpacked characters each; writes up to 8 bytes past the last
// one. The text's length.
std::size_t Unpack(const uint8_t* bytes, std::size_t count, char* out);

// Acts on the complete, good packet in hand; false for "X", the end.
bool ProcessPacket(Session& s);
// The text of an error number, or null.
const char* ErrorText(int number);

// YYMMDD of a trading day.
std::string ShortDate(int16_t tradingDay);

}  // namespace ll::lumb32
