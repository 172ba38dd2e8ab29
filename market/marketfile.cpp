// Encoding and decoding of the ".mkt" header and the breadth ".dat" blocks.
// Every field is placed at its fixed offset; bytes a layout does not name are
// zero in a new block and left alone in an existing one.
#include "market/marketfile.h"

#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <cstring>
#include <utility>

namespace ll {

namespace {

// ".mkt" header offsets.
constexpr int kIndexAt = 0, kDownloadedAt = 8, kComputedAt = 16, kCodeAt = 24, kKindAt = 26, kStatusAt = 27,
              kDescriptionAt = 28;

// Breadth block 0 offsets.
constexpr int kFirstAt = 0, kLastAt = 2, kInterdayAt = 4, kMarkerAt = 6;

// Breadth record offsets: six 16-bit counts, then four 32-bit volumes.
constexpr int kCountsAt = 0, kVolumesAt = 12;

}  // namespace

// The field offsets leave no gaps up to the description, so each text must stay within its slot: 8
// bytes per name and 2 for the market code. A full 8-character name therefore leaves no room for a
// NUL in the block.
void EncodeMarketHeader(const MarketHeader& header, uint8_t block[kMarketBlockSize]) {
    std::memset(block, 0, kMarketBlockSize);
    ll::PutText(block + kIndexAt, header.indexSymbol);
    ll::PutText(block + kDownloadedAt, header.downloadedName);
    ll::PutText(block + kComputedAt, header.computedName);
    ll::PutText(block + kCodeAt, header.marketCode);
    // Any nonzero download is stored as 'D', so a value such as 5 comes back from
    // DecodeMarketHeader as 1.
    block[kKindAt] = header.download ? 'D' : 'C';
    block[kStatusAt] = static_cast<uint8_t>(header.status);
    ll::PutText(block + kDescriptionAt, header.description);
}

MarketHeader DecodeMarketHeader(const uint8_t block[kMarketBlockSize]) {
    MarketHeader header{};
    ll::GetText(header.indexSymbol, block + kIndexAt);
    ll::GetText(header.downloadedName, block + kDownloadedAt);
    ll::GetText(header.computedName, block + kComputedAt);
    ll::GetText(header.marketCode, block + kCodeAt);
    // Every byte other than 'D', a zero one included, reads as a computed market, and encoding
    // that header again writes 'C'.
    header.download = block[kKindAt] == 'D' ? 1 : 0;
    header.status = static_cast<char>(block[kStatusAt]);
    ll::GetText(header.description, block + kDescriptionAt);
    return header;
}

BreadthDates DecodeBreadthDates(const uint8_t bytes[kBreadthDatesSize]) {
    return {ll::DecodeHeaderDate(bytes + kFirstAt), ll::DecodeHeaderDate(bytes + kLastAt),
            ll::DecodeHeaderDate(bytes + kInterdayAt)};
}

// The bytes are read before they are written, so the buffer must already hold the file's dates or
// zeros, never uninitialized memory.
void EncodeBreadthDates(const BreadthDates& dates, uint8_t bytes[kBreadthDatesSize]) {
    const std::pair<int16_t, int> fields[] = {
        {dates.first, kFirstAt}, {dates.last, kLastAt}, {dates.interday, kInterdayAt}};
    for (const auto& [day, at] : fields)
        if (ll::DecodeHeaderDate(bytes + at) != day) ll::EncodeHeaderDate(day, bytes + at);
}

// The result is the newType argument of BreadthRecordBlock. Record 20, for example, lies at byte
// 128 of block 2 when the marker is present, and of block 1 when it is not.
bool HasNewTypeMarker(const uint8_t block[kMarketBlockSize]) {
    return ll::LoadU16(block + kMarkerAt) == kBreadthNewTypeMarker;
}

void NewBreadthHeaderBlock(const BreadthDates& dates, uint8_t block[kMarketBlockSize]) {
    // Clearing has to come first, because EncodeBreadthDates compares each date with what the
    // buffer holds and skips those that match.
    std::memset(block, 0, kMarketBlockSize);
    EncodeBreadthDates(dates, block);
    // As a signed 16-bit value the marker is -21931; the bits are the same, so the unsigned load
    // in HasNewTypeMarker still matches it.
    ll::StoreI16(block + kMarkerAt, kBreadthNewTypeMarker);
}

void EncodeBreadthRecord(const tagMarketData& record, uint8_t out[kBreadthRecordSize]) {
    // The array order is the file order and must match the offsets DecodeBreadthRecord reads:
    // newHighs, at index 4, goes to byte 8.
    const int16_t counts[6] = {record.advances,    record.declines, record.unchanged,
                               record.totalIssues, record.newHighs, record.newLows};
    for (int i = 0; i < 6; ++i) ll::StoreI16(out + kCountsAt + 2 * i, counts[i]);
    const uint32_t volumes[4] = {record.upVolume, record.downVolume, record.unchangedVolume, record.totalVolume};
    for (int i = 0; i < 4; ++i) ll::StoreU32(out + kVolumesAt + 4 * i, volumes[i]);
    // This fills bytes 28 to 31, so all 32 bytes are written and a reused buffer keeps nothing of
    // its former record.
    ll::StoreU32(out + kVolumesAt + 16, 0);
}

void DecodeBreadthRecord(const uint8_t in[kBreadthRecordSize], tagMarketData& record) {
    record.advances = ll::LoadI16(in + kCountsAt);
    record.declines = ll::LoadI16(in + kCountsAt + 2);
    record.unchanged = ll::LoadI16(in + kCountsAt + 4);
    record.totalIssues = ll::LoadI16(in + kCountsAt + 6);
    record.newHighs = ll::LoadI16(in + kCountsAt + 8);
    record.newLows = ll::LoadI16(in + kCountsAt + 10);
    record.upVolume = ll::LoadU32(in + kVolumesAt);
    record.downVolume = ll::LoadU32(in + kVolumesAt + 4);
    record.unchangedVolume = ll::LoadU32(in + kVolumesAt + 8);
    // All four volumes must be loaded before the step below derives one from the others. With up
    // 500, down 300 and total 1000, unchanged becomes 200 whatever was stored for it; with total 0
    // and unchanged 200, total becomes 1000.
    record.totalVolume = ll::LoadU32(in + kVolumesAt + 12);
    // Files from data services carry either the total or the unchanged volume.
    if (record.totalVolume != 0)
        record.unchangedVolume = record.totalVolume - record.upVolume - record.downVolume;
    else
        record.totalVolume = record.upVolume + record.downVolume + record.unchangedVolume;
}

}  // namespace ll
