// Loading the drivers the settings name. A name is outside input: it only
// ever picks a file "lib<name>.so" of the program folder, never a path of its
// own and never the loader's search path (a name is a C string, so a NUL
// ends it before any of this). An I/O driver's missing entries
// stay unbound (the pass-through operations then answer -1, or 19).
#include "comms/tamrix32/internal/binding.h"
#include "comms/tamrix32/internal/line.h"
#include "comms/tamrix32/internal/state.h"
#include "comms/tamrix32/tamrix32.h"

#include "platform/suiteio/launch.h"

#include <dlfcn.h>

#include <string>

namespace ll {

namespace {

template <typename Proc>
Proc Entry(void* module, const char* name) {
    return reinterpret_cast<Proc>(dlsym(module, name));
}

}  // namespace

void* LoadDriverModule(const char* name, std::size_t longest) {
    const std::string path = DriverModulePath(name ? name : "", longest);
    return path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace ll

using ll::State;

int Comm_LoadDriver(const char* name) {
    constexpr std::size_t kLongestName = 59;
    ll::IoDriverBinding& io = State().io;
    if (io.module) return 1;
    io = {};
    void* module = ll::LoadDriverModule(name, kLongestName);
    if (!module) return 0;
    io.module = module;
    io.open = ll::Entry<OpenProc>(module, LL_NAME_Open);
    io.close = ll::Entry<CloseProc>(module, LL_NAME_Close);
    io.read = ll::Entry<ReadProc>(module, LL_NAME_Read);
    io.write = ll::Entry<WriteProc>(module, LL_NAME_Write);
    io.ioctl = ll::Entry<IOCTLProc>(module, LL_NAME_IOCTL);
    io.getErrorNo = ll::Entry<GetErrorNoProc>(module, LL_NAME_GetErrorNo);
    return 1;
}

int Comm_UnLoadDriver() {
    ll::IoDriverBinding& io = State().io;
    if (io.module) {
        Comm_Close();
        dlclose(io.module);
    }
    io = {};
    return 1;
}

namespace ll {

bool LoadServiceDriver(const char* name) {
    constexpr std::size_t kLongestName = 11;
    ServiceDriverBinding& service = State().service;
    service = {};
    void* module = LoadDriverModule(name, kLongestName);
    if (!module) return false;
    ServiceDriverBinding bound{module, Entry<SrvcStartTranslationProc>(module, LL_NAME_SrvcStartTranslation),
                               Entry<SrvcSetServiceIOProc>(module, LL_NAME_SrvcSetServiceIO),
                               Entry<SrvcCheckEntitlementForProc>(module, LL_NAME_SrvcCheckEntitlementFor),
                               Entry<SrvcTranslateSymbolProc>(module, LL_NAME_SrvcTranslateSymbol)};
    if (!bound.startTranslation || !bound.setServiceIO || !bound.checkEntitlementFor || !bound.translateSymbol) {
        dlclose(module);
        return false;
    }
    service = bound;
    service.setServiceIO(ServiceRead, ServiceWrite);
    if (auto setReadAhead = Entry<SrvcSetReadAheadProc>(module, LL_NAME_SrvcSetReadAhead))
        setReadAhead(ServiceReadView());
    return true;
}

void FreeServiceDriver() {
    ServiceDriverBinding& service = State().service;
    if (service.module) dlclose(service.module);
    service = {};
}

}  // namespace ll
