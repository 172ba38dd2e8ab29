// CustomIndicator: the indicator of a custom definition. Its two values per
// bar are the two user-defined functions of the definition's rule file, run
// through the rule language bar by bar; the rule file is compiled on the
// first block computation and again after its last-write time changed.
#pragma once

#include "indicators/custind.h"
#include "indicators/storage.h"

class PELMAR32_API CustomIndicator : public TwoValInd {
public:
    CustomIndicator(IndicatorLibrary* library, const CustIndDesc* desc);
    ~CustomIndicator() override;

    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    // The values the plot class shows of the bar's two (the time is ignored).
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;
    // Drops the blocks; a rule file with a new last-write time is compiled
    // again at the next block computation.
    void Reset() override;
    const char* const* GetValueNames() override;

protected:
    // Daily only: each trading bar from the ticker's first data on runs the
    // two functions at its date; a holiday repeats the bar before it.
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

private:
    void Compile();
    float Shown(short date, int which);

    CustIndDesc desc;  // its own copy of the definition
    void* foreign;     // the captured code, null when none
    int compiled;
    FILETIME ruleTime;
};
