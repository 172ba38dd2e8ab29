// A client's input of any bytes: the stream splits into frames, each frame
// decodes or is refused, and a decoded frame's records and texts lie inside it.
#include "platform/rtfeed/internal/protocol.h"

#include <cstdint>
#include <cstdlib>

using namespace ll::feed;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    while (size > 0) {
        const std::size_t frame = FrameSize(data, size);
        if (frame == 0 || frame == SIZE_MAX) break;
        Notice n;
        if (DecodeNotice(data, frame, n)) {
            const uint8_t* end = data + frame;
            if (n.records && n.records + n.count * (n.type == BARS ? kBarSize : kRecordSize) > end) std::abort();
            for (std::string_view text : {n.text, n.text2})
                if (!text.empty() && (reinterpret_cast<const uint8_t*>(text.data()) < data ||
                                      reinterpret_cast<const uint8_t*>(text.data() + text.size()) > end))
                    std::abort();
            for (uint16_t i = 0; i < n.count; ++i)
                (void)(n.type == BARS ? GetBar(n.records + i * kBarSize).day
                                      : GetRecord(n.records + i * kRecordSize).date);
        }
        data += frame;
        size -= frame;
    }
    return 0;
}
