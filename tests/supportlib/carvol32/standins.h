// The fixture of the application manager's tests: the stand-in programs of
// the build are the suite's program folder, and every stand-in a test starts
// is found by the test's own suite home and killed when the test ends.
#pragma once

#include "tests/support/testhome.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace lltest {

// Sets an environment variable (or unsets it for a null value) until it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

class AppManagerTest : public SuiteHomeTest {
protected:
    AppManagerTest();
    ~AppManagerTest() override;

    static std::string standinPath(const std::string& name);
    // This test's processes running that stand-in, in pid order.
    std::vector<pid_t> started(const std::string& name) const;
    // What the last stand-in started wrote of its arguments (one per line),
    // once it has written them; empty when none did within five seconds.
    std::string arguments() const;
    // Kills this test's processes of that stand-in and waits for their end.
    void killAll(const std::string& name);

private:
    ScopedEnv programDir_, argsFile_;
};

// True when the process is gone (or a zombie) within five seconds.
bool EndsSoon(pid_t pid);

}  // namespace lltest
