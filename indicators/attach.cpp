// Forgetting the process-wide state read from the suite home.
#include "indicators/attach.h"

#include "indicators/internal/prefsets.h"
#include "indicators/internal/registry.h"

void AttachIndicatorLibrary() {
    ll::ForgetCustomList();
    ll::ForgetPreferences();
}
