// The breadth of a pass: one walk of the master list reads every stock of
// some universe once and classifies its days against its previous close and
// its past year; the counts of every market of the pass are then stored in
// pieces of at most 255 business days.
#include "series/ormbak/compmarket.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/factory.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/message.h"
#include "series/ormbak/internal/work.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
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

int16_t StoredCount(int32_t count) { return static_cast<int16_t>(std::min(count, kMaxCount)); }

uint32_t StoredVolume(int64_t sum) { return static_cast<uint32_t>(std::clamp<int64_t>(sum / 10, 0, kMaxVolume)); }

}  // namespace

// The pass reads each stock once, over the whole range, and counts its days
// as the pieces would (each piece starts a stock from its close before the
// piece); then each piece is stored with its log lines, a cancel test
// between pieces.
void CompMarket::Compute() {
    std::vector<std::pair<int, int>> pieces;
    for (int pieceStart = start;;) {
        const int pieceEnd = end - pieceStart < kPieceDays ? end : pieceStart + kPieceDays - 1;
        pieces.emplace_back(pieceStart, pieceEnd);
        if (pieceEnd >= end) break;
        pieceStart = ForwardOverHolidays(pieceEnd + 1);
    }
    scratch_.reset(new (std::nothrow) Scratch(*this, end - start + 1));
    bool held = scratch_ != nullptr;
    try {
        for (std::unique_ptr<Work>& record : work)
            record->days.assign(static_cast<size_t>(end - start + 1), DayCounts{});
    } catch (const std::bad_alloc&) {
        held = false;
    }
    if (!held) {
        LogMessage<Ormbak>(kTextNoMemory);
        running = 0;
        ++errors;
        scratch_.reset();
        return;
    }
    Scratch& s = *scratch_;
    s.pieces = pieces;
    s.yearBefore.resize(static_cast<size_t>(end - start + 1));
    for (int d = start; d <= end; ++d) s.yearBefore[static_cast<size_t>(d - start)] = YearBefore(d);
    // Every day the classification steps onto or back over lies in the
    // table: from the day before the first close before the pass on.
    s.from = std::min<int>(s.yearBefore.front(), BackOverHolidays(start - 1)) - 1;
    s.holiday.resize(static_cast<size_t>(end - s.from + 1));
    BdayHolidayFlags(static_cast<short>(s.from), static_cast<int>(s.holiday.size()), s.holiday.data());

    s.walkReads = end - start + 1 > Scratch::kShortPass && s.ring.Workers() == 1;

    dialog->SetLine1("Computing");
    const std::vector<SymDesc>& stocks = ActiveStocks();
    for (std::unique_ptr<Work>& record : work) LearnMembers(*record, stocks);
    std::vector<std::pair<int, std::string>> failures;  // logged again in every piece
    bool classified = false;
    for (size_t at = 0; at < stocks.size(); ++at) {
        const SymDesc& stock = stocks[at];
        if (Cancel()) {
            scratch_.reset();
            return;
        }
        bool any = false;
        for (std::unique_ptr<Work>& record : work) any |= record->inUniverse = InUniverse(*record, at);
        if (!any) continue;
        dialog->SetLine2(stock.ticker);
        Ticker* t;
        {
            QuietErrors quiet;
            t = ll::OpenListedTicker(stock, TICKER_READ);
        }
        if (!t || t->isBad()) {
            failures.emplace_back(kTextTickerOpen, stock.ticker);
        } else if (t->GetLastData() < t->GetFirstData()) {
            failures.emplace_back(kTextNoData, stock.ticker);
        } else {
            StockJob& job = s.jobs[s.ring.Next()];
            job.stock.reset(t);  // closes the one the slot's last job did not classify
            t = nullptr;
            if (ReadStock(*job.stock, job)) s.ring.Submit();
            classified = true;
        }
        delete t;
    }
    s.ring.Drain();
    for (StockJob& job : s.jobs) job.stock.reset();
    for (const std::unique_ptr<MarketSet>& set : s.sets)
        for (size_t i = 0; i < work.size(); ++i)
            if (set->markets & (1u << i))
                for (const std::vector<DayCounts>& counted : set->days)
                    for (size_t d = 0; d < counted.size(); ++d) work[i]->days[d] += counted[d];
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) dialog->SetLine1("Computing");
        for (const auto& [text, symbol] : failures) {
            LogMessage<Ormbak>(text, symbol.c_str());
            ++errors;
        }
        if (classified && !Cancel()) {
            dialog->SetLine1("Storing");
            Store(static_cast<short>(pieces[k].first), static_cast<short>(pieces[k].second));
        }
        if (k + 1 < pieces.size() && Cancel()) break;
    }
    scratch_.reset();
}

