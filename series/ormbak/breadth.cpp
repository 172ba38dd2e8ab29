// The breadth of a pass: pieces of at most 255 business days, each a walk of
// the master list that reads every stock of some universe once, classifies
// its days against its previous close and its past year, and stores the
// counts of every market of the pass.
#include "series/ormbak/compmarket.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/factory.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/suiteio/message.h"
#include "series/ormbak/internal/work.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kMaxCount = 32767;
constexpr int64_t kMaxVolume = 4294967295LL;
// Closes a stock keeps for its next piece: its year before (261 or 262
// business days) from a day a few holidays past the end of this one.
constexpr int kKeptDays = 280;

// The business day of the same calendar day a year before the day (a
// weekend gives the Friday before), moved forward over holidays.
int YearBefore(int day) {
    int d, m, y;
    j_to_dmy(cfbday(static_cast<short>(day)), &d, &m, &y);
    return ForwardOverHolidays(ctbday(static_cast<short>(dmy_to_j(d, m, y - 1))));
}

void Bump(int32_t& count) { count = std::min(count + 1, kMaxCount); }

uint32_t StoredVolume(int64_t sum) { return static_cast<uint32_t>(std::clamp<int64_t>(sum / 10, 0, kMaxVolume)); }

}  // namespace

void CompMarket::Compute() {
    std::vector<SymDesc> stocks;
    ActiveStocks(stocks);
    scratch_.reset(new (std::nothrow) Scratch);
    if (!scratch_) return;
    scratch_->tails.resize(stocks.size());
    int pieceStart = start;
    for (;;) {
        const int pieceEnd = end - pieceStart < kPieceDays ? end : pieceStart + kPieceDays - 1;
        ComputePiece(stocks, static_cast<short>(pieceStart), static_cast<short>(pieceEnd));
        if (pieceEnd >= end || Cancel()) break;
        pieceStart = ForwardOverHolidays(pieceEnd + 1);
    }
    scratch_.reset();
}

void CompMarket::ComputePiece(const std::vector<SymDesc>& stocks, short pieceStart, short pieceEnd) {
    dialog->SetLine1("Computing");
    for (std::unique_ptr<Work>& record : work) std::fill(std::begin(record->days), std::end(record->days), DayCounts{});
    // The piece's calendar, once for all its stocks.
    Scratch& s = *scratch_;
    s.pieceStart = pieceStart;
    s.yearBefore.resize(static_cast<size_t>(pieceEnd - pieceStart + 1));
    for (int d = pieceStart; d <= pieceEnd; ++d) s.yearBefore[static_cast<size_t>(d - pieceStart)] = YearBefore(d);
    s.from = std::min<int>(s.yearBefore.front(), BackOverHolidays(pieceStart - 1)) - 1;
    s.holiday.resize(static_cast<size_t>(pieceEnd - s.from + 1));
    BdayHolidayFlags(static_cast<short>(s.from), static_cast<int>(s.holiday.size()), s.holiday.data());

    bool classified = false;
    for (size_t at = 0; at < stocks.size(); ++at) {
        const SymDesc& stock = stocks[at];
        if (Cancel()) return;
        bool any = false;
        for (std::unique_ptr<Work>& record : work) any |= record->inUniverse = InUniverse(*record, stock.ticker);
        if (!any) continue;
        dialog->SetLine2(stock.ticker);
        Ticker* t;
        {
            QuietErrors quiet;
            t = ll::OpenListedTicker(stock, TICKER_READ);
        }
        if (!t || t->isBad()) {
            LogMessage<Ormbak>(kTextTickerOpen, stock.ticker);
            ++errors;
        } else if (t->GetLastData() < t->GetFirstData()) {
            LogMessage<Ormbak>(kTextNoData, stock.ticker);
            ++errors;
        } else {
            Classify(*t, at, pieceStart, pieceEnd);
            classified = true;
        }
        delete t;
    }
    if (classified && !Cancel()) {
        dialog->SetLine1("Storing");
        Store(pieceStart, pieceEnd);
    }
}

