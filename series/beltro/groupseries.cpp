// One group's series: members accumulated chunk by chunk into per-day sums,
// the chained level stored through the group's price cache, and the group's
// dates and status brought up to date. The whole range of a group is always
// computed; a cancel only stops the walk before the next group.
#include "series/beltro/compgroup.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/pftfile.h"
#include "series/beltro/internal/groupdays.h"
#include "series/beltro/internal/groupsums.h"
#include "series/beltro/portfolio.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

struct CompGroup::GroupRun {
    const SymDesc& record;
    short first, last;
    bool endIsToday = false;
    short groupFirst = 0, groupLast = 0, groupInterday = 0;
    bool anyMember = false;  // groupFirst already holds a member's date
    int members = 0;
    int cancelled = 0;
};

int CompGroup::OneGroup(const SymDesc& record) {
    dialog->SetLine1(record.ticker);
    dialog->SetLine2("");
    const short today = LastBusinessDay();
    int first = record.FirstDate, last = today;  // int: the day after 32767 is not -32768
    if (mode == Range) {
        first = std::max(start, record.FirstDate);
        last = end;
    } else if (mode == Update) {
        first = record.LastInterdayDate + 1;
    }
    if (last < first) return Cancel(0) ? 0 : 1;

    const ClassType type = static_cast<ClassType>(record.classType);
    {
        QuietErrors quiet;
        group = new Ticker(record.ticker, TICKER_READWRITE, type, RecordDirectory(record), record.netdrive);
    }
    if (!group || group->isBad()) {
        delete group;
        group = nullptr;
        ++errors;
        return 1;
    }
    GroupRun run{record, static_cast<short>(first), static_cast<short>(last)};
    run.endIsToday = last == today;
    run.groupFirst = group->GetFirstData();
    run.groupLast = mode == Full ? group->GetFirstData() : group->GetLastData();
    run.groupInterday = mode == Full ? group->GetFirstData() : group->GetInterdayDate();
    return type == ctPortFGroup ? PortfolioGroup(run) : ListGroup(run);
}

// The days of a group go in chunks of at most kChunkDays, each member
// starting each chunk from its bar of the day before, as if reopened for it;
// a member is opened once and runs through every chunk while it is open.
int CompGroup::ListGroup(GroupRun& run) {
    if (!StartSums(run)) return 1;
    for (const std::string& child : ChildSymbols(run.record.ticker)) {
        SymDesc record;
        if (FindMaster(child.c_str(), record) && (member = OpenMember(record))) TakeMember(run, record, child.c_str());
        AccumulateChunks(run, 1, false);
    }
    return StoreAndFinish(run);
}

int CompGroup::PortfolioGroup(GroupRun& run) {
    PortfolioFile file(PortfolioPath(run.record.ticker + 1).c_str(), TOV_MODE_READ);  // the account follows the '$'
    if (file.State() != kPortfolioReadable) {
        LogMessage<Beltro>(kTextPortfolioOpen, run.record.ticker);
        return Finish(run);
    }
    if (!StartSums(run)) return 1;
    Transaction position;
    while (file.Next(position)) {
        char symbol[9];
        ll::CopyText(symbol, position.Symbol());
        SymDesc record;
        if (position.status == 'O' && !position.IsNonTrading() && FindMaster(symbol, record) &&
            (member = OpenMember(record)))
            TakeMember(run, record, symbol);
        AccumulateChunks(run, PositionWeight(position.shares), position.kind == 'S');
    }
    return StoreAndFinish(run);
}

// Sums for every day of the group's range, cleared, and room for each
// member's bars; false (counted and logged) when they cannot be allocated,
// and the group is skipped.
bool CompGroup::StartSums(GroupRun& run) {
    const int days = run.last - run.first + 1;
    const bool reserved = worker->Reserve(days);  // also waits for the last group's members
    if (days > sumDays) {
        sums.reset(new (std::nothrow) DaySums[days]);
        sumDays = sums ? days : 0;
    }
    if (!sums || !reserved) {
        ++errors;
        LogMessage<Beltro>(kTextNoMemory);
        delete group;
        group = nullptr;
        return false;
    }
    std::fill_n(sums.get(), days, DaySums{});
    dialog->SetLine3("Computing...");
    return true;
}

// One poll per chunk for every candidate; the member (when one is open) is
// read chunk by chunk, closed, and handed to the sums threads, which decode
// and add it while the next member is read.
void CompGroup::AccumulateChunks(GroupRun& run, int64_t weight, bool isShort) {
    ll::MemberBars* bars = nullptr;
    if (member) {
        bars = &worker->Next();
        bars->Start(member->GetAttributes(), weight, isShort);
    }
    for (int chunkStart = run.first; chunkStart <= run.last; chunkStart += kChunkDays) {
        run.cancelled = Cancel(run.cancelled);
        if (member)
            Accumulate(run, *bars, static_cast<short>(chunkStart), std::min(run.last - chunkStart + 1, kChunkDays));
    }
    if (bars) bars->ReadFile(member->GetPriceArray(), run.first);
    delete member;
    member = nullptr;
    if (bars && !bars->empty()) worker->Submit(sums.get());
}

