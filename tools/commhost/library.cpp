// Loading the library and the drivers for the host stand-in.
#include "tools/commhost/library.h"

#include "platform/suiteio/launch.h"

#include <dlfcn.h>

namespace {

void* Open(const std::string& file, std::string& error) {
    const std::string folder = ProgramFolder();
    // An unknown program folder is not tried at all, as the path would then start at the root.
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    void* module = folder.empty() ? nullptr : dlopen((folder + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) error = "cannot load " + file + " from the program folder " + folder;
    return module;
}

// Proc is deduced from the field passed in, so each entry is cast to the type CommLibrary declares
// for it.
template <typename Proc>
bool Bind(void* module, const char* name, Proc& entry, std::string& error) {
    entry = reinterpret_cast<Proc>(dlsym(module, name));
    if (!entry) error = std::string("libtamrix32.so lacks ") + name;
    return entry != nullptr;
}

}  // namespace

// Binding stops at the first missing entry, which error then names. The module stays loaded and
// the entries bound so far stay set, so on false the structure must not be used.
bool LoadCommLibrary(CommLibrary& l, std::string& error) {
    l.module = Open("libtamrix32.so", error);
    return l.module && Bind(l.module, LL_NAME_StartSession, l.startSession, error) &&
           Bind(l.module, LL_NAME_EndSession, l.endSession, error) &&
           Bind(l.module, LL_NAME_Connect, l.connect, error) &&
           Bind(l.module, LL_NAME_Disconnect, l.disconnect, error) &&
           Bind(l.module, LL_NAME_CancelConnect, l.cancelConnect, error) &&
           Bind(l.module, LL_NAME_StartServiceConversation, l.startServiceConversation, error) &&
           Bind(l.module, LL_NAME_Crypto, l.crypto, error);
}

void* LoadDriver(const std::string& name, std::string& error) {
    const std::string path = DriverModulePath(name, name.size());
    // A rejected name and a failed load give the same message.
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) error = "cannot load the driver " + name + " from the program folder";
    return module;
}