// One stock over the piece: each trading day with a positive close against
// the close before it, and against the non-zero closes of the year before it
// (from the same calendar day a year earlier) for new highs and lows. The
// closes of the days before the piece come from what the stock's last piece
// kept, where it kept them.
void CompMarket::Classify(Ticker& stock, size_t at, short pieceStart, short pieceEnd) {
    Scratch& s = *scratch_;
    const int first = stock.GetFirstData(), last = stock.GetLastData();
    const int to = std::min<int>(last, pieceEnd);
    int prev = std::max<int>(BackOverHolidays(std::max<int>(first, pieceStart) - 1), first);
    const int yearStart = first > pieceStart ? YearBefore(first) : s.yearBefore.front();
    const int from = std::max(first, std::min(prev, yearStart));
    if (to < from || prev > to) return;

    // The closes of days [from, to]; volumes of the days read.
    const int count = to - from + 1;
    StockTail& tail = s.tails[at];
    const bool kept = tail.start <= from && tail.end >= from && tail.end < pieceStart;
    const int readFrom = kept ? tail.end + 1 : from;
    const int readCount = to - readFrom + 1;
    if (!s.raw.Reserve(readCount)) return;
    s.bars.resize(static_cast<size_t>(readCount));
    stock.GetPriceArray().ReadDayBytes(static_cast<short>(readFrom), readCount, s.raw);
    VPriceArray::DecodeDays(s.raw, s.bars.data());
    s.closes.resize(static_cast<size_t>(count));
    float* const closes = s.closes.data();
    if (kept) std::copy_n(tail.closes.data() + (from - tail.start), readFrom - from, closes);
    for (int i = 0; i < readCount; ++i) closes[readFrom - from + i] = s.bars[static_cast<size_t>(i)].close;
    auto close = [&](int day) { return closes[day - from]; };
    auto holiday = [&](int day) { return day >= s.from ? s.holiday[static_cast<size_t>(day - s.from)] != 0 : isBdayHoliday(static_cast<short>(day)) != 0; };

    // What the next piece needs: the closes of the last year or so.
    const int keepFrom = std::max(from, to - kKeptDays);
    tail.start = keepFrom;
    tail.end = to;
    tail.closes.assign(closes + (keepFrom - from), closes + count);

    while (close(prev) <= 0)
        if (++prev > to) return;
    dialog->SetLine3(bdate2str(static_cast<short>(to)));

    // The window's highest and lowest closes, as sliding maxima and minima
    // (rings of days, the front the extreme).
    s.highs.resize(static_cast<size_t>(count) + 1);
    s.lows.resize(static_cast<size_t>(count) + 1);
    int* const highs = s.highs.data();
    int* const lows = s.lows.data();
    int highFront = 0, highBack = 0, lowFront = 0, lowBack = 0;
    int pushed = from, windowStart = from;
    int d = prev + 1;
    while (holiday(d)) ++d;
    for (; d <= to; ++d) {
        const float c = close(d);
        if (!(c > 0)) continue;  // holidays read as no close
        int ws = std::max(d >= pieceStart ? s.yearBefore[static_cast<size_t>(d - pieceStart)] : YearBefore(d), first);
        while (ws <= last && ws < d && close(ws) <= 0) ++ws;
        windowStart = std::max(windowStart, ws);
        for (; pushed < d; ++pushed) {
            const float v = close(pushed);
            if (v == 0) continue;
            while (highBack > highFront && close(highs[highBack - 1]) <= v) --highBack;
            highs[highBack++] = pushed;
            while (lowBack > lowFront && close(lows[lowBack - 1]) >= v) --lowBack;
            lows[lowBack++] = pushed;
        }
        while (highBack > highFront && highs[highFront] < windowStart) ++highFront;
        while (lowBack > lowFront && lows[lowFront] < windowStart) ++lowFront;
        const bool newHigh = highBack == highFront || !(close(highs[highFront]) > c);
        const bool newLow = lowBack == lowFront || !(close(lows[lowFront]) < c);

        const float p = close(prev);
        const int64_t volume = d >= readFrom ? s.bars[static_cast<size_t>(d - readFrom)].volume : 0;
        for (std::unique_ptr<Work>& record : work) {
            if (!record->inUniverse) continue;
            DayCounts& day = record->days[d - pieceStart];
            if (c > p) {
                Bump(day.advances);
                day.upVolume += volume;
            } else if (c < p) {
                Bump(day.declines);
                day.downVolume += volume;
            } else {
                Bump(day.unchanged);
                day.unchangedVolume += volume;
            }
            Bump(day.totalIssues);
            day.totalVolume += volume;
            if (newHigh) Bump(day.newHighs);
            if (newLow) Bump(day.newLows);
        }
        prev = d;
    }
}

