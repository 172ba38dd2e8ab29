// DataChk's checks of the days themselves: partly zero records, runs of
// days without prices, negative values, ranges and opens, volume, and the
// change from the day before.
#include "tasks/datachk.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/numtext.h"

#include <cmath>

namespace {

constexpr float kData = 0.00005f;

bool HasData(float value) { return value > kData; }
bool IsZero(float value) { return value < kData; }

// Clears prices and volume; the day, weekday code and (unless all) open interest stay.
void ClearPrices(tagPriceData& record, bool openInterest) {
    record.open = record.high = record.low = record.close = 0;
    record.volume = 0;
    if (openInterest) record.openInterest = 0;
}

// The percent change from b to a, or 1,000,000 when either has no data.
double Variance(float a, float b) {
    if (!HasData(a) || !HasData(b)) return 1000000.0;
    return a <= b ? (1 - b / a) * 100 : (a / b - 1) * 100;
}

bool PassesFilter(float close, char op, float limit) {
    switch (op) {
    case 'G':
        return close >= limit;
    case 'L':
        return close <= limit;
    case 'Q':
        return close == limit;
    case 'R':
        return close > limit;
    default:
        return close < limit;
    }
}

}  // namespace

int DataChk::ZeroFieldCheck(tagPriceData& r, short day, int report) {
    if (CancelTest()) return 1;
    const bool opens = Has(ATTR_OPEN), ranges = Has(ATTR_HIGHLOW);
    const bool reporting = report && check->fixZeroFields;
    const char* text = nullptr;
    int result = 1;
    if (opens && HasData(r.open)) {
        result = 0;
        if (reporting) {
            if (ranges && IsZero(r.high))
                text = " - open had data but the high was zero";
            else if (ranges && IsZero(r.low))
                text = " - open had data but the low was zero";
            else if (IsZero(r.close))
                text = " - open had data but the close was zero";
        }
    }
    if (result && ranges && HasData(r.high) && HasData(r.low)) {
        result = 0;
        if (reporting) {
            if (opens && IsZero(r.open))
                text = " - high and low had data but open was zero";
            else if (IsZero(r.close))
                text = " - high and low had data but close was zero";
        }
    }
    if (result && HasData(r.close)) {
        result = 0;
        if (reporting) {
            if (opens && IsZero(r.open))
                text = " close had data but open was zero";
            else if (ranges && IsZero(r.high))
                text = " - close had data but the high was zero";
            else if (ranges && IsZero(r.low))
                text = " - close had data but the low was zero";
        }
    }
    if (!text) return result;
    ClearPrices(r, true);
    Store(r, day);
    Log(name + " - " + bdate2str(day) + text);  // each text brings its own separator
    LogDay(day, "all data set to zero.  Reload this day of data");
    return 1;
}

void DataChk::ReportRun(short from, short to) {
    SetActionLine2("No Prices");
    if (from == to) {
        LogDay(from, "No prices found.");
    } else {
        const std::string start = bdate2str(from);  // the next call overwrites its text
        Log(name + " - " + start + " to " + bdate2str(to) + " - No prices found.");
    }
}

void DataChk::NegativeCheck(tagPriceData& r, short day, bool& dataReset, bool& volumeFixed) {
    const char* word = nullptr;
    if (r.close < 0.0f)
        word = "closing";
    else if (Has(ATTR_HIGHLOW) && r.high < 0.0f)
        word = "high";
    else if (Has(ATTR_HIGHLOW) && r.low < 0.0f)
        word = "low";
    else if (Has(ATTR_OPEN) && r.open < 0.0f)
        word = "open";
    else if (Has(ATTR_VOLUME) && r.volume < 0)
        word = "volume";
    if (!word) return;
    SetActionLine2((std::string("Error - ") + word + " less than zero").c_str());
    if (word[0] == 'v') {
        r.volume = 0;
        LogDay(day, std::string(word) + " was less than zero. Volume set to zero");
    } else {
        ClearPrices(r, false);
        LogDay(day, std::string(word) + " was less than zero. Data reset to zero");
        dataReset = true;
    }
    volumeFixed = true;
    Store(r, day);
}

