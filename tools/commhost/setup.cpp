// "commhost setup NAME": the driver's set-up dialog on the Qt dialog host. A
// service driver's SrvcSetup gets the library's scrambler; an I/O driver's
// Setup its two unused arguments. The Qt side lives in libcommhostqt.so
// beside the program, loaded only here, so that a session never loads the
// toolkit.
#include "tools/commhost/library.h"
#include "tools/commhost/qtsetup.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>

namespace {

struct SetupCall {
    SrvcSetupProc srvcSetup;
    SetupProc setup;
    CryptoFunction crypto;
};

int CallSetup(void* context) {
    const auto& call = *static_cast<const SetupCall*>(context);
    if (call.srvcSetup)
        std::printf("SrvcSetup %d\n", call.srvcSetup(nullptr, call.crypto));
    else
        std::printf("Setup %d\n", call.setup(nullptr, 0, 0));
    return 0;
}

// The Qt module's entry, from the program's own folder.
OnQtDialogHostProc LoadQtHost(std::string& error) {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string folder = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
    folder.resize(folder.find_last_of('/') == std::string::npos ? 0 : folder.find_last_of('/'));
    void* module = folder.empty() ? nullptr : dlopen((folder + "/" + kQtSetupModule).c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = module ? reinterpret_cast<OnQtDialogHostProc>(dlsym(module, kOnQtDialogHost)) : nullptr;
    if (!entry) error = std::string("cannot load ") + kQtSetupModule + " from the program's folder";
    return entry;
}

}  // namespace

int RunSetup(const std::string& driver, int argc, char** argv) {
    std::string error;
    CommLibrary library;
    void* module = LoadCommLibrary(library, error) ? LoadDriver(driver, error) : nullptr;
    if (!module) {
        std::fprintf(stderr, "commhost: %s\n", error.c_str());
        return 1;
    }
    SetupCall call{reinterpret_cast<SrvcSetupProc>(dlsym(module, LL_NAME_SrvcSetup)),
                   reinterpret_cast<SetupProc>(dlsym(module, LL_NAME_Setup)), library.crypto};
    if (!call.srvcSetup && !call.setup) {
        std::fprintf(stderr, "commhost: the driver %s has no set-up dialog\n", driver.c_str());
        return 1;
    }
    const OnQtDialogHostProc onQt = LoadQtHost(error);
    if (!onQt) {
        std::fprintf(stderr, "commhost: %s\n", error.c_str());
        return 1;
    }
    return onQt(argc, argv, CallSetup, &call);
}