int CompGroup::StoreAndFinish(GroupRun& run) {
    worker->Drain();
    if (run.members > 0) {
        dialog->SetLine3("Storing...");
        for (int chunkStart = run.first; chunkStart <= run.last; chunkStart += kChunkDays)
            Store(run, static_cast<short>(chunkStart), std::min(run.last - chunkStart + 1, kChunkDays));
    }
    return Finish(run);
}

// A member counts when it is active, not a market, and its file opens.
Ticker* CompGroup::OpenMember(const SymDesc& record) {
    if (record.classType == ctMarket || !record.active) return nullptr;
    QuietErrors quiet;
    Ticker* t = new Ticker(record.ticker, TICKER_READ, static_cast<ClassType>(record.classType),
                           RecordDirectory(record), record.netdrive);
    if (t && t->isBad()) {
        delete t;
        t = nullptr;
    }
    return t;
}

void CompGroup::TakeMember(GroupRun& run, const SymDesc& record, const char* listSymbol) {
    ++run.members;
    SetListStatus(listSymbol, record.active);
    run.groupFirst = run.anyMember ? std::min(run.groupFirst, record.FirstDate) : record.FirstDate;
    run.anyMember = true;
    if (run.endIsToday) {
        run.groupLast = std::max(run.groupLast, record.LastData);
        run.groupInterday = std::max(run.groupInterday, record.LastInterdayDate);
    }
}

// The member's bars of one chunk go into its job: from its first day in the
// chunk, starting from its close of the trading day before when it has one,
// to its last. Days before the cache's first record read as that record and
// weeks are looked up one by one; from the first record on, daily bars come
// from the file (ReadFile), past the cache's pages.
void CompGroup::Accumulate(GroupRun& run, ll::MemberBars& bars, short chunkStart, int days) {
    dialog->SetLine2(member->GetName());
    VPriceArray& prices = member->GetPriceArray();
    const int last = std::min<int>(member->GetLastData(), chunkStart + days - 1);
    int day = std::max<int>(chunkStart, member->GetFirstData());
    if (day > last) return;
    int prevDay = -1;
    float prevClose = 0;
    if (member->GetFirstData() <= chunkStart) {
        // The trading day before, or the chunk's first day at the member's
        // first date: a bar of the job itself when it holds the day.
        const short before = nAgo(member, chunkStart, 1);
        if (bars.Holds(before - run.first) || (before >= day && before <= last))
            prevDay = before - run.first;
        else
            prevClose = prices[before].close;
    }
    tagPriceData* out = bars.AddRun(day - run.first, last - day + 1, prevDay, prevClose);
    const int fromFile = prices.isWeekly() ? last + 1 : std::max<int>(day, prices.get_offset());
    for (; day < fromFile; ++day) *out++ = prices[static_cast<short>(day)];
    if (day <= last) bars.FromFile(last - day + 1);
}

void CompGroup::Store(GroupRun& run, short chunkStart, int days) {
    if (chunkStart < run.groupFirst)
        LogMessage<Beltro>(kTextNoEarlierData, bdate2str(run.groupFirst), run.record.ticker);
    VPriceArray& prices = group->GetPriceArray();
    float level = 100.0f;
    if (group->GetFirstData() < chunkStart) level = prices[nAgo(group, chunkStart, 1)].close;
    if (level == 0) level = 100.0f;
    for (int i = 0; i < days; ++i) {
        const DaySums& s = sums[chunkStart - run.first + i];
        tagPriceData& bar = prices[static_cast<short>(chunkStart + i)];
        bar.openInterest = 0;
        if (s.weight <= 0) {
            bar.open = bar.high = bar.low = bar.close = 0;
            bar.volume = 0;
            continue;
        }
        const float w = static_cast<float>(s.weight);
        level = level * (s.closeSum / w);
        bar.open = level * s.openSum / w;
        bar.high = level * s.highSum / w;
        bar.low = level * s.lowSum / w;
        bar.close = level;
        const int64_t volume = s.volumeSum / s.weight;
        bar.volume = static_cast<int32_t>(
            std::clamp<int64_t>(volume, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
}

int CompGroup::Finish(GroupRun& run) {
    if (run.members > 0) {
        group->SetLastData(run.groupLast);
        group->SetInterdayDate(run.groupInterday);
        if (!group->isActive()) group->SetActiveStatus(1);
        SetListStatus(run.record.ticker, 1);
    } else {
        if (group->isActive()) {
            group->SetActiveStatus(0);
            LogMessage<Beltro>(kTextGroupEmpty, run.record.ticker);
        }
        SetListStatus(run.record.ticker, 0);
    }
    delete group;
    group = nullptr;
    dialog->SetLine3("");
    return run.cancelled ? 0 : 1;
}
