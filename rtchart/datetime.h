// Moments and ranges of moments of a real-time chart: a moment is a
// business-day date and a time of day in the feed's bar units (seconds),
// ordered by date and then time, both signed, so the moment without a date
// (0x8000) comes before every real one. A range keeps its first end not
// later than its last after every construction and Set.
#pragma once

#include "rtchart/cobject.h"

#include <cstdint>

class PERIDANE_API CDateTime : public CObject {
public:
    CDateTime();  // (0x8000, 0): no date
    CDateTime(short date, int32_t time);
    CDateTime(const CDateTime& other) = default;

    CDateTime& Set(short date, int32_t time);
    short& Date() { return m_Date; }
    int32_t& Time() { return m_Time; }
    CDateTime& operator=(const CDateTime& other);

    int operator==(const CDateTime& other) const;
    int operator<(const CDateTime& other) const;
    int operator>(const CDateTime& other) const;
    int operator<=(const CDateTime& other) const;
    int operator>=(const CDateTime& other) const;

private:
    short m_Date;
    int32_t m_Time;
};

class PERIDANE_API CDateTimeRange : public CObject {
public:
    CDateTimeRange();  // both ends without a date
    CDateTimeRange(const CDateTime& a, const CDateTime& b);
    CDateTimeRange(short dateA, int32_t timeA, short dateB, int32_t timeB);
    CDateTimeRange(const CDateTimeRange& other) = default;
    CDateTimeRange& operator=(const CDateTimeRange& other) = default;

    // The earlier of the two becomes the first end (a when they are equal).
    CDateTimeRange& Set(const CDateTime& a, const CDateTime& b);
    CDateTimeRange& Set(short dateA, int32_t timeA, short dateB, int32_t timeB);
    CDateTime& First() { return m_First; }
    CDateTime& Last() { return m_Last; }

    int operator==(const CDateTimeRange& other) const;  // both ends equal
    int operator<(const CDateTimeRange& other) const;   // wholly before: this last earlier than its first
    int operator>(const CDateTimeRange& other) const;   // wholly after
    // Ends included throughout.
    int Contains(const CDateTimeRange& other) const;
    int Contains(const CDateTime& moment) const;
    // Exactly one end of this range lies within the other range.
    int Overlaps(const CDateTimeRange& other) const;

private:
    CDateTime m_First;
    CDateTime m_Last;
};
