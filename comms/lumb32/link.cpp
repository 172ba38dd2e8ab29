// The link layer: requests out as one line with a two-digit sum; packets in,
// framed by STX and ETX, escaped by DLE, numbered and closed by an 8-bit sum;
// the prompt ">" and XON after which the driver acts on the last packet.
#include "comms/lumb32/internal/session.h"

#include "platform/base/le.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace ll::lumb32 {

namespace {

constexpr int kStx = 2, kEtx = 3, kDle = 16, kXon = 17;
constexpr int kMostRetransmissions = 6;

enum State { kIdle, kPacketSequence, kRequestSequence, kData, kChecksum, kPrompt };

// Eight bytes at once: whether one of them is b, and their sum.
bool HasByte(uint64_t x, uint8_t b) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t v = x ^ (kOnes * b);  // a byte b is 0 now
    return ((v - kOnes) & ~v & (kOnes << 7)) != 0;
}
unsigned ByteSum(uint64_t x) {
    constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    const uint64_t pairs = (x & kLowBytes) + ((x >> 8) & kLowBytes);  // four sums of two
    return static_cast<unsigned>((pairs * 0x0001000100010001ull) >> 48);
}

void Report(const Session& s, const char* what) {
    s.show(std::string("\rERROR: ") + what + ". Ignoring rest of current request packet\r");
}

void ResetReceive(Session& s) {
    s.packetError = false;
    s.expected = 1;
    s.lastGood = 0;
    s.lastType = 0;
}

bool Write(Session& s, const std::string& bytes) { return s.line->send(bytes, false); }

// At the prompt: 1 ready, -1 broken, 0 go on receiving.
int AtPrompt(Session& s) {
    if (s.retransmissions >= kMostRetransmissions) {
        s.show("Too many Errors - hanging up\r");
        return -1;
    }
    if (s.lastType == 'Q') return 1;
    if (s.lastType == 'M') {
        s.retransmissions = 0;
        return SendRequest(s, "C", Sent::Answer) ? 0 : -1;
    }
    if (s.lastType == 'G') {
        s.show("Bad transmission - retransmitting\r");
        ++s.retransmissions;
        ResetReceive(s);
        return Write(s, s.lastRequest) ? 0 : -1;
    }
    char text[16];
    if (s.numbered)
        std::snprintf(text, sizeof text, "*%02dG%02d", s.sequence, s.lastGood % 100);
    else
        std::snprintf(text, sizeof text, "G%02d", s.lastGood % 100);
    ++s.retransmissions;
    const int lastGood = s.lastGood;
    if (!SendRequest(s, text, Sent::Answer)) return -1;
    s.expected = lastGood + 1;
    return 0;
}

}  // namespace

bool SendRequest(Session& s, const std::string& text, Sent kind) {
    ResetReceive(s);
    unsigned sum = 0;
    for (char c : text) sum += static_cast<uint8_t>(c);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02u", sum % 100);
    const std::string request = text + digits + "\r";
    if (kind != Sent::Quiet) {
        s.show(text + digits);
        s.show("\r");
    }
    if (kind != Sent::Answer) s.lastRequest = request;
    return Write(s, request);
}

