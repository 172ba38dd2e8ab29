// The breadth of a pass: pieces of at most 255 business days, each a walk of
// the master list that reads every stock of some universe once, classifies
// its days against its previous close and its past year, and stores the
// counts of every market of the pass.
#include "series/ormbak/compmarket.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/suiteio/message.h"
#include "series/ormbak/internal/work.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kMaxCount = 32767;
constexpr int64_t kMaxVolume = 4294967295LL;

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
    int pieceStart = start;
    for (;;) {
        const int pieceEnd = end - pieceStart < kPieceDays ? end : pieceStart + kPieceDays - 1;
        ComputePiece(static_cast<short>(pieceStart), static_cast<short>(pieceEnd));
        if (pieceEnd >= end || Cancel()) break;
        pieceStart = ForwardOverHolidays(pieceEnd + 1);
    }
}

void CompMarket::ComputePiece(short pieceStart, short pieceEnd) {
    dialog->SetLine1("Computing");
    for (std::unique_ptr<Work>& record : work) std::fill(std::begin(record->days), std::end(record->days), DayCounts{});
    std::vector<SymDesc> stocks;
    ActiveStocks(stocks);
    bool classified = false;
    for (const SymDesc& stock : stocks) {
        if (Cancel()) return;
        bool any = false;
        for (std::unique_ptr<Work>& record : work) any |= record->inUniverse = InUniverse(*record, stock.ticker);
        if (!any) continue;
        dialog->SetLine2(stock.ticker);
        Ticker* t;
        {
            QuietErrors quiet;
            t = new Ticker(stock.ticker, TICKER_READ, static_cast<ClassType>(stock.classType),
                           stock.path[0] ? stock.path : nullptr, stock.netdrive);
        }
        if (!t || t->isBad()) {
            LogMessage<Ormbak>(kTextTickerOpen, stock.ticker);
            ++errors;
        } else if (t->GetLastData() < t->GetFirstData()) {
            LogMessage<Ormbak>(kTextNoData, stock.ticker);
            ++errors;
        } else {
            Classify(*t, pieceStart, pieceEnd);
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
// (from the same calendar day a year earlier) for new highs and lows.
void CompMarket::Classify(Ticker& stock, short pieceStart, short pieceEnd) {
    const int first = stock.GetFirstData(), last = stock.GetLastData();
    const int to = std::min<int>(last, pieceEnd);
    int prev = std::max<int>(BackOverHolidays(std::max<int>(first, pieceStart) - 1), first);
    const int from = std::max(first, std::min(prev, YearBefore(std::max<int>(first, pieceStart))));
    if (to < from || prev > to) return;

    // The closes and volumes of days [from, to], read through the file.
    const int count = to - from + 1;
    static thread_local DayBytes raw;
    static thread_local std::vector<tagPriceData> bars;
    if (!raw.Reserve(count)) return;
    bars.resize(static_cast<size_t>(count));
    stock.GetPriceArray().ReadDayBytes(static_cast<short>(from), count, raw);
    VPriceArray::DecodeDays(raw, bars.data());
    auto close = [&](int day) { return bars[static_cast<size_t>(day - from)].close; };

    while (close(prev) <= 0)
        if (++prev > to) return;
    dialog->SetLine3(bdate2str(static_cast<short>(to)));

    // The window's highest and lowest closes, as sliding maxima and minima.
    std::deque<int> highs, lows;
    int pushed = from, windowStart = from;
    for (int d = ForwardOverHolidays(prev + 1); d <= to; ++d) {
        const float c = close(d);
        if (isBdayHoliday(static_cast<short>(d)) || !(c > 0)) continue;
        int ws = std::max(YearBefore(d), first);
        while (ws <= last && ws < d && close(ws) <= 0) ++ws;
        windowStart = std::max(windowStart, ws);
        for (; pushed < d; ++pushed) {
            const float v = close(pushed);
            if (v == 0) continue;
            while (!highs.empty() && close(highs.back()) <= v) highs.pop_back();
            highs.push_back(pushed);
            while (!lows.empty() && close(lows.back()) >= v) lows.pop_back();
            lows.push_back(pushed);
        }
        while (!highs.empty() && highs.front() < windowStart) highs.pop_front();
        while (!lows.empty() && lows.front() < windowStart) lows.pop_front();
        const bool newHigh = highs.empty() || !(close(highs.front()) > c);
        const bool newLow = lows.empty() || !(close(lows.front()) < c);

        const float p = close(prev);
        const int64_t volume = bars[static_cast<size_t>(d - from)].volume;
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
