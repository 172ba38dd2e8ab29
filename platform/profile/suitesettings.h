// Settings files that several of the suite's libraries share: the
// communications settings "sendar.ini", which holds the data services'
// passwords and so stays readable by its owner alone, and the scrambling key.
#pragma once

#include "platform/profile/api.h"

#include <string>

// The communications settings file "sendar.ini" in the suite home: the one
// file of the communications library, its drivers and their set-up dialogs
// (the suite's "module folder" and ".\" both stand for it).
WINPROFILE_API std::string CommSettingsFile();

// Writes key = value into a section of "sendar.ini" with the profile rules
// (a null value deletes the key). The file is created 0600 and an older,
// wider one is tightened to 0600 before anything is written. Nonzero on
// success.
WINPROFILE_API int WriteCommSetting(const char* section, const char* key, const char* value);

// The scrambling key (nine upper-case letters) of "tov32.ini"; empty when the
// setting is missing or holds anything else, for a key of other characters
// would scramble bytes into other blocks of 32 codes, or into NUL.
WINPROFILE_API std::string GetScrambleKey();

// Writes the first key of a new home when the setting is missing or empty
// (one set to something else is left alone). Nonzero when a key is set
// afterwards.
WINPROFILE_API int SetUpScrambleKey();