void DataChk::RangeCheck(tagPriceData& r, short day, bool& opensUnfixed) {
    const bool ranges = Has(ATTR_HIGHLOW), opens = Has(ATTR_OPEN);
    const char* zero = nullptr;
    if (IsZero(r.close))
        zero = "closing";
    else if (ranges && IsZero(r.high))
        zero = "high";
    else if (ranges && IsZero(r.low))
        zero = "low";
    else if (opens && IsZero(r.open))
        zero = "open";
    if (zero) {
        SetActionLine2((std::string(zero) + " Error").c_str());
        LogDay(day, std::string(zero) + " is zero.");
        return;
    }
    if (check->checkRanges && ranges) {
        const char* text = nullptr;
        if (r.high < r.close)
            text = "closing price is greater than the high";
        else if (r.close < r.low)
            text = "closing price is lower than the low";
        else if (r.high < r.low)
            text = "low is greater than the high";
        if (text) {
            SetActionLine2("Range Error");
            LogDay(day, std::string(text) + ".");
            return;
        }
    }
    if (!ranges || !opens || (r.open >= r.low && r.open <= r.high)) return;
    const float moved = r.open < r.low ? r.low : r.high;
    SetActionLine2("Open Error");
    LogDay(day, "open outside of high and low range.");
    if (!check->fixOpens) return;
    if (ticker->IsReadOnly()) {
        opensUnfixed = true;
        return;
    }
    r.open = moved;
    Store(r, day);
}

void DataChk::VarianceCheck(const tagPriceData& r, const tagPriceData& previous, short day) {
    if (!PassesFilter(r.close, check->varianceOp, check->varianceLimit)) return;
    const float up = 1 + check->variancePercent / 100.0f, down = 1 - check->variancePercent / 100.0f;
    int kind = 0;
    double v = 0;
    const auto compare = [&](float now, float before, int which) {
        if (before * up < now) {
            kind = which;
            v = Variance(now, before);
        } else if (before * down > now) {
            kind = which;
            v = Variance(before, now);
        }
    };
    compare(r.close, previous.close, 2);
    if (!kind && Has(ATTR_HIGHLOW)) {
        compare(r.low, previous.low, 1);
        if (!kind) compare(r.high, previous.high, 1);
    }
    if (!kind) return;
    SetActionLine2("Variance Error");
    if (!(v <= 99999.99 && v >= -99999.99)) {
        LogDay(day, "variance exceeds 10,000 percent from prior values. Data Error!");
        return;
    }
    char text[kPriceTextSize];
    dbl2str(static_cast<float>(v), 'D', text, 0);
    LogDay(day, std::string(text) + " percent variance from prior values.");
    if (kind != 2) return;
    const ClassType type = ticker->isA();
    if (type == ctStock || type == ctWarrant)
        LogDay(day, "possible stock split.");
    else if (type == ctMutualFund)
        LogDay(day, "possible distribution.");
}

void DataChk::DayChecks(short start, short end) {
    int runStart = -1, runEnd = -1;
    bool havePrevious = false, opensUnfixed = false;
    tagPriceData previous{};
    VPriceArray& prices = ticker->GetPriceArray();
    for (int d = start; d <= end && !CancelTest(); ++d) {
        const short day = static_cast<short>(d);
        SetActionLine(bdate2str(day));
        if (isBdayHoliday(day)) continue;
        tagPriceData r = prices[day];
        if (ZeroFieldCheck(r, day, 1)) {
            if (check->reportMissing) {
                if (runStart < 0) runStart = day;
                runEnd = day;
            }
            continue;
        }
        bool dataReset = false, volumeFixed = false;
        if (check->checkNegative) NegativeCheck(r, day, dataReset, volumeFixed);
        if (!dataReset && check->reportMissing && runStart >= 0) {
            ReportRun(static_cast<short>(runStart), static_cast<short>(runEnd));
            runStart = -1;
        }
        if ((check->checkRanges || check->fixOpens) && !dataReset) {
            RangeCheck(r, day, opensUnfixed);
            SetActionLine2(" ");
        }
        if (check->checkVolume && !volumeFixed && Has(ATTR_VOLUME)) {
            if (r.volume == 0) {
                LogDay(day, "No volume.");
                SetActionLine2("Volume Error");
            } else if (r.volume < 0) {
                LogDay(day, "Has negative volume.  Possible corrupted file!");
                SetActionLine2("Volume Error");
            }
        }
        if (check->checkVariance && havePrevious && !dataReset) VarianceCheck(r, previous, day);
        previous = r;
        havePrevious = true;
    }
    if (!CancelTest()) {
        if (check->reportMissing && runStart >= 0) ReportRun(static_cast<short>(runStart), static_cast<short>(runEnd));
        if (opensUnfixed) Log(name + " - Is read only.  Unable to fix opens.");
    }
    SetActionLine(" ");
    SetActionLine2(" ");
}
