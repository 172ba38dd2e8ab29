// Recorded session files of any bytes: the reader accepts or refuses with a
// line number, and what it accepts holds only symbols the feed takes and
// records in time order.
#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/server/replayfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::feed::ReplaySession session;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ll::feed::ReadReplay(text, session, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (std::size_t i = 1; i < session.events.size(); ++i)
        if (session.events[i].at < session.events[i - 1].at) std::abort();
    for (const auto& [symbol, s] : session.symbols)
        if (!ll::feed::IsValidSymbol(symbol)) std::abort();
    return 0;
}
