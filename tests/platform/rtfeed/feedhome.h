// Test support for the feed: a suite home holding a small demo database
// (made by mkdemo), the feed's settings and a fixed clock (Friday 15 March
// 2024, noon, inside the market hours), so the feed server that the library
// starts there simulates the same trades every run. The test works in the
// home, as the suite's programs do. The server is told to
// quit when the test ends, and the service is disconnected.
#pragma once

#include "market/attach.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "platform/rtfeed/feedcontrol.h"
#include "platform/rtfeed/rtservice.h"
#include "tests/support/testhome.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace lltest {

inline constexpr char kFeedClock[] = "2024-03-15 12:00:00";

class FeedHome : public SuiteHomeTest {
protected:
    FeedHome() {
        if (const char* clock = std::getenv("TOV_CLOCK")) oldClock_ = clock, hadClock_ = true;
        setenv("TOV_CLOCK", kFeedClock, 1);
        const int made = runProgram("mkdemo", {"--home", home(), "--seed", "7", "--stocks", "20", "--years", "1",
                                               "--end", "2024-03-15", "--quiet"});
        EXPECT_EQ(made, 0);
        WriteSettings("simulate", "", 0);
        AttachMarketLibrary();
    }
    ~FeedHome() override {
        RTSetErrorNotifyProc(nullptr, nullptr);
        RTServiceDisconnect(1);
        ll::StopFeedServer();
        if (hadClock_)
            setenv("TOV_CLOCK", oldClock_.c_str(), 1);
        else
            unsetenv("TOV_CLOCK");
    }

    // [Feed] of flinto.ini, written whole.
    void WriteSettings(const std::string& source, const std::string& replay, long long speed, long long seed = 1) {
        writeFile(homeFile("flinto.ini"), "[Feed]\nSource=" + source + "\nReplay=" + replay +
                                              "\nSpeed=" + std::to_string(speed) + "\nSeed=" + std::to_string(seed) +
                                              "\nUser=tester\n");
    }

    // The first symbol of the class in the demo's master list.
    static std::string Listed(ClassType type) {
        MasterList list;
        for (int more = list.status == 0 && list.DbFirst(0); more; more = list.DbNext(0)) {
            SymDesc record{};
            list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            if (record.classType == type) return record.ticker;
        }
        return {};
    }

    // Runs the service's notifications on this thread until `done` holds;
    // false when it did not within the time.
    static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{RTServiceEventFd(), POLLIN, 0};
            poll(&p, 1, 10);
            RTServiceDispatch();
        }
        return true;
    }

private:
    InDirectory inHome_{home()};
    std::string oldClock_;
    bool hadClock_ = false;
};

}  // namespace lltest
