// A server's input of any bytes: each frame goes to the core (with a source
// that knows one symbol), which answers or tells the connection to close and
// never queues a frame it could not itself decode.
#include "platform/rtfeed/internal/core.h"

#include <cstdint>
#include <cstdlib>

using namespace ll::feed;

namespace {

// Keeps no state and gives fixed answers, so nothing carries over from one input to the next
// through the source.
class OneSymbol : public FeedSource {
public:
    std::string Name() override { return "fuzz"; }
    bool BarsFromTrades() override { return true; }
    // The info is filled in whatever the symbol, so only the result tells a known symbol from an
    // unknown one; History does the same with its records.
    bool Describe(const std::string& symbol, SymbolInfo& info) override {
        info = {1, 0x4F, "Stock", "One"};
        return symbol == "IBM";
    }
    void Watch(int, const std::string&, bool) override {}
    void Snapshot(int, int32_t interval, RTQuote& quote, std::vector<RTPriceData>& bars) override {
        quote.size = sizeof quote;
        bars.assign(3, RTPriceData{57, 0, interval, 1, 100, 36000, 1, 2, 0.5, 1.5, 10, 0});
    }
    bool Trade(int, double, uint32_t, FeedCore&) override { return false; }
    bool History(const std::string& symbol, bool, SymbolInfo& info, std::vector<tagPriceData>& records) override {
        info = {1, 0x4F, "Stock", "One"};
        records.assign(5, tagPriceData{0, 100, 1, 2, 0.5f, 1.5f, 10, 0});
        return symbol == "IBM";
    }
    void Article(const std::string&, std::vector<std::string>& lines) override { lines = {"a", "b"}; }
    int Advance(FeedCore&) override { return -1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FeedCore core([](std::string&) { return std::make_unique<OneSymbol>(); });
    const int conn = core.Attach();
    while (size > 0) {
        const std::size_t frame = FrameSize(data, size);
        // Neither value is a length to step over, so the loop ends here instead of moving data by
        // it.
        if (frame == 0 || frame == SIZE_MAX) break;
        const bool keep = core.Receive(conn, data, frame);
        // Taken even when keep is false, so the answers queued before a close are checked too.
        std::vector<uint8_t>& out = core.Output(conn);
        // One request may queue several answers. They must fill the buffer exactly, since a
        // leftover part of a frame aborts.
        for (std::size_t at = 0; at < out.size();) {
            const std::size_t answer = FrameSize(out.data() + at, out.size() - at);
            Notice n;
            if (answer == 0 || answer == SIZE_MAX || !DecodeNotice(out.data() + at, answer, n)) std::abort();
            at += answer;
        }
        // This is the core's own queue, held by reference; emptied, it shows the next pass only
        // new answers.
        out.clear();
        if (!keep) break;
        data += frame;
        size -= frame;
    }
    core.Detach(conn);
    return 0;
}
