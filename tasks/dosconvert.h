// The converter of the older DOS product's group lists ("GRPLIST.DAT") and
// tag lists ("*.lst") into user lists, with the group files adjusted. No
// program of the suite calls it; it is exported for them.
#pragma once

#include "tasks/api.h"

#include "platform/winmsg/window.h"

#include <string>
#include <vector>

// Finds the DOS installation below the search roots (directories ending in
// '/'; empty: the mount points of /proc/self/mounts): the first root whose
// "VOSK" folder (any case) holds "VOSK.EXE" and "TOVPARMS.IDX" and whose
// parameter file names a group path holding "GRPLIST.DAT" or a ticker path
// holding "TICLIST.DAT". A "X:\dir\" path of the parameter file lies below
// that root. False when no root yields a path.
HABLEN32_API bool FindDosPaths(const std::vector<std::string>& roots, std::string& groupPath, std::string& tickerPath);

// Finds the DOS installation (FindDosPaths; the current directory as group
// path when none is found) and asks in dialog 130 what to convert. On OK, 1
// with both paths (each ended by a separator; the buffers hold 82 bytes)
// and the two check boxes' states; 0 on Cancel.
HABLEN32_API int ConvertAllGroups(char* groupPath, char* tickerPath, int* convertGroups, int* convertTags);
// The same below the given search roots.
HABLEN32_API int ConvertAllGroupsBelow(const std::vector<std::string>& roots, char* groupPath, char* tickerPath,
                                       int* convertGroups, int* convertTags);

// Converts the group lists of groupPath and the tag lists of tickerPath
// (each flag 1 to convert); resetCollected empties the groups of kind "A"
// so they are computed again. 1 on success, 0 on failure or cancel.
HABLEN32_API int ConvertGroupListFromDosVOSK(HWND owner, char* groupPath, int resetCollected, char* tickerPath,
                                             int convertGroups, int convertTags);
