// The host stand-in's side of a session: it answers the host messages (from
// the request file), keeps what the library and the drivers hand it in three
// logs of the suite home, and, from its pump, cancels after a number of
// records or milliseconds.
#pragma once

#include "tools/commhost/recordline.h"
#include "tools/commhost/requests.h"

#include <chrono>
#include <cstdio>
#include <string>

struct HostOptions {
    std::string requests;   // the request file, none when empty
    int dialogAnswer = 1;   // to HM_DIALOG_TEXT
    long refuseRecord = 0;  // the HM_DATA answered 0 (from 1; 0 none)
    long cancelAfterRecords = 0;
    long cancelAfterMs = 0;
    std::string logFolder;  // where the logs go, ending in '/'
};

class Host {
public:
    // False, with the reason, when a log or the request file cannot be opened.
    bool open(const HostOptions& options, std::string& error);
    ~Host();

    int message(int number, void* data);
    void terminal(const char* bytes, int count);
    // From the pump: true once a cancel is due (and not asked for before).
    bool cancelDue();
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));  // to messages.log

private:
    void record(int number, const void* data);

    HostOptions options_;
    HostRequests requests_;
    FILE* records_ = nullptr;
    FILE* messages_ = nullptr;
    FILE* terminal_ = nullptr;
    long recordsSeen_ = 0;
    bool cancelled_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
