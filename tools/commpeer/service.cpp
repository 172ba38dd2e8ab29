/*
 * Reads the client's lines for a service, adding each to the transcript before its carriage return
 * is cut off.
 */
#include "tools/commpeer/service.h"

#include "tools/commhost/recordline.h"

bool ServiceRun::readLine(std::string& text) {
    if (!line.readLine(text, deadline)) {
        clientGone = true;
        return false;
    }
    transcript += text;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
}

void ServiceRun::serve(int message, const void* record) { served += RecordLine(message, record); }
