// Where the rule language plugs in the computation of custom indicators. The
// indicator library never links the rule library: that library installs its
// builder when it is loaded. Until one is installed, a custom indicator is a
// blank one carrying its definition's id, name and classes, whose values read 0.
#pragma once

#include "indicators/custind.h"

namespace ll {

// Makes the indicator of a definition for a library; null when memory is short.
using CustomIndicatorBuild = Indicator* (*)(IndicatorLibrary* library, const CustIndDesc& desc);

// Installs a builder (null puts the blank one back); returns the previous one.
PELMAR32_API CustomIndicatorBuild SetCustomIndicatorBuild(CustomIndicatorBuild build);

}  // namespace ll
