#include "bench/dbmanager/panebench.h"

#include "market/attach.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace panebench {

std::string MakeHome(const char* name) {
    std::string pattern = std::string("/tmp/ll-") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    std::string home = pattern + "/";
    setenv("TOV_HOME", home.c_str(), 1);
    AttachMarketLibrary();
    return home;
}

int Run(int argc, char** argv, const char* name, bool (*make)(const std::string& home)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string home = MakeHome(name);
    const bool made = !home.empty() && make(home);
    if (made) benchmark::RunSpecifiedBenchmarks();
    else std::fprintf(stderr, "%s: the fixture could not be made\n", name);
    benchmark::Shutdown();
    if (!home.empty()) std::filesystem::remove_all(home);
    return made ? 0 : 1;
}

}  // namespace panebench
