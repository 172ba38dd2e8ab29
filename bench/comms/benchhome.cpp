// The benchmarks' suite home, removed with everything in it at the end.
#include "bench/comms/benchhome.h"

#include "comms/tamrix32/tamrix32.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

int Host(int, void*) { return 1; }

}  // namespace

CommBenchHome::CommBenchHome() {
    std::string pattern = (fs::temp_directory_path() / "commbench.XXXXXX").string();
    home_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    fs::create_directory(home_ + "bin");
    for (const char* library : {"libkindor32.so", "libserialio.so"})
        fs::create_symlink(std::string(LL_BIN_DIR) + "/" + library, home_ + "bin/" + library);
    fs::create_symlink(std::string(LL_BENCH_DRIVER_DIR) + "/libbenchsrvc.so", home_ + "bin/libbenchsrvc.so");
    setenv("TOV_HOME", home_.c_str(), 1);
    setenv("TOV_PROGRAM_DIR", (home_ + "bin").c_str(), 1);
    write("tov32.ini", "[Security]\r\nScrambleKey=QWPMZRTUV\r\n");
    if (chdir(home_.c_str()) != 0) home_.clear();
}

CommBenchHome::~CommBenchHome() {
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
    void* module = dlopen((home_ + "bin/libbenchsrvc.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto get = reinterpret_cast<ServiceReadFunction (*)()>(module ? dlsym(module, "BenchServiceRead") : nullptr);
    if (module) dlclose(module);
    return get ? get() : nullptr;
}
