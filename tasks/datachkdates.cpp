// DataChk's first-date and end-date checks. A date repair closes the
// ticker, installs a rebuilt file over it and reopens it; a rebuild that
// fails keeps the ticker as it was and is logged.
#include "tasks/datachk.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "market/tempticker.h"
#include "platform/profile/profile.h"
#include "tasks/utilities.h"

#include <cstring>

namespace {

// Repairs a ticker's date limits ahead of the day checks. A first date moves up to the first day
// with data; an end date beyond today is trimmed, or the ticker is restarted empty when nothing
// usable remains. Both paths close and reopen the ticker, so references into its price array must
// not be used afterwards. A return of 0 ends the ticker's checks. A close must exceed this
// constant to count as data when the end date is trimmed.
constexpr float kData = 0.00005f;

const char kReadOnly[] = " - Is Read Only. Unable to Change Start Date";

// The first day a ticker started afresh gets: [Dorvan] firstdate, else two
// years before the limit.
short FreshFirstDay(short limit) {
    char text[64];
    GetPrivateProfileString("Dorvan", "firstdate", "", text, sizeof text, GetProfileName());
    // A configured text shorter than eight characters, including a missing entry, is not parsed as
    // a date.
    if (std::strlen(text) < 8) return DateNMonthsBack(limit, 24);
    return str2bdate(text);
}

}  // namespace

// The ticker is closed before its file is replaced and then reopened whether or not the change
// worked, so the later checks have an open ticker to read.
int DataChk::MoveFirstDate(short& first, short day) {
    delete ticker;
    ticker = nullptr;
    if (ChangeTickerStartDate(name.c_str(), day))
        LogDay(day, "Starting date of data changed");
    else
        Log(name + " - Unable to Change Start Date");
    first = day;
    OpenTicker(name.c_str());
    return ticker ? 1 : 0;
}

int DataChk::FirstDateCheck(short& first, short last) {
    int result = 1;
    // Stays -1 when no day holds data, so an empty history does not get its first date moved here.
    int found = -1;
    for (int day = first; day <= last; ++day) {
        if (day % 10 == 0 && CancelTest()) return 0;
        if (isBdayHoliday(static_cast<short>(day))) continue;
        tagPriceData record = ticker->GetPriceArray()[static_cast<short>(day)];
        if (!ZeroFieldCheck(record, static_cast<short>(day), 0)) {
            found = day;
            break;
        }
    }
    if (found > first && !CancelTest()) {
        LogDay(static_cast<short>(found), "First day of data - none before.");
        if (check->fixFirstDate) {
            if (ticker->IsReadOnly()) {
                Log(name + kReadOnly);
            } else {
                if (CancelTest()) return 0;
                result = MoveFirstDate(first, static_cast<short>(found));
                if (CancelTest()) return 0;
            }
        }
        // After a successful move the first day is one the search accepted, hence no holiday. This
        // catches a holiday start that was only reported or belongs to a read-only ticker.
        if (result && isBdayHoliday(first)) {
            LogDay(first, "First day of data is a holiday.");
            if (check->fixFirstDate) {
                if (ticker->IsReadOnly()) {
                    Log(name + kReadOnly);
                } else {
                    short day = first;
                    while (isBdayHoliday(day)) ++day;
                    if (CancelTest()) return 0;
                    result = MoveFirstDate(first, day);
                }
            }
        }
    }
    return CancelTest() ? 0 : result;
}

bool DataChk::Restart(short first, short last) {
    TempTicker copy(name.c_str(), 1);
    if (!copy.isBad()) {
        copy.SetFirstData(first);
        copy.SetLastData(last);
        copy.SetInterdayDate(last);
        if (copy.Save()) return true;
    }
    Log(name + " - Unable to Change End Date");
    return false;
}

int DataChk::EndDateCheck(short& first, short& last) {
    // The limit is today, or the nearest earlier business day that is no holiday.
    short limit = GetDosDate();
    while (isBdayHoliday(limit)) --limit;
    if (last <= limit) return 1;
    if (ticker->IsReadOnly()) {
        Log(name + kReadOnly);
        return 1;
    }
    VPriceArray& prices = ticker->GetPriceArray();
    // Either the history is already empty or it lies wholly in the future, so there is no day to
    // keep.
    bool rebuild = last < first || first > limit;
    if (rebuild) {
        first = FreshFirstDay(limit);
    } else {
        // Future records are zeroed before the last date moves back, so their prices do not remain
        // in the file beyond it.
        for (int day = limit + 1; day <= last; ++day) {
            tagPriceData record = prices[static_cast<short>(day)];
            record.open = record.high = record.low = record.close = 0;
            record.volume = 0;
            Store(record, static_cast<short>(day));
        }
        if (CancelTest()) return 0;
        bool found = false;
        // Walks back from the limit and clears records until a day with a real close turns up;
        // that day and everything before it are kept.
        for (int day = limit; day >= first; --day) {
            if (isBdayHoliday(static_cast<short>(day))) continue;
            tagPriceData record = prices[static_cast<short>(day)];
            if (record.close > kData) {
                found = true;
                break;
            }
            record.open = record.high = record.low = record.close = 0;
            record.volume = 0;
            Store(record, static_cast<short>(day));
        }
        // The last date becomes the limit even when the newest kept day is earlier.
        last = limit;
        // A kept day on the first date itself still leaves the ticker data.
        rebuild = !(found && last >= first);
        if (!rebuild) {
            ticker->SetLastData(last);
            ticker->SetInterdayDate(last);
        }
    }
    if (rebuild) {
        delete ticker;
        ticker = nullptr;
        // A last date one before the first marks an empty history: first 500 gives last 499, and
        // the day checks then have no days to visit.
        const short newLast = static_cast<short>(first - 1);
        const bool done = Restart(first, newLast);
        OpenTicker(name.c_str());
        if (done) {
            last = newLast;
            Log(name + " - End Date of Data set to - " + bdate2str(last));
        }
        if (!ticker) return 0;
        if (!done) {
            // After a failed restart the dates are read back from the reopened ticker, replacing
            // the fresh ones the caller would otherwise go on with.
            first = ticker->GetFirstData();
            last = ticker->GetLastData();
        }
    } else {
        Log(name + " - End Date of Data set to - " + bdate2str(last));
    }
    return CancelTest() ? 0 : 1;
}
