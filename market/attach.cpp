// Loading the library: settings and colours are read once, before the
// program's main() runs. The work needs only the profile and file libraries
// (loaded and initialised before this one) and the date unit's settings.
#include "market/attach.h"

#include "market/colors.h"
#include "market/paths.h"
#include "platform/suiteio/files.h"

void AttachMarketLibrary() {
    ReadTovParms();
    LoadTOVColors();
    TOV_SetAutoLibErrors(1);
}

namespace {

__attribute__((constructor)) void OnLibraryLoad() { AttachMarketLibrary(); }

}  // namespace
