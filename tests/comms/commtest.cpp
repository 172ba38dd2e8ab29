// The communications test home and recording host.
#include "tests/comms/commtest.h"

#include "comms/records.h"
#include "comms/tamrix32/tamrix32.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace lltest {

namespace fs = std::filesystem;

namespace {

class RecordedWindow : public ProgressWindow {
public:
    RecordedWindow(std::vector<RecordingDialogHost::Window>& windows, std::size_t index, int lines)
        : windows_(windows), index_(index) {
        window().lines.resize(static_cast<std::size_t>(lines));
    }
    ~RecordedWindow() override { window().open = false; }
    void setTitle(const char* text) override { window().title = text; }
    void setLine(int line, const char* text) override { window().lines.at(static_cast<std::size_t>(line)) = text; }
    void hideCancelButton() override { window().cancelHidden = true; }
    RECT rect() const override { return {0, 0, 370, 146}; }
    void move(int, int) override {}
    void show() override { window().visibility.push_back("show"); }
    void hide() override { window().visibility.push_back("hide"); }

private:
    RecordingDialogHost::Window& window() { return windows_[index_]; }
    std::vector<RecordingDialogHost::Window>& windows_;
    std::size_t index_;
};

}  // namespace

std::unique_ptr<ProgressWindow> RecordingDialogHost::createProgressWindow(HWND, int lines, std::function<void()>) {
    windows.emplace_back();
    return std::make_unique<RecordedWindow>(windows, windows.size() - 1, lines);
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& output) {
    return SpawnProgram(binPath(program), args, output);
}

std::vector<HostMessageRecord> CommTest::received;
std::string CommTest::terminal;
int CommTest::dialogAnswer = 1;

const char* const CommTest::kTestSettings =
    "[config]\r\nservice=TESTSERVICE\r\ndriver=TESTLINE\r\n[services]\r\nTESTSERVICE=Test service\r\n";

CommTest::CommTest() : bin_(homeFile("bin")) {
    fs::create_directory(bin_);
    const std::string built = std::getenv("LL_BIN_DIR");
    for (const char* library : {"libtamrix32.so", "libkindor32.so", "libserialio.so", "libvard32.so", "liblumb32.so"})
        fs::create_symlink(built + "/" + library, bin_ + "/" + library);
    for (const char* library : {"libtestline.so", "libtestservice.so"})
        fs::create_symlink(std::string(LL_TEST_DRIVER_DIR) + "/" + library, bin_ + "/" + library);
    setenv("TOV_PROGRAM_DIR", bin_.c_str(), 1);
    writeFile(homeFile("tov32.ini"), "[Security]\r\nScrambleKey=QWPMZRTUV\r\n");
    oldDir_ = fs::current_path().string();
    fs::current_path(home());
    received.clear();
    terminal.clear();
    dialogAnswer = 1;
}

CommTest::~CommTest() {
    EndSession();
    fs::current_path(oldDir_);
    unsetenv("TOV_PROGRAM_DIR");
}

void CommTest::writeSettings(const std::string& text) { writeFile(homeFile("sendar.ini"), text); }

std::vector<std::string> CommTest::texts(int message) const {
    std::vector<std::string> out;
    for (const HostMessageRecord& r : received)
        if (r.message == message) out.push_back(r.text);
    return out;
}

std::string CommTest::messageText() const {
    std::string out;
    for (const std::string& t : texts(HM_MESSAGE)) out += t;
    return out;
}

// The test drivers, as the library loaded them.
static void* Loaded(const char* library) {
    const std::string path = std::string(std::getenv("TOV_PROGRAM_DIR")) + "/" + library;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

TestLineState& CommTest::line() {
    void* module = Loaded("libtestline.so");
    auto get = reinterpret_cast<TestLineState* (*)()>(module ? dlsym(module, "TestLineState") : nullptr);
    if (module) dlclose(module);  // the library keeps its own reference
    static TestLineState none;
    return get ? *get() : none;
}

void CommTest::setConversation(TestConversation conversation) {
    void* module = Loaded("libtestservice.so");
    auto set =
        reinterpret_cast<void (*)(TestConversation)>(module ? dlsym(module, "TestServiceSetConversation") : nullptr);
    if (set) set(conversation);
    if (module) dlclose(module);
}

ServiceReadAhead* CommTest::readAhead() {
    void* module = Loaded("libtestservice.so");
    auto get = reinterpret_cast<ServiceReadAhead* (*)()>(module ? dlsym(module, "TestServiceReadAhead") : nullptr);
    if (module) dlclose(module);
    return get ? get() : nullptr;
}

int CommTest::Host(int message, void* data) {
    HostMessageRecord r{message, {}, reinterpret_cast<intptr_t>(data)};
    switch (message) {
    case HM_MESSAGE:
    case HM_TEXT:
    case HM_PROBLEM_TEXT:
    case HM_DIALOG_TEXT:
        if (data) r.text = static_cast<const char*>(data);
        break;
    default:
        break;
    }
    received.push_back(r);
    return message == HM_DIALOG_TEXT ? dialogAnswer : 1;
}

void CommTest::Terminal(const char* bytes, int count) { terminal.append(bytes, static_cast<std::size_t>(count)); }

}  // namespace lltest
