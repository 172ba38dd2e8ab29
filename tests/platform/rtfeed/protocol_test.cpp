// The feed's records and wire frames: the field-by-field images of bars,
// quotes and daily records are the packed records' own bytes; every frame
// decodes back to what was written; and frames that do not hold exactly
// their fields, or carry texts the other end cannot take, are refused.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "platform/rtfeed/internal/protocol.h"
#include "platform/base/le.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace ll::feed;

// Each field gets a non-zero value, and no two fields share one, so a field left out or swapped
// with another shows up in the byte comparisons. The size field holds the record's own length, 57
// bytes.
RTPriceData SampleBar() {
    RTPriceData b{};
    b.size = 57;
    b.interval = 300;
    b.ticks = 17;
    b.day = 16135;
    b.time = 36000;
    b.open = 101.25;
    b.high = 102.5;
    b.low = 100.75;
    b.close = 101.875;
    // Above 2147483647, so a detour through a signed 32-bit integer could not hold it.
    b.volume = 4000000001u;
    b.openInterest = 77;
    return b;
}

// Values differ from field to field for the same reason as in SampleBar. The dividend date is the
// lowest 16-bit value, which shows whether the sign survives.
RTQuote SampleQuote() {
    RTQuote q{};
    q.size = 138;
    q.date = 16135;
    q.time = 43200;
    q.yesterdayClose = 99.5;
    q.last = 101.25;
    q.volume = 123456;
    q.bid = 101.2;
    q.ask = 101.3;
    q.bidSize = 5;
    q.askSize = 7;
    q.high = 102;
    q.low = 98.5;
    q.open = 99.75;
    q.tradeVolume = 300;
    q.yearHigh = 140;
    q.yearLow = 80;
    // Three bytes: the two letters and the terminating NUL, which fill the market field exactly.
    std::memcpy(q.market, "NY", 3);
    q.dividendDate = -32768;
    q.dividendFrequency = 4;
    q.dividendAmount = 0.42;
    q.earnings = 5.1;
    q.impliedPrice = 0.5;
    q.yesterdayVolume = 98765;
    return q;
}

// Comparing with memcmp works only because the records are packed: padding bytes would have no
// defined value. Each record goes out field by field and is read back, so a mistake made alike in
// Put and Get still fails against the struct's own bytes.
TEST(FeedRecords, WireImagesAreThePackedRecordsBytes) {
    const RTPriceData bar = SampleBar();
    uint8_t image[kBarSize];
    PutBar(image, bar);
    EXPECT_EQ(std::memcmp(image, &bar, sizeof bar), 0);
    const RTPriceData back = GetBar(image);
    EXPECT_EQ(std::memcmp(&back, &bar, sizeof bar), 0);
    // The offsets follow from the field widths. The time at 13 takes 4 bytes, so the open is at
    // 17; three 8-byte prices later the close is at 41, the volume at 49 and the open interest at
    // 53, ending at 57.
    EXPECT_EQ(ll::LoadI16(image + 11), 16135);  // the places the indicator library reads
    EXPECT_EQ(ll::LoadI32(image + 13), 36000);
    EXPECT_EQ(ll::LoadF64(image + 41), 101.875);
    EXPECT_EQ(ll::LoadU32(image + 53), 77u);

    const RTQuote quote = SampleQuote();
    uint8_t quoteImage[kQuoteSize];
    PutQuote(quoteImage, quote);
    EXPECT_EQ(std::memcmp(quoteImage, &quote, sizeof quote), 0);
    const RTQuote quoteBack = GetQuote(quoteImage);
    EXPECT_EQ(std::memcmp(&quoteBack, &quote, sizeof quote), 0);
    EXPECT_EQ(ll::LoadI16(quoteImage + 104), -32768);

    // The prices are binary fractions that a float holds exactly.
    const tagPriceData record{7, 16135, 1.5f, 2.5f, 0.5f, 2.25f, 1000, 12};
    uint8_t recordImage[kRecordSize];
    PutRecord(recordImage, record);
    EXPECT_EQ(std::memcmp(recordImage, &record, sizeof record), 0);
    const tagPriceData recordBack = GetRecord(recordImage);
    EXPECT_EQ(std::memcmp(&recordBack, &record, sizeof record), 0);
}

