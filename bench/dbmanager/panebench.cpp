/*
 * Carries a benchmark program from a scratch home to its exit code. Both entry points pass one
 * shared runner a callable that makes the home; the runner starts Qt, then makes the home, then
 * the fixture, and measures last. Without a home or fixture nothing is measured and the result is
 * 1.
 */
#include "bench/dbmanager/panebench.h"

#include "bench/support/demohome.h"
#include "market/attach.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace panebench {

std::string MakeHome(const char* name) {
    std::string pattern = std::string("/tmp/ll-") + name + "-XXXXXX";
    // mkdtemp overwrites the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) return {};
    std::string home = pattern + "/";
    setenv("TOV_HOME", home.c_str(), 1);
    AttachMarketLibrary();
    return home;
}

namespace {

// Runs the benchmarks once `make` has made the fixture in the home that
// `home` makes (empty when it could not).
template <class MakeHomeFn>
int RunIn(int argc, char** argv, const char* name, MakeHomeFn home, bool (*make)(const std::string& home)) {
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string dir = home();
    const bool made = !dir.empty() && make(dir);
    if (made)
        benchmark::RunSpecifiedBenchmarks();
    else
        std::fprintf(stderr, "%s: the fixture could not be made\n", name);
    benchmark::Shutdown();
    return made ? 0 : 1;
}

}  // namespace

int Run(int argc, char** argv, const char* name, bool (*make)(const std::string& home)) {
    std::string made;
    // The lambda also stores the path in made, so the folder is removed even when make fails.
    const int result = RunIn(
        argc, argv, name, [&] { return made = MakeHome(name); }, make);
    if (!made.empty()) std::filesystem::remove_all(made);
    return result;
}

int RunOnDemo(int argc, char** argv, const char* name, const std::vector<std::string>& options, const int (&lastDay)[3],
              bool (*make)(const std::string& home)) {
    // The demo's home is removed at exit.
    return RunIn(
        argc, argv, name, [&] { return llbench::MakeDemoHome(name, options, lastDay[0], lastDay[1], lastDay[2]); },
        make);
}

}  // namespace panebench
