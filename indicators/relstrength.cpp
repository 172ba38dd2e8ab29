// What the relative-strength indicators share: their facts and the
// comparison symbol of the bound ticker.
#include "indicators/relstrength.h"

#include "market/ticker.h"

#include <cstdio>

namespace {
// Answers the descriptive queries of the relative-strength classes from values fixed at
// construction and from the comparison symbol. Symbol() asks the bound ticker again on each call,
// so the class name and data class follow a change of ticker.
char className[64];  // one buffer for the four classes
}

// Both name and valueNames are kept as pointers, not copied, so they must outlive the indicator.
template <class Base>
relStrengthIndicator<Base>::relStrengthIndicator(IndicatorLibrary* library, const char* name, int classId,
                                                 PlotClass plot, ll::Comparison comparison,
                                                 const char* const* valueNames)
    : Base(library), name_(name), classId_(classId), plot_(plot), comparison_(comparison), valueNames_(valueNames) {}

template <class Base>
const char* relStrengthIndicator<Base>::Symbol() {
    Ticker* ticker = this->library->GetTicker();
    if (!ticker) return "";
    const char* symbol = comparison_ == ll::Comparison::Ticker ? ticker->GetRSTicker() : ticker->GetRSMarket();
    // Null becomes an empty string, which lets callers test the first character directly.
    return symbol ? symbol : "";
}

template <class Base>
const char* relStrengthIndicator<Base>::GetClassNameA() {
    const char* symbol = Symbol();
    std::snprintf(className, sizeof className, "%s %s", name_, *symbol ? symbol : "?");
    return className;
}

template <class Base>
int relStrengthIndicator<Base>::isA() {
    return classId_;
}

template <class Base>
DataClass relStrengthIndicator<Base>::GetDataClass() {
    return *Symbol() ? 5 : 0;
}

template <class Base>
PlotClass relStrengthIndicator<Base>::GetPlotClass() {
    return plot_;
}

template <class Base>
const char* const* relStrengthIndicator<Base>::GetValueNames() {
    return valueNames_;
}

// The member bodies are visible only here, so another base class needs its own instantiation line.
template class relStrengthIndicator<OneValInd>;
template class relStrengthIndicator<ThreeValInd>;