// All three bytes of the market field, which starts at offset 97, are filled with letters and no
// NUL. GetQuote has to give up the third one for the terminator, so "ABC" reads as "AB".
TEST(FeedRecords, AQuotesMarketCodeIsAlwaysTerminated) {
    uint8_t image[kQuoteSize] = {};
    std::memcpy(image + 97, "ABC", 3);
    EXPECT_STREQ(GetQuote(image).market, "AB");
}

// Runs one write on an empty buffer and returns the bytes. The parameter is a plain function
// pointer, so the lambdas passed here cannot capture anything.
std::vector<uint8_t> One(void (*write)(FrameWriter&)) {
    std::vector<uint8_t> out;
    FrameWriter w(out);
    write(w);
    return out;
}

// One Request is reused for all the frames, so a decode must also overwrite what the previous
// frame left behind. The empty news symbol shows this: the text before it was "MSFT".
TEST(FeedProtocol, RequestsDecodeToWhatWasWritten) {
    Request r;
    auto hello = One([](FrameWriter& w) { w.Hello(3, "ann"); });
    ASSERT_TRUE(DecodeRequest(hello.data(), hello.size(), r));
    EXPECT_EQ(r.type, HELLO);
    EXPECT_EQ(r.version, kVersion);
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.text, "ann");

    // The handle needs more than 16 bits, so a handle cut to its low half would come back as 2.
    auto open = One([](FrameWriter& w) { w.Open(0x10002, 0, 300, "IBM"); });
    ASSERT_TRUE(DecodeRequest(open.data(), open.size(), r));
    EXPECT_EQ(r.type, OPEN);
    EXPECT_EQ(r.handle, 0x10002u);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.value, 300);
    EXPECT_EQ(r.text, "IBM");

    auto history = One([](FrameWriter& w) { w.History(9, 1, "MSFT"); });
    ASSERT_TRUE(DecodeRequest(history.data(), history.size(), r));
    EXPECT_EQ(r.type, HISTORY);
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(r.text, "MSFT");

    auto news = One([](FrameWriter& w) { w.News(4, ""); });
    ASSERT_TRUE(DecodeRequest(news.data(), news.size(), r));
    EXPECT_EQ(r.type, NEWS);
    EXPECT_EQ(r.text, "");

    // These frames are only checked for being accepted. Byte 2, printed on failure, is the frame
    // type, which follows the 16-bit size.
    for (auto frame : {One([](FrameWriter& w) { w.Handle(CLOSE, 5); }), One([](FrameWriter& w) { w.Bare(BYE); }),
                       One([](FrameWriter& w) { w.Interval(5, 60); }), One([](FrameWriter& w) { w.Article(5, "DJ1"); }),
                       One([](FrameWriter& w) { w.Handle(REFRESH, 5); })})
        EXPECT_TRUE(DecodeRequest(frame.data(), frame.size(), r)) << int(frame[2]);
}

// The writer appends to the vector it was given, so clearing the vector between frames is enough
// to reuse it. Without the clear, the buffer would hold two frames and no longer match the first
// one's size field.
TEST(FeedProtocol, NoticesDecodeToWhatWasWritten) {
    Notice n;
    std::vector<uint8_t> out;
    FrameWriter w(out);
    w.Welcome(250, "Simulated feed");
    ASSERT_TRUE(DecodeNotice(out.data(), out.size(), n));
    EXPECT_EQ(n.type, WELCOME);
    EXPECT_EQ(n.code, 250);
    EXPECT_EQ(n.text, "Simulated feed");

    out.clear();
    w.Background(7, 1, 0x4F, "Stock", "International Business Machines Corp");
    ASSERT_TRUE(DecodeNotice(out.data(), out.size(), n));
    EXPECT_EQ(n.code, 1);
    EXPECT_EQ(n.value, 0x4F);
    EXPECT_EQ(n.text, "Stock");
    EXPECT_EQ(n.text2, "International Business Machines Corp");

    out.clear();
    w.Tick(7, RTTick{16135, 36001, 101.5, 300});
    // Size 2, type 1, handle 4, day 2, time 4, price 8 and volume 4 make 25.
    EXPECT_EQ(out.size(), 25u);  // a trade costs 25 bytes on the wire
    ASSERT_TRUE(DecodeNotice(out.data(), out.size(), n));
    EXPECT_EQ(n.handle, 7u);
    EXPECT_EQ(n.tick.day, 16135);
    EXPECT_EQ(n.tick.time, 36001);
    EXPECT_EQ(n.tick.price, 101.5);
    EXPECT_EQ(n.tick.volume, 300u);

    out.clear();
    w.Quote(7, SampleQuote());
    ASSERT_TRUE(DecodeNotice(out.data(), out.size(), n));
    const RTQuote quote = SampleQuote();
    EXPECT_EQ(std::memcmp(&n.quote, &quote, sizeof quote), 0);

    out.clear();
    RTHeadline headline{};
    std::strcpy(headline.item, "DJ0001");
    headline.date = 16135;
    headline.time = 34200;
    std::strcpy(headline.text, "IBM raises its dividend");
    w.Headline(3, headline);
    ASSERT_TRUE(DecodeNotice(out.data(), out.size(), n));
    // The item comes back in the second text and the headline itself in the first.
    EXPECT_EQ(n.text2, "DJ0001");
    EXPECT_EQ(n.text, "IBM raises its dividend");
    EXPECT_EQ(n.date, 16135);
    EXPECT_EQ(n.time, 34200);
}

