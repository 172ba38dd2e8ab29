/*
 * Runs a definition's two rule functions for each trading bar and turns the stored pair into up to
 * three shown values. A value request goes through Shown to GetData, and blocks are filled by
 * ComputeBlock, which calls Compile first while the compiled flag is 0. Compile leaves the
 * captured code in foreign, where the run calls find it. Reset clears the flag when the rule
 * file's time has changed, so the next block compiles again. The rule language's call table is one
 * pointer shared by all these indicators; it may be null, and is tested before use.
 */
#include "indicators/customindicator.h"

#include "indicators/customhook.h"
#include "indicators/internal/libfiles.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/suiteio/files.h"

#include <algorithm>
#include <new>

namespace {

// Returns the slot itself by reference, so the setter's assignment is seen by every later read.
const ll::CustomRuleLanguage*& Language() {
    static const ll::CustomRuleLanguage* language = nullptr;
    return language;
}

const char* const kNoValueNames[] = {nullptr};

}  // namespace

namespace ll {

void SetCustomRuleLanguage(const CustomRuleLanguage* language) { Language() = language; }
const CustomRuleLanguage* GetCustomRuleLanguage() { return Language(); }

}  // namespace ll

// The definition is copied, so the caller's may go away afterwards, but it must not be null here.
// Nothing is compiled yet.
CustomIndicator::CustomIndicator(IndicatorLibrary* owner, const CustIndDesc* definition)
    : TwoValInd(owner), desc(*definition), foreign(nullptr), compiled(0), ruleTime{0, 0} {}

CustomIndicator::~CustomIndicator() {
    // Captured code can only be given back through the language's own release, so nothing is
    // called when the language has been removed.
    if (foreign && Language()) Language()->release(foreign);
}

int CustomIndicator::NumConstants() { return 0; }
const char* CustomIndicator::GetClassNameA() { return desc.name; }
int CustomIndicator::isA() { return desc.id; }
DataClass CustomIndicator::GetDataClass() { return desc.dataClass; }
PlotClass CustomIndicator::GetPlotClass() { return desc.plotClass; }
const char* const* CustomIndicator::GetValueNames() { return kNoValueNames; }

// Value k (1..3) of the bar as the plot class shows it.
float CustomIndicator::Shown(short date, int which) {
    const TwoVal& bar = GetData(date, 0);
    const float s1 = bar.value1, s2 = bar.value2;
    const float level1 = static_cast<float>(desc.level1), level2 = static_cast<float>(desc.level2);
    // The plot class decides which of the two values and two levels appear. Class 6 shows the
    // difference first: with 5 and 3 stored, values 1 to 3 are 2, 5 and 3. Slots a class does not
    // use, and classes not listed, give 0.
    switch (desc.plotClass) {
    case 2:
    case 7:
        return which == 1 ? s1 : 0;
    case 3:
        return which == 1 ? s1 : which == 2 ? level1 : 0;
    case 4:
    case 10:
        return which == 1 ? s1 : which == 2 ? s2 : 0;
    case 5:
        return which == 1 ? s1 : which == 2 ? s2 : level1;
    case 6:
        return which == 1 ? s1 - s2 : which == 2 ? s1 : s2;
    case 9:
        return which == 1 ? s1 : which == 2 ? level1 : level2;
    default:
        return 0;
    }
}

float CustomIndicator::GetUserValue1(short date, int32_t) { return Shown(date, 1); }
float CustomIndicator::GetUserValue1(short date) { return Shown(date, 1); }
float CustomIndicator::GetUserValue2(short date, int32_t) { return Shown(date, 2); }
float CustomIndicator::GetUserValue2(short date) { return Shown(date, 2); }
float CustomIndicator::GetUserValue3(short date, int32_t) { return Shown(date, 3); }
float CustomIndicator::GetUserValue3(short date) { return Shown(date, 3); }

void CustomIndicator::Reset() {
    TwoValInd::Reset();
    const std::string path = ll::LibraryFilePath(desc.ruleFile);
    {
        QuietErrors quiet;
        const int handle = desc.ruleFile[0] ? TOV_Open(path.c_str(), TOV_MODE_READ) : -1;
        // The blocks are already dropped here, but the compiled flag stays as it was, so code
        // captured earlier goes on serving when the rule file cannot be opened.
        if (handle < 1) return;
        TOV_Close(handle);
    }
    const uint64_t time = ll::LastWriteTime(path.c_str());
    ruleTime = {static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32)};
    // Any difference counts, not just a later time, so putting back an older rule file also leads
    // to a new compile.
    if (ruleTime.dwLowDateTime != desc.ruleFileTime.dwLowDateTime ||
        ruleTime.dwHighDateTime != desc.ruleFileTime.dwHighDateTime) {
        desc.ruleFileTime = ruleTime;
        compiled = 0;
    }
}

void CustomIndicator::Compile() {
    const ll::CustomRuleLanguage* language = Language();
    if (!desc.ruleFile[0] || !language) return;
    if (foreign) language->release(foreign);
    // Cleared at once because the returns below would otherwise leave a released pointer for the
    // destructor or the next Compile to release again.
    foreign = nullptr;
    if (!desc.udfName1[0]) return;
    if (!language->compile(ll::LibraryFilePath(desc.ruleFile).c_str())) return;
    foreign = language->capture(desc.udfName1, desc.udfName2);
    // Reached even when capture gave null; run then answers 0 and no further compile is tried
    // until Reset sees a new file time. The early returns above leave the flag at 0, so the next
    // block tries again.
    compiled = 1;
}

int CustomIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                  int32_t* timesOut) {
    TwoValInd::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Ticker* ticker = library->GetTicker();
    if (library->GetLibType() != 0 || !ticker) return 0;
    if (!compiled) Compile();
    const ll::CustomRuleLanguage* language = Language();
    const int step = ticker->isWeekly() ? 5 : 1;
    // Dates count business days, so a weekly bar spans 5: from date 100 with count 4 the end is
    // 120, and the bars are 100, 105, 110 and 115.
    const int end = date + count * step;
    TwoVal pair{};
    // The loop skips bars before the first data: in a daily block from 100 with first data at 103,
    // the first slot it writes is out[3].
    for (int day = std::max<int>(date, ticker->GetFirstData()); day < end; day += step) {
        const short d = static_cast<short>(day);
        // Weekday 7 marks a holiday; pair is then left alone, which repeats the previous bar's
        // values.
        if (ticker->GetPriceArray()[d].weekday != 7) {
            pair = {};
            if (language) {
                // The report date must be set before the two runs, as the functions are evaluated
                // for that day.
                language->setReportDate(d);
                pair = {language->run(foreign, 0, library, d), language->run(foreign, 1, library, d)};
            }
        }
        out[(day - date) / step] = pair;
    }
    return 1;
}