Received Receive(Session& s) {
    const ServiceLine& line = *s.line;
    State state = kIdle;
    unsigned sum = 0;
    for (;;) {
        int byte = line.readByte();
        if (byte < 0) return Received::Broken;
        if (state == kPrompt) {
            if (byte == kXon) {
                state = kIdle;
                const int verdict = AtPrompt(s);
                if (verdict > 0) return Received::Ready;
                if (verdict < 0) return Received::Broken;
                continue;
            }
            if (byte == '\r') return Received::Broken;
            state = kIdle;
        }
        switch (state) {
        case kIdle:
            if (byte == kStx) {
                sum = kStx;
                state = kPacketSequence;
            } else if ((byte & 0x7F) == '>') {
                s.show("\r>");
                state = kPrompt;
            } else {
                const char shown[] = {static_cast<char>(byte & 0x7F), '\0'};
                s.show(shown);
            }
            break;
        case kPacketSequence:
            sum += static_cast<unsigned>(byte);
            if (!s.packetError) {
                if (byte != s.expected) {
                    s.packetError = true;
                    Report(s, "Packet out of sequence");
                } else {
                    s.lastGood = byte;
                    s.expected = byte + 1;
                }
            }
            state = s.numbered ? kRequestSequence : kData;
            break;
        case kRequestSequence:
            sum += static_cast<unsigned>(byte);
            if (!s.packetError && byte != s.sequence) {
                s.packetError = true;
                Report(s, "Packet out of sequence");
            }
            state = kData;
            break;
        case kData: {
            // The body in one run up to its ETX; DLE makes the next byte data.
            // The length stays in a register while the run lasts.
            std::size_t length = 0;
            for (;;) {
                if (byte <= kDle) [[unlikely]] {  // ETX, DLE and a failed read (-1) among them
                    if (byte < 0) return Received::Broken;
                    if (byte == kEtx) {
                        sum += kEtx;
                        break;
                    }
                    if (byte == kDle) {
                        sum += kDle;
                        if ((byte = line.readByte()) < 0) return Received::Broken;
                    }
                }
                sum += static_cast<unsigned>(byte);
                if (length >= kPacketSize) [[unlikely]] {
                    // The packet is lost, so it is asked for again with the ones after it.
                    length = 0;
                    if (!s.packetError) {
                        --s.lastGood;
                        Report(s, "Receive buffer full");
                    }
                    s.packetError = true;
                }
                s.packet[length++] = static_cast<char>(byte);
                // The data bytes held on the line, in one run up to an ETX or DLE.
                const std::string_view run = line.held(kPacketSize - length);
                std::size_t n = 0;
                for (; n + 8 <= run.size(); n += 8) {
                    const uint64_t eight = ll::LoadU64(run.data() + n);
                    if (HasByte(eight, kEtx) || HasByte(eight, kDle)) break;
                    sum += ByteSum(eight);
                    std::memcpy(s.packet + length + n, run.data() + n, 8);
                }
                for (; n < run.size(); ++n) {
                    const uint8_t b = static_cast<uint8_t>(run[n]);
                    if (b == kEtx || b == kDle) break;
                    sum += b;
                    s.packet[length + n] = static_cast<char>(b);
                }
                line.skip(n);
                length += n;
                byte = line.readByte();
            }
            s.packetLength = length;
            s.packet[length] = '\0';
            state = kChecksum;
            break;
        }
        case kChecksum:
            state = kIdle;
            if (static_cast<unsigned>(byte) != (sum & 0xFF) && !s.packetError) {
                --s.lastGood;
                s.packetError = true;
                Report(s, "Bad Checksum");
                state = kPrompt;
            }
            if (s.packetError) {
                s.lastType = 0;  // a rejected packet: asked for again at the prompt
                break;
            }
            if (!ProcessPacket(s)) return Received::End;
            break;
        case kPrompt:
            break;
        }
    }
}

std::size_t Unpack(const uint8_t* bytes, std::size_t count, char* out) {
    // Each byte's text, high code first: a digit, ".", ",", "-", "NA,", "EC," or nothing.
    struct ByteText {
        char text[7];
        uint8_t length;
    };
    static_assert(sizeof(ByteText) == 8 && kMostUnpacked < sizeof ByteText::text);
    static const auto kTable = [] {
        static const char* const kCodes[] = {"0", "1", "2", "3", "4", "5",   "6",   "7",
                                             "8", "9", ".", ",", "-", "NA,", "EC,", ""};
        std::array<ByteText, 256> table{};
        for (int b = 0; b < 256; ++b) {
            std::string t = std::string(kCodes[b >> 4]) + kCodes[b & 0x0F];
            std::memcpy(table[static_cast<std::size_t>(b)].text, t.data(), t.size());
            table[static_cast<std::size_t>(b)].length = static_cast<uint8_t>(t.size());
        }
        return table;
    }();
    // Eight bytes a code, the text and its length, of which the length is overwritten.
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ByteText& t = kTable[bytes[i]];
        std::memcpy(out + length, &t, sizeof t);
        length += t.length;
    }
    return length;
}

}  // namespace ll::lumb32