// Writes the piece's days of every market of the pass into its breadth
// file; a day past the breadth's last date clears the gap before it.
void CompMarket::Store(short pieceStart, short pieceEnd) {
    const short lastBusinessDay = LastBusinessDay();
    for (std::unique_ptr<Work>& record : work) {
        Ticker* t;
        {
            QuietErrors quiet;
            t = GetTicker(record->name.c_str(), TICKER_READWRITE, ctMarket);
        }
        if (!t || t->isBad() || t->isA() != ctMarket || t->IsReadOnly()) {
            LogMessage<Ormbak>(kTextTickerOpen, record->name.c_str());
            ++errors;
            delete t;
            continue;
        }
        Market& m = static_cast<Market&>(*t);
        const int from = std::max<int>(record->first, pieceStart);
        int lastStored = std::numeric_limits<int>::min();
        std::vector<tagMarketData> out;
        int written = from;  // the first day of `out`
        VMarketArray& breadth = m.GetMarketArray();
        for (int day = from; day <= pieceEnd; ++day) {
            if (isBdayHoliday(static_cast<short>(day))) {
                out.push_back(tagMarketData{});
                continue;
            }
            const DayCounts& c = record->days[day - pieceStart];
            tagMarketData r{};
            r.advances = static_cast<int16_t>(c.advances);
            r.declines = static_cast<int16_t>(c.declines);
            r.unchanged = static_cast<int16_t>(c.unchanged);
            r.totalIssues = static_cast<int16_t>(c.totalIssues);
            r.newHighs = static_cast<int16_t>(c.newHighs);
            r.newLows = static_cast<int16_t>(c.newLows);
            r.upVolume = StoredVolume(c.upVolume);
            r.downVolume = StoredVolume(c.downVolume);
            r.unchangedVolume = StoredVolume(c.unchangedVolume);
            r.totalVolume = StoredVolume(c.totalVolume);
            if (r.advances > 0 || r.declines > 0 || r.unchanged > 0 || r.totalIssues > 0 || r.newHighs > 0 ||
                r.newLows > 0 || r.upVolume > 0 || r.downVolume > 0 || r.unchangedVolume > 0 || r.totalVolume > 0)
                lastStored = day;
            if (out.empty()) {
                // Days between the breadth's last date (or its first, when
                // it holds none) and the first day written read as empty.
                const int gapFrom = m.GetMktLastData() < m.GetMktFirstData() ? m.GetMktFirstData() : m.GetMktLastData() + 1;
                if (gapFrom < day) {
                    out.assign(static_cast<size_t>(day - gapFrom), tagMarketData{});
                    written = gapFrom;
                }
            }
            if (lastStored == day) {
                if (m.GetLastData() < lastStored) m.SetLastData(static_cast<short>(lastStored));
                if (m.GetInterdayDate() < lastStored) m.SetInterdayDate(static_cast<short>(lastStored));
            }
            out.push_back(r);
        }
        if (!out.empty()) breadth.WriteBlock(out.data(), static_cast<short>(written), static_cast<short>(out.size()));
        if (lastStored != std::numeric_limits<int>::min() && m.GetInterdayDate() < lastStored &&
            lastStored == lastBusinessDay && !marketClosed)
            m.SetInterdayDate(BackOverHolidays(lastStored - 1));
        breadth.Flush();
        PostTOVMessage(TickerChanged, record->name.c_str());
        delete t;
    }
}
