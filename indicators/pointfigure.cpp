// "PtFig" (class id 38): the columns of a point-and-figure chart. Highs are
// put on the box grid below them and lows on the grid above; a column turns
// after a move of "Reversal" boxes against it.
#include "indicators/patterns.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/ticker.h"
#include "platform/suiteio/files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

constexpr double kNominal[6] = {5, 20, 100, 500, 2000, 5000};
constexpr int kBoxDefaults[7] = {2, 4, 8, 32, 128, 256, 512};
char labels[7][48];  // the box sizes' labels, shared by every instance

}  // namespace

PointAndFigureIndicator::PointAndFigureIndicator(IndicatorLibrary* library) : Indicator(library), boundary{} {
    constant = {1, 8000, kBoxDefaults[0], kBoxDefaults[0], labels[0]};
    for (int k = 1; k < 7; ++k) moreConstants[k - 1] = {1, 8000, kBoxDefaults[k], kBoxDefaults[k], labels[k]};
    moreConstants[6] = {1, 100, 3, 3, "Reversal"};
    moreConstants[7] = {1, 120, 24, 24, "Months"};
    AdjustBoundaries();
}

Indicator* PointAndFigureIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) PointAndFigureIndicator(library);
}

int PointAndFigureIndicator::NumConstants() { return 9; }
const char* PointAndFigureIndicator::GetClassNameA() { return "PtFig"; }
int PointAndFigureIndicator::isA() { return 38; }
DataClass PointAndFigureIndicator::GetDataClass() { return 4; }
PlotClass PointAndFigureIndicator::GetPlotClass() { return 12; }

void PointAndFigureIndicator::GetConstant(Constant* out) {
    out[0] = constant;
    for (int k = 0; k < 8; ++k) out[k + 1] = moreConstants[k];
}

void PointAndFigureIndicator::GetConstant(Constant& a, Constant& b, Constant& c) {
    a = constant;
    b = moreConstants[0];
    c = moreConstants[1];
}

void PointAndFigureIndicator::SetConstant(const Constant* in) {
    Reset();
    constant = in[0];
    for (int k = 0; k < 8; ++k) moreConstants[k] = in[k + 1];
    AdjustBoundaries();
}

void PointAndFigureIndicator::SetConstant(const Constant& a, const Constant& b, const Constant& c) {
    Reset();
    constant = a;
    moreConstants[0] = b;
    moreConstants[1] = c;
}

void PointAndFigureIndicator::AdjustBoundaries() {
    double below = 0;
    for (int k = 0; k < 6; ++k) {
        const int box = k == 0 ? constant.value : moreConstants[k - 1].value;
        boundary[k] = kNominal[k];
        const long long e = box > 0 ? static_cast<long long>((kNominal[k] - below) * 8) % box : 0;
        if (e != 0) boundary[k] = kNominal[k] + (box - e) * 0.125;
        below = boundary[k];
    }
    std::snprintf(labels[0], sizeof labels[0], "Box Sz $0/$%g (1/8 pt)", boundary[0]);
    for (int k = 1; k < 6; ++k)
        std::snprintf(labels[k], sizeof labels[k], "Box Sz $%g/$%g (1/8 pt)", boundary[k - 1], boundary[k]);
    std::snprintf(labels[6], sizeof labels[6], "Box Sz $%g/up (1/8 pt)", boundary[5]);
}

float PointAndFigureIndicator::GetUserValue1(short date, int32_t) {
    Ticker* ticker = library->GetTicker();
    return ticker ? ticker->GetPriceArray()[date].close : 0;
}

float PointAndFigureIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }

double PointAndFigureIndicator::BoxSize(double price, int up) {
    int range = 6;
    for (int k = 0; k < 6; ++k)
        if (up ? boundary[k] > price : boundary[k] >= price) {
            range = k;
            break;
        }
    int n = range == 0 ? constant.value : moreConstants[range - 1].value;
    if (n < 1) n = 1;
    return n / 8.0;
}

double PointAndFigureIndicator::BoxAlign(double price, int up) {
    const double box = BoxSize(price, up);
    double base = 0;
    for (int k = 5; k >= 1; --k)
        if (up ? boundary[k] < price : boundary[k] <= price) {
            base = boundary[k];
            break;
        }
    return base + box * std::trunc((price - base) / box);
}

unsigned PointAndFigureIndicator::CountBoxes(double high, double low) {
    unsigned n = 1;
    for (; low < high; ++n) low += BoxSize(low, 1);
    return n;
}

double PointAndFigureIndicator::AlignedLow(double low) {
    const double a = BoxAlign(low, 0);
    return a < low ? a + BoxSize(low, 0) : a;
}

bool PointAndFigureIndicator::ReversesDown(double top, double low) {
    double a = top;
    for (int k = 0; k < moreConstants[6].value; ++k) a -= BoxSize(a, 0);
    return low <= a;
}

