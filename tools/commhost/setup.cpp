// "commhost setup NAME": the driver's set-up dialog on the Qt dialog host. A
// service driver's SrvcSetup gets the library's scrambler; an I/O driver's
// Setup its two unused arguments.
#include "tools/commhost/library.h"

#include "ui/qtdialoghost.h"

#include <QApplication>

#include <dlfcn.h>

#include <cstdio>

int RunSetup(const std::string& driver, int argc, char** argv) {
    std::string error;
    CommLibrary library;
    void* module = LoadCommLibrary(library, error) ? LoadDriver(driver, error) : nullptr;
    if (!module) {
        std::fprintf(stderr, "commhost: %s\n", error.c_str());
        return 1;
    }
    QApplication app(argc, argv);
    InstallQtDialogHost();
    int result;
    if (auto srvcSetup = reinterpret_cast<SrvcSetupProc>(dlsym(module, LL_NAME_SrvcSetup))) {
        result = srvcSetup(nullptr, library.crypto);
        std::printf("SrvcSetup %d\n", result);
    } else if (auto setup = reinterpret_cast<SetupProc>(dlsym(module, LL_NAME_Setup))) {
        result = setup(nullptr, 0, 0);
        std::printf("Setup %d\n", result);
    } else {
        std::fprintf(stderr, "commhost: the driver %s has no set-up dialog\n", driver.c_str());
        return 1;
    }
    return 0;
}
