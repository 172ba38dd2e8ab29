// A suite home for the communications benchmarks: a temporary folder with
// the scrambling key, a program folder of links to the built drivers and the
// benchmarks' service driver, and a session of the library on the I/O driver
// asked for.
#pragma once

#include "comms/exports.h"

#include <string>

class CommBenchHome {
public:
    CommBenchHome();
    ~CommBenchHome();
    const std::string& path() const { return home_; }
    void write(const std::string& name, const std::string& bytes) const;

    // Starts a session on the driver; the read function a service driver
    // gets, or null when the session did not start.
    ServiceReadFunction start(const std::string& driver, const std::string& extraSettings = "");

private:
    std::string home_;
};
