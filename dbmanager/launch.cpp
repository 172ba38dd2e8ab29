// The start of another program of the suite through the application manager.
#include "dbmanager/launch.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/suiteio/log.h"
#include "support/carvol32/appmanager.h"

#include <cstdio>

// The result rests on ExecApplication alone: true does not promise that the program's window came
// forward. After a failed start one line goes to the log and no activation is tried.
bool Launch(const char* name, const char* args) {
    if (!ExecApplication(name, args)) {
        char date[16], line[160];
        std::snprintf(date, sizeof date, "%s", jdate2str(GetRealDosDate()));
        std::snprintf(line, sizeof line, "%s %s Database Manager - Unable to start %s", date, time2str(GetDosTime()),
                      name);
        TOV_Log(line);
        return false;
    }
    ActivateApplication(name);
    return true;
}