// The days a stock's classification needs: from its close before the pass
// (or before its first day in it) and the past year of its first day in the
// pass, to the pass's end or its last date.
bool CompMarket::ReadStock(Ticker& stock, StockJob& job) {
    Scratch& s = *scratch_;
    const int first = stock.GetFirstData(), last = stock.GetLastData();
    const int to = std::min<int>(last, end);
    if (first > to) return false;
    const int firstPrev = std::max<int>(BackOverHolidays(std::max<int>(first, start) - 1), first);
    const int yearStart = first > start ? s.yearBefore[static_cast<size_t>(first - start)] : s.yearBefore.front();
    const int from = std::max(first, std::min(firstPrev, yearStart));
    if (to < from || firstPrev > to) return false;

    const int count = to - from + 1;
    if (!job.raw.Reserve(count)) return false;
    job.bars.resize(static_cast<size_t>(count));
    job.olderHighs.resize(static_cast<size_t>(count));
    job.olderLows.resize(static_cast<size_t>(count));
    job.closes.resize(static_cast<size_t>(count));
    job.raw.Take(stock.GetPriceArray(), static_cast<short>(from), count,
                 &s.holiday[static_cast<size_t>(from - s.from)]);
    job.read = s.walkReads;
    if (job.read) job.raw.Load();
    job.first = first;
    job.last = last;
    job.from = from;
    job.to = to;
    unsigned markets = 0;
    for (size_t i = 0; i < work.size(); ++i)
        if (work[i]->inUniverse) markets |= 1u << i;
    auto set = std::find_if(s.sets.begin(), s.sets.end(), [&](const auto& known) { return known->markets == markets; });
    if (set == s.sets.end()) {
        s.sets.push_back(std::make_unique<MarketSet>());
        set = s.sets.end() - 1;
        (*set)->markets = markets;
        (*set)->days.assign(s.ring.Workers(), std::vector<DayCounts>(static_cast<size_t>(end - start + 1)));
    }
    job.set = set->get();
    dialog->SetLine3(bdate2str(static_cast<short>(to)));
    return true;
}

