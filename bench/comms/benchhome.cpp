// The benchmarks' suite home, removed with everything in it at the end.
#include "bench/comms/benchhome.h"

#include "comms/tamrix32/tamrix32.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Makes a temporary folder the current directory and the library's home, then runs library
// sessions in it, writing the settings and ending any earlier session before each start. Host
// answers 1 to every message in sessions opened by start, while replay passes on its caller's
// callback. FilledTerminal needs no home: a thread feeds the master while the caller drains the
// slave.
int Host(int, void*) { return 1; }

}  // namespace

CommBenchHome::CommBenchHome() {
    std::string pattern = (fs::temp_directory_path() / "commbench.XXXXXX").string();
    // mkdtemp puts the real folder name into pattern itself, so pattern is read only after the
    // call; the trailing slash lets file names be appended directly.
    home_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    fs::create_directory(home_ + "bin");
    for (const char* library : {"libtamrix32.so", "libkindor32.so", "libserialio.so", "libvard32.so", "liblumb32.so"})
        fs::create_symlink(std::string(LL_BIN_DIR) + "/" + library, home_ + "bin/" + library);
    fs::create_symlink(std::string(LL_BENCH_DRIVER_DIR) + "/libbenchsrvc.so", home_ + "bin/libbenchsrvc.so");
    setenv("TOV_HOME", home_.c_str(), 1);
    setenv("TOV_PROGRAM_DIR", (home_ + "bin").c_str(), 1);
    write("tov32.ini", "[Security]\r\nScrambleKey=QWPMZRTUV\r\n");
    if (chdir(home_.c_str()) != 0) home_.clear();
}

CommBenchHome::~CommBenchHome() {
    // The session ends before its files are deleted, and the error_code form keeps remove_all from
    // throwing out of the destructor.
    EndSession();
    std::error_code ignored;
    if (!home_.empty()) fs::remove_all(home_, ignored);
}

void CommBenchHome::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(home_ + name, std::ios::binary | std::ios::trunc) << bytes;
}

ServiceReadFunction CommBenchHome::start(const std::string& driver, const std::string& extraSettings) {
    write("sendar.ini", "[config]\r\nservice=BENCHSRVC\r\ndriver=" + driver +
                            "\r\n[services]\r\nBENCHSRVC=Benchmark\r\n" + extraSettings);
    EndSession();
    if (!StartSession(nullptr, Host)) return nullptr;
    // RTLD_NOLOAD gives a handle only if the session has already loaded the driver, so the
    // function fetched is the one that copy was handed. The dlclose below drops just the reference
    // taken here.
    void* module = dlopen((home_ + "bin/libbenchsrvc.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto get = reinterpret_cast<ServiceReadFunction (*)()>(module ? dlsym(module, "BenchServiceRead") : nullptr);
    if (module) dlclose(module);
    return get ? get() : nullptr;
}

int CommBenchHome::replay(const std::string& service, const std::string& file, CommMessageCallback host) {
    write("sendar.ini", "[config]\r\nservice=" + service + "\r\ndriver=KINDOR32\r\nline=" + file +
                            "\r\n[services]\r\n" + service + "=Benchmark\r\n");
    // Interactive Data's packed bytes use bit 7.
    write("tovconn.scr",
          std::string("init %line; ") + (service == "LUMB32" ? "mode binary; " : "") + "exit \"CONNECTED\";");
    write("disconct.scr", "exit \"CONNECTED\";");
    EndSession();
    // Stays 0 when the session or the connection fails; Disconnect and EndSession run either way.
    int result = 0;
    if (StartSession(nullptr, host) && Connect(nullptr)) result = StartServiceConversation();
    Disconnect(0);
    EndSession();
    return result;
}

FilledTerminal::FilledTerminal(const std::vector<char>& payload) : payload_(payload) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
    slave_ = ptsname(master_);
}

FilledTerminal::~FilledTerminal() { close(master_); }

std::thread FilledTerminal::fill() const {
    return std::thread([fd = master_, &bytes = payload_] {
        // The terminal may take only part of a write, so done advances by what it accepted.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
        }
    });
}

long FilledTerminal::readAll() const {
    const int fd = open(slave_.c_str(), O_RDWR | O_NOCTTY);
    termios t;
    tcgetattr(fd, &t);
    // Raw mode is set before the writer starts: in line mode the terminal would hold back input
    // until a newline, and could echo or alter bytes.
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    std::vector<char> buffer(65536);
    std::thread writer = fill();
    long sum = 0;
    for (std::size_t got = 0; got < payload_.size();) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        for (ssize_t i = 0; i < n; ++i) sum += buffer[static_cast<std::size_t>(i)];
        got += static_cast<std::size_t>(n > 0 ? n : 0);
    }
    writer.join();
    close(fd);
    return sum;
}
