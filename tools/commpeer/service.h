// A simulated data service on the peer's line once the login is through. It
// checks every request against the service's forms (a deviation is noted
// and makes the peer fail), injects the scenario's fault, and keeps what it
// served: the records the suite's host should have been given, in the form
// of records.log, and each article file as the driver should store it.
#pragma once

#include "tools/commpeer/peerline.h"
#include "tools/commpeer/scenario.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

struct ServiceRun {
    const Scenario& scenario;
    PeerLine& line;
    std::chrono::steady_clock::time_point deadline;
    std::string served;                           // records.log lines
    std::map<std::string, std::string> articles;  // file name -> bytes
    std::vector<std::string> violations;          // requests that broke the forms
    std::string transcript;                       // every line the client sent, as it came
    bool clientGone = false;                      // the client stopped before the end

    bool send(const std::string& bytes) { return line.send(bytes, deadline); }
    bool readLine(std::string& text);  // without its carriage return
    void violation(const std::string& what) { violations.push_back(what); }
    void serve(int message, const void* record);
};

// Each service's conversation; false when the client went away first.
bool PlayDialData(ServiceRun& run);
bool PlayIdc(ServiceRun& run);