// One stock over the pass, read from its file: each trading day with a
// positive close against the close before it, and against the non-zero
// closes of the year before it (from the same calendar day a year earlier)
// for new highs and lows. At each piece's first day the close before is the
// stock's close of the day before the piece, or its first positive close in
// the piece. The calendar comes from the pass's tables alone and the file is
// read through the open ticker's handle alone, so that this runs on any
// thread.
void CompMarket::Classify(const Scratch& s, StockJob& job, unsigned worker) const {
    const int first = job.first, last = job.last, from = job.from, to = job.to;
    if (!job.read) job.raw.Load();  // a failed read leaves the days from there without closes
    // The bytes are all read: the ticker closes here, off the walk's thread
    // (a read-only ticker's close writes nothing back).
    job.stock.reset();
    job.raw.Decode(job.bars.data());
    const tagPriceData* const bars = job.bars.data();
    // The closes apart, so that the window's walks stay in the nearest cache.
    float* const closes = job.closes.data();
    for (int i = 0; i < to - from + 1; ++i) closes[i] = bars[i].close;
    auto close = [&](int day) { return closes[day - from]; };
    auto backOverHolidays = [&](int day) {
        while (s.Holiday(day)) --day;
        return day;
    };

    // The window's highest and lowest closes: its start only moves on, so
    // the window is an older part [windowStart, split), whose extremes from
    // each day on are kept, and a newer part [split, pushed) with its running
    // extremes; once the start passes the split, the older part is made anew
    // from the whole window. A zero close (no trade) counts in neither.
    constexpr float kNone = std::numeric_limits<float>::infinity();
    float* const olderHighs = job.olderHighs.data();
    float* const olderLows = job.olderLows.data();
    float newerHigh = -kNone, newerLow = kNone;
    int pushed = from, windowStart = from, split = from;
    DayCounts* const counts = job.set->days[worker].data();
    for (const auto& [pieceStart, pieceEnd] : s.pieces) {
        if (pieceStart > to) break;
        const int pieceTo = std::min(to, pieceEnd);
        int prev = std::max(backOverHolidays(std::max(first, pieceStart) - 1), first);
        while (prev <= pieceTo && close(prev) <= 0) ++prev;
        if (prev > pieceTo) continue;
        int d = prev + 1;
        while (d <= pieceTo && s.Holiday(d)) ++d;
        for (; d <= pieceTo; ++d) {
            const float c = close(d);
            if (!(c > 0)) continue;  // holidays read as no close
            // The window starts at its first positive close; the days before
            // the last window's start are known not to hold one.
            int ws = std::max({s.yearBefore[static_cast<size_t>(d - start)], first, windowStart});
            while (ws <= last && ws < d && close(ws) <= 0) ++ws;
            windowStart = ws;
            for (; pushed < d; ++pushed) {
                const float v = close(pushed);
                newerHigh = std::max(newerHigh, v == 0 ? -kNone : v);
                newerLow = std::min(newerLow, v == 0 ? kNone : v);
            }
            if (windowStart >= split) {
                float high = -kNone, low = kNone;
                for (int k = pushed - 1; k >= windowStart; --k) {
                    const float v = close(k);
                    olderHighs[k - from] = high = std::max(high, v == 0 ? -kNone : v);
                    olderLows[k - from] = low = std::min(low, v == 0 ? kNone : v);
                }
                split = pushed;
                newerHigh = -kNone;
                newerLow = kNone;
            }
            const bool older = windowStart < split;
            const float high = older ? std::max(olderHighs[windowStart - from], newerHigh) : newerHigh;
            const float low = older ? std::min(olderLows[windowStart - from], newerLow) : newerLow;
            const int newHigh = !(high > c);  // an empty window gives both
            const int newLow = !(low < c);

            const float p = close(prev);
            // Both closes are above 0: no NaN, so exactly one test holds. A
            // sum of the tests rather than branches, which the day's random
            // move would mispredict half the time.
            static_assert(kUp == 0 && kDown == 1 && kUnchanged == 2);
            const int move = static_cast<int>(c < p) + 2 * static_cast<int>(c == p);
            const int64_t volume = bars[d - from].volume;
            DayCounts& day = counts[d - start];
            ++day.issues[move];
            day.volume[move] += volume;
            ++day.totalIssues;
            day.totalVolume += volume;
            day.newHighs += newHigh;
            day.newLows += newLow;
            prev = d;
        }
    }
}

// A listed market opens from the record its first store looked up, without
// opening the master list again for every piece.
Ticker* CompMarket::OpenForStore(Work& record) {
    if (!record.looked) {
        record.looked = true;
        ll::CopyText(record.listing.ticker, record.name.c_str());
        record.listed = master->FindTicker(&record.listing) != 0;
    }
    return record.listed ? ll::OpenListedTicker(record.listing, TICKER_READWRITE)
                         : GetTicker(record.name.c_str(), TICKER_READWRITE, ctMarket);
}

// Writes the piece's days of every market of the pass into its breadth
// file; a day past the breadth's last date clears the gap before it.
void CompMarket::Store(short pieceStart, short pieceEnd) {
    const short lastBusinessDay = LastBusinessDay();
    for (std::unique_ptr<Work>& record : work) {
        Ticker* t;
        {
            QuietErrors quiet;
            t = OpenForStore(*record);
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
            const DayCounts& c = record->days[static_cast<size_t>(day - start)];
            tagMarketData r{};
            r.advances = StoredCount(c.issues[kUp]);
            r.declines = StoredCount(c.issues[kDown]);
            r.unchanged = StoredCount(c.issues[kUnchanged]);
            r.totalIssues = StoredCount(c.totalIssues);
            r.newHighs = StoredCount(c.newHighs);
            r.newLows = StoredCount(c.newLows);
            r.upVolume = StoredVolume(c.volume[kUp]);
            r.downVolume = StoredVolume(c.volume[kDown]);
            r.unchangedVolume = StoredVolume(c.volume[kUnchanged]);
            r.totalVolume = StoredVolume(c.totalVolume);
            if (r.advances > 0 || r.declines > 0 || r.unchanged > 0 || r.totalIssues > 0 || r.newHighs > 0 ||
                r.newLows > 0 || r.upVolume > 0 || r.downVolume > 0 || r.unchangedVolume > 0 || r.totalVolume > 0)
                lastStored = day;
            if (out.empty()) {
                // Days between the breadth's last date (or its first, when
                // it holds none) and the first day written read as empty.
                const int gapFrom =
                    m.GetMktLastData() < m.GetMktFirstData() ? m.GetMktFirstData() : m.GetMktLastData() + 1;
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
