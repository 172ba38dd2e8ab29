// The chart ticker's cache and its searches. The bars are ordered by (day,
// time) falling with the index, so every search is a halving search; the
// operations that the interface has go through one another's virtual slots,
// so a subclass that overrides one changes the others that stand on it.
// Each object owns its cache alone: a copy takes a copy of the bars. A
// block that cannot be had leaves the cache empty for good.
#include "rtchart/chartticker.h"

#include <cstring>
#include <new>

namespace {

// Whether bar a comes before (is newer than) the moment: later by day, then by time.
bool Later(const RTPriceData& bar, short date, int32_t time) {
    return bar.day > date || (bar.day == date && bar.time > time);
}

// A bar of the day by a halving search on the date alone; kNoIndex when
// the cache holds none.
unsigned FindDay(const RTPriceData* cache, uint32_t count, short date) {
    int64_t lo = 0, hi = static_cast<int64_t>(count) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        if (cache[mid].day > date)
            lo = mid + 1;
        else if (cache[mid].day < date)
            hi = mid - 1;
        else
            return static_cast<unsigned>(mid);
    }
    return kNoIndex;
}

}  // namespace

CChartRTTicker::CChartRTTicker(CDocument* document)
    : m_Count(0),
      m_HasData(0),
      m_Cache(new (std::nothrow) RTPriceData[kCacheBars]()),
      m_Document(document),
      m_High(0.0),
      m_Low(0.0),
      m_LastClose(0.0),
      m_Cursor(0) {}

CChartRTTicker::CChartRTTicker(const CChartRTTicker& other)
    : RTTicker(), m_Cache(new (std::nothrow) RTPriceData[kCacheBars]()) {
    CopyFrom(other);
}

CChartRTTicker& CChartRTTicker::operator=(const CChartRTTicker& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void CChartRTTicker::CopyFrom(const CChartRTTicker& other) {
    m_Count = other.m_Count;
    m_HasData = other.m_HasData;
    m_Document = other.m_Document;
    m_High = other.m_High;
    m_Low = other.m_Low;
    m_LastClose = other.m_LastClose;
    m_Cursor = other.m_Cursor;
    if (m_Cache && other.m_Cache)
        std::memcpy(m_Cache.get(), other.m_Cache.get(), sizeof(RTPriceData) * kCacheBars);
    else
        m_Count = m_HasData = 0;  // no block to hold them: an empty cache
}

CChartRTTicker::~CChartRTTicker() = default;

void CChartRTTicker::OnNotifyIsValid(int valid) {
    if (m_Document && valid) m_Document->UpdateAllViews(nullptr, kHintValid, nullptr);
}

void CChartRTTicker::OnDataChange() {
    if (m_Document) m_Document->UpdateAllViews(nullptr, kHintDataChanged, nullptr);
}

void CChartRTTicker::SetDocument(CDocument* document) { m_Document = document; }
unsigned CChartRTTicker::GetHead() { return m_Count; }
double CChartRTTicker::GetHigh() const { return m_High; }
double CChartRTTicker::GetLow() const { return m_Low; }
double CChartRTTicker::GetInterval() const { return m_LastClose; }
int CChartRTTicker::HasData() const { return m_HasData; }

void CChartRTTicker::GetAllData() {
    m_HasData = 0;
    m_Count = 0;
    RTPriceData* cache = m_Cache.get();
    if (!cache || !RTTicker::GetLastPrice(cache[0])) return;  // the extremes keep what they were
    m_High = cache[0].high;
    m_Low = cache[0].low;
    m_LastClose = cache[0].close;
    m_Count = 1;
    m_HasData = 1;
    while (m_Count < kCacheBars && RTTicker::GetPrevPrice(cache[m_Count])) {
        const double high = cache[m_Count].high, low = cache[m_Count].low;  // packed: read, never bound
        if (high > m_High) m_High = high;
        if (low < m_Low) m_Low = low;
        ++m_Count;
    }
}

unsigned CChartRTTicker::GetIndex(short date, int32_t time) {
    const RTPriceData* cache = m_Cache.get();
    int64_t lo = 0, hi = static_cast<int64_t>(m_Count) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const RTPriceData& bar = cache[mid];
        if (Later(bar, date, time))
            lo = mid + 1;
        else if (bar.day == date && bar.time == time)
            return static_cast<unsigned>(mid);
        else
            hi = mid - 1;
    }
    return kNoIndex;
}

