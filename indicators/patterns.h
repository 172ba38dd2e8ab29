// The price-pattern indicators, which build one list for a stretch of
// history when the chart sets its dates and answer from it: "PtFig" (the
// columns of a point-and-figure chart, box sizes by price range) and
// "ZigZag" (the turning points of the close at least a percentage apart,
// joined by straight lines).
#pragma once

#include "indicators/storage.h"

#include <vector>

// One column of a point-and-figure chart.
struct PFColumn {
    double bottom;      // price of the lowest box
    double top;         // price of the highest box
    int16_t bottomDay;  // business day on which bottom was last set
    int16_t topDay;     // business day on which top was last set
    int32_t kind;       // 1 a column of X (rising), 2 of O (falling), 0 no direction yet
};

// Constants 1..7 are the box sizes of the seven price ranges in eighths of
// a dollar, 8 the "Reversal" in boxes, 9 the "Months" of history. The
// labels of the box sizes name their ranges, in seven buffers shared by
// every instance. A column handed out stays valid until the next SetDate,
// Reset, SetConstant or destruction.
class PELMAR32_API PointAndFigureIndicator : public Indicator {
public:
    explicit PointAndFigureIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    void GetConstant(Constant* out) override;
    void GetConstant(Constant& a, Constant& b, Constant& c) override;
    // Stores all nine and moves the range limits and labels to them.
    void SetConstant(const Constant* in) override;
    // Stores the first three only; limits and labels stay.
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    // The close of the date's record.
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    // Builds the columns from "Months" before the last date up to it.
    void SetDate(short first, short last, int32_t firstTime, int32_t lastTime) override;
    void SetDate(short first, short last) override;
    void Reset() override;

    virtual PFColumn* GetFirstColumn();
    virtual PFColumn* GetNextColumn();
    virtual PFColumn* GetPrevColumn();
    virtual PFColumn* GetLastColumn();
    virtual int GetColumnCount();
    // The box size at a price in dollars: a price on a limit belongs to the
    // higher range going up (up = 1), to the lower going down (up = 0).
    virtual double BoxSize(double price, int up);
    // The box levels from low to high, both counted.
    virtual unsigned CountBoxes(double high, double low);
    // The price put on the box grid of its range, truncated towards zero.
    virtual double BoxAlign(double price, int up);

protected:
    // The limits of the ranges from the box sizes, each range a whole number
    // of its boxes; then the labels.
    void AdjustBoundaries();
    double AlignedLow(double low);
    bool ReversesDown(double top, double low);
    bool ReversesUp(double bottom, double high);
    PFColumn* ColumnAt(int index);

    Constant moreConstants[8];  // constants 2..9
    double boundary[6];
    std::vector<PFColumn> columns;
    int cursor = 0;
};

// Builds pf's columns up to the date: +1 when the last column is of X and
// passes the top of the two columns of X before it, which are level, by at
// most `boxes` boxes; -1 for the mirror with bottoms; 0 otherwise, with
// fewer than five columns, or when pf is not a point-and-figure indicator.
PELMAR32_API int PointAndFigureBreakout(Indicator* pf, short date, unsigned boxes);

struct ZigZagPivot {
    int32_t day;  // business day
    float close;
};

// Value 1 is the line between the pivots on either side of the date. A read
// without a list, or after the last pivot, builds the list for the 240
// business days ending at the date.
class PELMAR32_API ZigZagIndicator : public OneValInd {
public:
    explicit ZigZagIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    // Builds the pivots of first..last, from 200 bars before first.
    void SetDate(short first, short last, int32_t firstTime, int32_t lastTime) override;
    void SetDate(short first, short last) override;
    int Barometer(short date, int32_t time) override;
    void Reset() override;
    const char* const* GetValueNames() override;

protected:
    std::vector<ZigZagPivot> pivots;
};
