// The feed's calendar: a moment is an absolute feed second, the calendar day
// number times 86,400 plus the seconds since midnight (local time, as the
// suite counts days). Trading happens on weekdays that are not holidays,
// between the opening and closing times of the suite's market hours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace ll::feed {

inline constexpr int64_t kDaySeconds = 86400;

inline int16_t DayOf(int64_t second) { return static_cast<int16_t>(second / kDaySeconds); }
inline int32_t TimeOf(int64_t second) { return static_cast<int32_t>(second % kDaySeconds); }

struct MarketHours {
    int32_t open = 8 * 3600;  // seconds since midnight
    int32_t close = 16 * 3600;
};

// "sendar.ini" [config] mktopen and mktclose (HHMM), defaults 800 and 1600.
MarketHours ReadMarketHours();

// The local moment of a time in seconds since the epoch.
int64_t FeedSecondOf(int64_t unixTime);

// The trading days and seconds under the market hours. Whether a day trades
// is looked up in the holiday table once and then remembered.
class TradingCalendar {
public:
    explicit TradingCalendar(const MarketHours& hours) : hours_(hours) {}

    // A Monday to Friday that is not a holiday.
    bool IsTradingDay(int64_t day);
    // The first trading second at or after `second`.
    int64_t NextTradingSecond(int64_t second);
    // The opening second of the trading day before the one in which
    // `second` lies or, outside a trading day's hours, before the latest
    // trading day that opened by then: where the simulation's walk starts.
    int64_t PreviousSessionOpen(int64_t second);

    // Calls each(second) for every trading second from `from` to `to`.
    template <class Each>
    void ForEachTradingSecond(int64_t from, int64_t to, Each each) {
        for (int64_t day = from / kDaySeconds; day <= to / kDaySeconds; ++day) {
            if (!IsTradingDay(day)) continue;
            const int64_t first = std::max(from, day * kDaySeconds + hours_.open);
            const int64_t last = std::min(to, day * kDaySeconds + hours_.close - 1);
            for (int64_t s = first; s <= last; ++s) each(s);
        }
    }

private:
    MarketHours hours_;
    std::unordered_map<int64_t, bool> days_;
};

// "YYYY-MM-DD" and "HH:MM:SS" as a moment; false when either is not a
// real date or time of day.
bool ParseMoment(std::string_view date, std::string_view time, int64_t& second);

}  // namespace ll::feed