int CChartRTTicker::GetPrice(short date, int32_t time, RTPriceData& bar) {
    const unsigned index = GetIndex(date, time);
    if (index == kNoIndex) return 0;
    m_Cursor = index;
    return GetPrice(index, bar);
}

int CChartRTTicker::GetPrice(unsigned index, RTPriceData& bar) {
    if (!m_HasData || index >= m_Count) return 0;
    m_Cursor = index;
    bar = m_Cache[index];
    return 1;
}

int CChartRTTicker::GetPrevPrice(RTPriceData& bar) {
    if (!m_HasData || m_Cursor + 1 >= m_Count) return 0;
    ++m_Cursor;
    return GetPrice(m_Cursor, bar);
}

int CChartRTTicker::GetNextPrice(RTPriceData& bar) {
    if (!m_HasData || m_Cursor == 0) return 0;
    --m_Cursor;
    return GetPrice(m_Cursor, bar);
}

int CChartRTTicker::GetEarliestPrice(RTPriceData& bar) {
    if (!m_HasData) return 0;
    m_Cursor = m_Count - 1;
    bar = m_Cache[m_Cursor];
    return 1;
}

int CChartRTTicker::GetLatestPrice(RTPriceData& bar) {
    if (!m_HasData) return 0;
    m_Cursor = 0;
    bar = m_Cache[0];
    return 1;
}

unsigned CChartRTTicker::GetFirstIndexOnDate(short date) {
    unsigned i = FindDay(m_Cache.get(), m_Count, date);
    if (i == kNoIndex) return kNoIndex;
    while (i + 1 < m_Count && m_Cache[i + 1].day == date) ++i;
    return i;
}

unsigned CChartRTTicker::GetLastIndexOnDate(short date) {
    unsigned i = FindDay(m_Cache.get(), m_Count, date);
    if (i == kNoIndex) return kNoIndex;
    while (i > 0 && m_Cache[i - 1].day == date) --i;
    return i;
}

unsigned CChartRTTicker::GetClosestPreviousIndex(short date, int32_t time) {
    if (m_Count == 0) return 0;
    uint32_t lo = 0, hi = m_Count;  // the first bar not later than the moment lies in [lo, hi]
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (Later(m_Cache[mid], date, time))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < m_Count ? lo : m_Count - 1;
}

int CChartRTTicker::SetViewInterval(int seconds) { return RTTicker::SetViewInterval(seconds); }

char CChartRTTicker::GetDisplayType() {
    if (std::strchr(m_Symbol, '-')) return 'D';
    return m_ClassType == 1 || m_ClassType == 2 ? 'F' : 'D';  // stocks and warrants trade in fractions
}

void CChartRTTicker::nAgo(short& date, int32_t& time, int n, int& found) {
    found = 0;
    const unsigned index = nAgo(GetIndex(date, time), n);
    if (index == kNoIndex) return;
    RTPriceData bar;
    if (!GetPrice(index, bar)) return;
    date = bar.day;
    time = bar.time;
    found = 1;
}

unsigned CChartRTTicker::nAgo(unsigned index, int n) {
    if (index == kNoIndex) return kNoIndex;
    const int64_t moved = static_cast<int64_t>(index) + n;
    if (moved < 0) return 0;  // never before the newest bar
    if (m_Count > 0 && moved > static_cast<int64_t>(m_Count) - 1) return m_Count - 1;
    return static_cast<unsigned>(moved);
}

unsigned CChartRTTicker::nAgo(short date, int32_t time, int n) { return nAgo(GetIndex(date, time), n); }
