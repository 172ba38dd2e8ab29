// The Qt dialog host of "commhost setup", in a module of its own
// (libcommhostqt.so): an application object and the host around one call.
#pragma once

using OnQtDialogHostProc = int (*)(int argc, char** argv, int (*call)(void* context), void* context);

inline constexpr char kQtSetupModule[] = "libcommhostqt.so";
inline constexpr char kOnQtDialogHost[] = "CommHostOnQtDialogHost";