bool PointAndFigureIndicator::ReversesUp(double bottom, double high) {
    double a = bottom;
    for (int k = 0; k < moreConstants[6].value; ++k) a += BoxSize(a, 1);
    return high >= a;
}

void PointAndFigureIndicator::Reset() {
    columns.clear();
    columns.shrink_to_fit();
    cursor = 0;
}

void PointAndFigureIndicator::SetDate(short, short last, int32_t, int32_t) {
    Reset();
    Ticker* ticker = library->GetTicker();
    if (!ticker) return;
    VPriceArray& prices = ticker->GetPriceArray();
    const int step = ticker->isWeekly() ? 5 : 1;
    const int lastData = ticker->GetLastData();
    int day = 0, month = 0, year = 0;
    j_to_dmy(cfbday(last), &day, &month, &year);
    const int months = moreConstants[7].value;
    year -= months / 12;
    month -= months % 12;
    if (month <= 0) {
        month += 12;
        --year;
    }
    int start = std::max<int>(ctbday(static_cast<short>(dmy_to_j(1, month, year))), ticker->GetFirstData());
    while (start <= lastData && prices[static_cast<short>(start)].weekday == 7) start += step;
    if (start > lastData) return;
    try {
        PFColumn open{};
        const tagPriceData& first = prices[static_cast<short>(start)];
        open.top = BoxAlign(first.high, 1);
        open.bottom = AlignedLow(first.low);
        open.bottomDay = open.topDay = static_cast<int16_t>(start);
        int state = 0;
        for (int d = start; d <= last && d <= lastData; d += step) {
            const tagPriceData r = prices[static_cast<short>(d)];
            if (r.weekday == 7) continue;
            const double h = BoxAlign(r.high, 1), l = AlignedLow(r.low);
            const auto today = static_cast<int16_t>(d);
            if (state == 0) {
                if (h > open.top) {
                    open.top = h;
                    open.topDay = today;
                    state = 1;
                } else if (l < open.bottom) {
                    open.bottom = l;
                    open.bottomDay = today;
                    state = 2;
                }
            } else if (state == 1) {
                if (h > open.top) {
                    open.top = h;
                    open.topDay = today;
                } else if (ReversesDown(open.top, l)) {
                    open.kind = 1;
                    columns.push_back(open);
                    open = {l, open.top - BoxSize(open.top, 0), today, today, 0};
                    state = 2;
                }
            } else {
                if (l < open.bottom) {
                    open.bottom = l;
                    open.bottomDay = today;
                } else if (ReversesUp(open.bottom, h)) {
                    open.kind = 2;
                    columns.push_back(open);
                    open = {open.bottom + BoxSize(open.bottom, 1), h, today, today, 0};
                    state = 1;
                }
            }
        }
        open.kind = state;
        columns.push_back(open);
    } catch (const std::bad_alloc&) {
        Reset();
        TOV_ErrorHandler("Point and Figure Indicator", 8, 6);
        return;
    }
    cursor = static_cast<int>(columns.size()) - 1;
}

void PointAndFigureIndicator::SetDate(short first, short last) { SetDate(first, last, 0, 0); }

PFColumn* PointAndFigureIndicator::ColumnAt(int index) {
    return index >= 0 && index < static_cast<int>(columns.size()) ? &columns[index] : nullptr;
}

PFColumn* PointAndFigureIndicator::GetFirstColumn() {
    cursor = 0;
    return ColumnAt(0);
}

PFColumn* PointAndFigureIndicator::GetNextColumn() {
    if (++cursor < static_cast<int>(columns.size())) return ColumnAt(cursor);
    cursor = static_cast<int>(columns.size());
    return nullptr;
}

PFColumn* PointAndFigureIndicator::GetPrevColumn() {
    if (--cursor < 0) {
        cursor = -1;
        return nullptr;
    }
    return ColumnAt(cursor);
}

PFColumn* PointAndFigureIndicator::GetLastColumn() {
    cursor = static_cast<int>(columns.size()) - 1;
    return ColumnAt(cursor);
}

int PointAndFigureIndicator::GetColumnCount() { return static_cast<int>(columns.size()); }

int PointAndFigureBreakout(Indicator* pf, short date, unsigned boxes) {
    if (!pf || pf->isA() != 38) return 0;
    auto* chart = static_cast<PointAndFigureIndicator*>(pf);
    chart->SetDate(0, date);
    const PFColumn* last = chart->GetLastColumn();
    const PFColumn* before[4];
    for (const PFColumn*& column : before) column = chart->GetPrevColumn();
    if (!last || !before[0] || !before[1] || !before[2] || !before[3]) return 0;
    const PFColumn& p2 = *before[1];
    const PFColumn& p4 = *before[3];
    if (last->kind == 1)
        return p2.top < last->top && p4.top == p2.top && chart->CountBoxes(last->top, p2.top) <= boxes + 1 ? 1 : 0;
    return p2.bottom > last->bottom && p4.bottom == p2.bottom && chart->CountBoxes(p2.bottom, last->bottom) <= boxes + 1
               ? -1
               : 0;
}
