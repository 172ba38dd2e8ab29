// The communications tests' suite home: a program folder of its own
// ($TOV_PROGRAM_DIR) holding links to the built drivers and the test
// drivers, the scrambling key, the home as current directory, and a host
// that records every message and every byte of the terminal.
#pragma once

#include "platform/winmsg/dialoghost.h"
#include "tests/comms/drivers/testline.h"
#include "tests/comms/drivers/testservice.h"
#include "tests/comms/spawn.h"
#include "tests/support/testhome.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lltest {

// A dialog host that keeps what its progress windows showed and runs a hook
// at every pump, so a test can act as the user while the library waits.
class RecordingDialogHost : public DialogHost {
public:
    struct Window {
        std::string title;
        std::vector<std::string> lines;
        bool cancelHidden = false;
        std::vector<std::string> visibility;  // "show" and "hide" as they came
        bool open = true;
    };
    RecordingDialogHost() { previous_ = SetDialogHost(this); }
    ~RecordingDialogHost() override { SetDialogHost(previous_); }

    std::unique_ptr<ProgressWindow> createProgressWindow(HWND owner, int lines,
                                                         std::function<void()> onCancel) override;
    int messageBox(HWND, const char*, const char*, unsigned) override { return IDOK; }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override {
        ++pumps;
        if (onPump) onPump();
        return 0;
    }
    RECT screenRect() const override { return {0, 0, 1024, 768}; }

    std::vector<Window> windows;
    int pumps = 0;
    std::function<void()> onPump;

private:
    DialogHost* previous_;
};

struct HostMessageRecord {
    int message;
    std::string text;  // of a message that carries one
    intptr_t value;    // of a message that carries a small value
};

// Starts a program of the build's bin folder (tests/comms/spawn.h).
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& output);

class CommTest : public SuiteHomeTest {
protected:
    CommTest();
    ~CommTest() override;

    const std::string& programFolder() const { return bin_; }
    // sendar.ini as given; the default names the test service and line.
    void writeSettings(const std::string& text);
    static const char* const kTestSettings;
    void writeHomeFile(const std::string& name, const std::string& text) { writeFile(homeFile(name), text); }

    // The texts the host got with a message, in order.
    std::vector<std::string> texts(int message) const;
    // Every HM_MESSAGE text joined.
    std::string messageText() const;

    static TestLineState& line();  // of the loaded test line
    static void setConversation(TestConversation conversation);
    static ServiceReadAhead* readAhead();  // what the library gave the test service, or null

    static std::vector<HostMessageRecord> received;
    static std::string terminal;
    static int dialogAnswer;  // to HM_DIALOG_TEXT
    static int Host(int message, void* data);
    static void Terminal(const char* bytes, int count);

private:
    std::string bin_, oldDir_;
};

}  // namespace lltest
