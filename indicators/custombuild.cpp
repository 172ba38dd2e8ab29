// How custom indicators are made: by the installed builder, else as
// CustomIndicator.
#include "indicators/customhook.h"
#include "indicators/customindicator.h"
#include "indicators/internal/registry.h"

#include <new>

namespace {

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

}  // namespace ll
