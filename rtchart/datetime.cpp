// Moments and ranges. Every comparison is of signed numbers: the date first,
// then the time.
#include "rtchart/datetime.h"

namespace {

// Orders moments by date and then time, and builds ranges on that order. The less-than test is the
// base that the other order tests are derived from, so a change to it moves them all. A range goes
// through Set, which sorts its ends, and its own tests then rely on the first end not being later.
constexpr short kNoDate = static_cast<short>(0x8000);

}  // namespace

CDateTime::CDateTime() : m_Date(kNoDate), m_Time(0) {}

CDateTime::CDateTime(short date, int32_t time) : m_Date(date), m_Time(time) {}

CDateTime& CDateTime::Set(short date, int32_t time) {
    m_Date = date;
    m_Time = time;
    return *this;
}

CDateTime& CDateTime::operator=(const CDateTime& other) {
    m_Date = other.m_Date;
    m_Time = other.m_Time;
    return *this;
}

int CDateTime::operator==(const CDateTime& other) const { return m_Date == other.m_Date && m_Time == other.m_Time; }

int CDateTime::operator<(const CDateTime& other) const {
    return m_Date < other.m_Date || (m_Date == other.m_Date && m_Time < other.m_Time);
}

// Swaps the operands of less-than; the two tests below negate it, which works because any two
// moments are comparable.
int CDateTime::operator>(const CDateTime& other) const { return other < *this; }
int CDateTime::operator<=(const CDateTime& other) const { return !(other < *this); }
int CDateTime::operator>=(const CDateTime& other) const { return !(*this < other); }

CDateTimeRange::CDateTimeRange() = default;

CDateTimeRange::CDateTimeRange(const CDateTime& a, const CDateTime& b) { Set(a, b); }

CDateTimeRange::CDateTimeRange(short dateA, int32_t timeA, short dateB, int32_t timeB) {
    Set(dateA, timeA, dateB, timeB);
}

CDateTimeRange& CDateTimeRange::Set(const CDateTime& a, const CDateTime& b) {
    // Ends swap only when b is strictly earlier: times 50 and 20 on one date are stored as 20 and
    // 50.
    const bool swapped = b < a;
    m_First = swapped ? b : a;
    m_Last = swapped ? a : b;
    return *this;
}

CDateTimeRange& CDateTimeRange::Set(short dateA, int32_t timeA, short dateB, int32_t timeB) {
    return Set(CDateTime(dateA, timeA), CDateTime(dateB, timeB));
}

int CDateTimeRange::operator==(const CDateTimeRange& other) const {
    return m_First == other.m_First && m_Last == other.m_Last;
}

// Ranges that share an end, such as 10 to 20 and 20 to 30, are neither before nor after one
// another.
int CDateTimeRange::operator<(const CDateTimeRange& other) const { return m_Last < other.m_First; }

int CDateTimeRange::operator>(const CDateTimeRange& other) const { return m_First > other.m_Last; }

int CDateTimeRange::Contains(const CDateTimeRange& other) const {
    return m_First <= other.m_First && other.m_Last <= m_Last;
}

int CDateTimeRange::Contains(const CDateTime& moment) const { return m_First <= moment && moment <= m_Last; }

// The strict tests rule out containment and equality: 10 to 20 overlaps 15 to 30, but not 12 to 18
// or 5 to 30.
int CDateTimeRange::Overlaps(const CDateTimeRange& other) const {
    return (other.Contains(m_First) && m_Last > other.m_Last) || (other.Contains(m_Last) && m_First < other.m_First);
}