TEST(FeedProtocol, ManyBarsSplitIntoFramesTheFirstOfWhichResets) {
    // Two full frames and a remainder of five bars, so three frames are due.
    std::vector<RTPriceData> bars(2 * kBarsPerFrame + 5, SampleBar());
    // Each bar's time is its index, so a bar lost, repeated or out of order across a frame border
    // is noticed.
    for (std::size_t i = 0; i < bars.size(); ++i) bars[i].time = static_cast<int32_t>(i);
    std::vector<uint8_t> out;
    FrameWriter(out).Bars(1, true, bars.data(), bars.size());
    std::size_t at = 0, seen = 0;
    int frames = 0;
    while (at < out.size()) {
        const std::size_t size = FrameSize(out.data() + at, out.size() - at);
        // Zero means the frame is not complete and SIZE_MAX that it is impossible. Both must stop
        // the test here: a zero would keep the loop in place for ever.
        ASSERT_GT(size, 0u);
        ASSERT_NE(size, SIZE_MAX);
        Notice n;
        ASSERT_TRUE(DecodeNotice(out.data() + at, size, n));
        EXPECT_EQ(n.flag, frames == 0 ? 1 : 0);
        // The running number continues over the frames, while the position within the records
        // starts again at 0 in each one.
        for (uint16_t i = 0; i < n.count; ++i, ++seen) EXPECT_EQ(+GetBar(n.records + i * kBarSize).time, int32_t(seen));
        at += size;
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(seen, bars.size());

    out.clear();
    FrameWriter(out).Bars(1, true, nullptr, 0);  // none: still one frame, which resets
    Notice n;
    ASSERT_TRUE(DecodeNotice(out.data(), out.size(), n));
    EXPECT_EQ(n.count, 0);
    EXPECT_EQ(n.flag, 1);
}

TEST(FeedProtocol, TextsAreCutAtTheirWidthAndAtANul) {
    Request r;
    // Of the 22 letters the first 16 are kept, up to P. The writer cuts them; a decoder that meets
    // a longer symbol refuses the frame, as the next test shows.
    auto open = One([](FrameWriter& w) { w.Open(1, 3, 60, "ABCDEFGHIJKLMNOPQRSTUV"); });
    ASSERT_TRUE(DecodeRequest(open.data(), open.size(), r));
    EXPECT_EQ(r.text, "ABCDEFGHIJKLMNOP");
    // The length is given because a string_view made from the bare literal would already end at
    // the NUL, and the writer would have nothing to cut.
    auto hello = One([](FrameWriter& w) { w.Hello(3, std::string_view("ann\0bob", 7)); });
    ASSERT_TRUE(DecodeRequest(hello.data(), hello.size(), r));
    EXPECT_EQ(r.text, "ann");
}

TEST(FeedProtocol, FramesThatDoNotHoldExactlyTheirFieldsAreRefused) {
    const auto tick = [] {
        std::vector<uint8_t> out;
        FrameWriter(out).Tick(7, RTTick{1, 2, 3.0, 4});
        return out;
    }();
    Notice n;
    Request r;
    // The size field says 25 but only 24 bytes are handed over.
    EXPECT_FALSE(DecodeNotice(tick.data(), tick.size() - 1, n));  // shorter than its size field
    auto shortened = tick;
    shortened.pop_back();
    // The size field is corrected to 24, so it agrees with the buffer and only the incomplete last
    // field can cause the refusal. The longer frame below is treated the same way, with 26.
    ll::StoreU16(shortened.data(), static_cast<uint16_t>(shortened.size()));
    EXPECT_FALSE(DecodeNotice(shortened.data(), shortened.size(), n));  // a field cut off
    auto longer = tick;
    longer.push_back(0);
    ll::StoreU16(longer.data(), static_cast<uint16_t>(longer.size()));
    EXPECT_FALSE(DecodeNotice(longer.data(), longer.size(), n));  // a byte no field holds
    EXPECT_FALSE(DecodeRequest(tick.data(), tick.size(), r));     // the server's frame, sent to the server

    auto open = One([](FrameWriter& w) { w.Open(1, 3, 60, "IBM"); });
    EXPECT_FALSE(DecodeNotice(open.data(), open.size(), n));  // a request, sent to a client
    auto withNul = open;
    // Overwrites the B of the symbol. The lengths still agree, so the NUL alone is what gets the
    // frame refused.
    withNul[withNul.size() - 2] = 0;  // "I\0M"
    EXPECT_FALSE(DecodeRequest(withNul.data(), withNul.size(), r));
    auto unknown = open;
    unknown[2] = 200;
    EXPECT_FALSE(DecodeRequest(unknown.data(), unknown.size(), r));

    auto hello = One([](FrameWriter& w) { w.Hello(3, "ann"); });
    hello[3] = 'X';  // not the magic
    EXPECT_FALSE(DecodeRequest(hello.data(), hello.size(), r));

    // A symbol wider than the protocol allows, written by hand.
    std::vector<uint8_t> wide = {0, 0, OPEN, 1, 0, 0, 0, 3, 0, 0, 0, 60, 0, 0, 0, 17};
    // The sixteen bytes above are size, type, handle, kind, value and a text length of 17; with
    // the 17 letters the frame is 33 bytes long. It is consistent in itself, so only the
    // 16-character width speaks against it.
    wide.insert(wide.end(), 17, 'A');
    ll::StoreU16(wide.data(), static_cast<uint16_t>(wide.size()));
    EXPECT_FALSE(DecodeRequest(wide.data(), wide.size(), r));

    // A count of bars the frame does not hold, and more than a frame may carry.
    std::vector<uint8_t> bars = {10, 0, BARS, 1, 0, 0, 0, 1, 1, 0};
    // Ten bytes are size, type, handle, reset flag and a count of 1, with none of the 57 bytes
    // that one bar needs.
    EXPECT_FALSE(DecodeNotice(bars.data(), bars.size(), n));
    // Offset 8 is the count, after the size (2), type (1), handle (4) and flag (1).
    ll::StoreU16(bars.data() + 8, static_cast<uint16_t>(kBarsPerFrame + 1));
    EXPECT_FALSE(DecodeNotice(bars.data(), bars.size(), n));
}

TEST(FeedProtocol, FrameSizeWaitsForWholeFramesAndRefusesImpossibleOnes) {
    const uint8_t partial[] = {25, 0, TICK, 1, 2};
    // One byte is not even the whole size field, so nothing can be said yet. The next call can
    // read the size, 25, but has only 5 bytes; both answer 0, meaning wait for more.
    EXPECT_EQ(FrameSize(partial, 1), 0u);
    EXPECT_EQ(FrameSize(partial, sizeof partial), 0u);
    const uint8_t tiny[] = {2, 0, TICK};
    // A frame has at least its size and type, 3 bytes, so a size of 2 can never become valid by
    // waiting. The bare heartbeat below is the smallest frame there is.
    EXPECT_EQ(FrameSize(tiny, sizeof tiny), SIZE_MAX);
    const uint8_t bare[] = {3, 0, HEARTBEAT};
    EXPECT_EQ(FrameSize(bare, sizeof bare), 3u);
}

TEST(FeedProtocol, SymbolsThatCouldBecomePathsAreNotSymbols) {
    // The long one has 17 letters, one more than a symbol may have; the longest good one below has
    // exactly 16. A lone control character such as DEL is refused too.
    for (const char* bad : {"", ".", "..", "A/B", "A\\B", "A B", "A\tB", "ABCDEFGHIJKLMNOPQ", "\x7f"})
        EXPECT_FALSE(IsValidSymbol(bad)) << bad;
    for (const char* good : {"IBM", "BRK-A", "MXEJ-W", "QCH24", "$SPX", "ABCDEFGHIJKLMNOP"})
        EXPECT_TRUE(IsValidSymbol(good)) << good;
}

}  // namespace
