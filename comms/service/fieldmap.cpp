#include "comms/service/fieldmap.h"

#include "platform/profile/profile.h"
#include "platform/suiteio/home.h"

#include <cstdio>

int LoadFieldMap(const char* section, int defaultFirst, const char* keyFormat, FieldSelection& wanted, int* hostField) {
    const std::string file = TOV_HomePath("rivozev.ini");
    const int first = GetPrivateProfileInt(section, "firstx", defaultFirst, file.c_str());
    const FieldSelection asked = wanted;
    for (int i = 0; i < FieldSelection::kFields; ++i) {
        if (!asked.wanted(i)) continue;
        char key[16];
        std::snprintf(key, sizeof key, keyFormat, i);
        const int v = GetPrivateProfileInt(section, key, -1, file.c_str());
        if (v < 0 || v >= FieldSelection::kFields) continue;
        wanted.setWanted(v, true);
        hostField[v] = i;
    }
    return first;
}
