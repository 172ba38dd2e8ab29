// Opening files by name in folders of 1,000, 5,000 and 20,000 files: as
// written, in another case (files copied from a system that ignores case),
// missing, and created anew, beside open(2) and close(2) of the names as
// they are and of new names. A name that does not exist as written must be matched against
// the folder's names without regard to case, so these show what that costs
// as the folder grows.
#include "platform/suiteio/files.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::string Name(const std::string& dir, const char* stem, int i, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d%s", stem, i, extension);
    return dir + name;
}

// A folder of `files` empty files "S00000.dta" ..., made on first use and
// removed at exit.
const std::string& Folder(int files) {
    static std::map<int, std::string> made;
    std::string& dir = made[files];
    if (dir.empty()) {
        char pattern[] = "/tmp/ll-folderbench.XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir = std::string(pattern) + "/";
        for (int i = 0; i < files; ++i) close(open(Name(dir, "S", i, ".dta").c_str(), O_CREAT | O_WRONLY, 0644));
        static const bool removeAtExit = std::atexit([] {
                                             for (const auto& [count, folder] : made)
                                                 std::filesystem::remove_all(folder);
                                         }) == 0;
        (void)removeAtExit;
    }
    return dir;
}

// Opens and closes the names `name` gives for the folder's files in turn.
template <class Open>
void OpenEach(benchmark::State& state, const char* stem, const char* extension, Open open) {
    const int files = static_cast<int>(state.range(0));
    const std::string& dir = Folder(files);
    TOV_SetAutoLibErrors(0);  // the missing names fail on purpose
    int i = 0;
    for (auto _ : state) {
        open(Name(dir, stem, i, extension));
        if (++i == files) i = 0;
    }
    TOV_SetAutoLibErrors(1);
    state.SetItemsProcessed(state.iterations());
}

void TovOpen(const std::string& path) {
    const int h = TOV_Open(path.c_str(), TOV_MODE_READ);
    if (h > 0) TOV_Close(h);
    benchmark::DoNotOptimize(h);
}

void PosixOpenAsWritten(benchmark::State& state) {
    OpenEach(state, "S", ".dta", [](const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) close(fd);
        benchmark::DoNotOptimize(fd);
    });
}
void OpenAsWritten(benchmark::State& state) { OpenEach(state, "S", ".dta", TovOpen); }
void OpenInAnotherCase(benchmark::State& state) { OpenEach(state, "s", ".DTA", TovOpen); }
void OpenMissing(benchmark::State& state) { OpenEach(state, "M", ".dta", TovOpen); }

// Creates new files through `create`, deleting each batch through `remove`
// (outside the timing) so the folder keeps its size.
template <class Create, class Remove>
void CreateEach(benchmark::State& state, Create create, Remove remove) {
    constexpr int kBatch = 500;
    const std::string& dir = Folder(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        create(Name(dir, "N", i, ".dta"));
        if (++i == kBatch) {
            state.PauseTiming();
            while (i > 0) remove(Name(dir, "N", --i, ".dta"));
            state.ResumeTiming();
        }
    }
    while (i > 0) remove(Name(dir, "N", --i, ".dta"));
    state.SetItemsProcessed(state.iterations());
}

void PosixCreateNew(benchmark::State& state) {
    CreateEach(
        state, [](const std::string& path) { close(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)); },
        [](const std::string& path) { unlink(path.c_str()); });
}

void CreateNew(benchmark::State& state) {
    CreateEach(
        state,
        [](const std::string& path) {
            const int h = TOV_Open(path.c_str(), TOV_MODE_CREATE);
            if (h > 0) TOV_Close(h);
        },
        [](const std::string& path) { TOV_Delete(path.c_str()); });
}

void Sizes(benchmark::internal::Benchmark* b) { b->ArgName("files")->Arg(1000)->Arg(5000)->Arg(20000); }

BENCHMARK(PosixOpenAsWritten)->Apply(Sizes);
BENCHMARK(OpenAsWritten)->Apply(Sizes);
BENCHMARK(OpenInAnotherCase)->Apply(Sizes);
BENCHMARK(OpenMissing)->Apply(Sizes);
BENCHMARK(PosixCreateNew)->Apply(Sizes);
BENCHMARK(CreateNew)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
