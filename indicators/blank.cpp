// The blank indicator: what stands in for a registered class that is not
// built yet. It has the class id and name of what it stands for, no
// constants, values 0 and no reading. Custom indicators are made by the
// installed builder, else as CustomIndicator.
#include "indicators/customhook.h"
#include "indicators/customindicator.h"
#include "indicators/internal/registry.h"
#include "platform/base/fixedtext.h"

#include <new>

namespace {

class BlankIndicator : public Indicator {
public:
    BlankIndicator(IndicatorLibrary* library, int classId, const char* name, DataClass data, PlotClass plot)
        : Indicator(library), classId_(classId), dataClass_(data), plotClass_(plot) {
        ll::CopyText(name_, name);
    }
    int NumConstants() override { return 0; }
    const char* GetClassNameA() override { return name_; }
    int isA() override { return classId_; }
    DataClass GetDataClass() override { return dataClass_; }
    PlotClass GetPlotClass() override { return plotClass_; }

private:
    int classId_;
    DataClass dataClass_;
    PlotClass plotClass_;
    char name_[32];
};

ll::CustomIndicatorBuild installed = nullptr;

}  // namespace

namespace ll {

CustomIndicatorBuild SetCustomIndicatorBuild(CustomIndicatorBuild build) {
    CustomIndicatorBuild previous = installed;
    installed = build;
    return previous;
}

Indicator* BuildCustomIndicator(IndicatorLibrary* library, const CustIndDesc& desc) {
    if (installed) return installed(library, desc);
    return new (std::nothrow) CustomIndicator(library, &desc);
}

Indicator* BuildBlankIndicator(IndicatorLibrary* library, const IndicatorRegistration& row) {
    return new (std::nothrow) BlankIndicator(library, row.classId, row.name, 5, 0);
}

}  // namespace ll
