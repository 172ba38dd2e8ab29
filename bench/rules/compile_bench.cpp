// Compiling a rule file of about 60 KB whose code comes near the 61,440-byte
// limit, beside reading the file and one plain pass over its bytes; the
// symbol table's build alone is the compile of an empty text.
#include "bench/rules/fixture.h"
#include "bench/ticker/fixtures.h"
#include "platform/suiteio/files.h"
#include "rules/rtt.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace rulesbench {
namespace {

const std::string& RuleFile() {
    static const std::string path = [] {
        std::string text;
        // 98 bytes of code a line of 100 characters: 600 lines.
        for (int i = 0; text.size() < 60000; ++i)
            text += "rule" + std::to_string(i) + "_of_the_set if [Close] > " + std::to_string(i % 97) +
                    ".  ! a comment that explains at some length what the rule is for\r\n";
        std::string bytes = "QUAM";
        for (uint32_t v : {0u, static_cast<uint32_t>(text.size())})
            for (int k = 0; k < 4; ++k) bytes += static_cast<char>(v >> (8 * k));
        const std::string file = tickerbench::SuiteHome() + "bench.rwk";
        std::ofstream(file, std::ios::binary) << bytes << text;
        return file;
    }();
    return path;
}

void BM_CompileRuleFile(benchmark::State& state) {
    TheFixture();
    std::string path = RuleFile();
    for (auto _ : state)
        if (!RTTCompileRTTFile(nullptr, path.data())) state.SkipWithError("the rule file did not compile");
}

void BM_SymbolTableOnly(benchmark::State& state) {
    TheFixture();
    std::string empty;
    for (auto _ : state) RTTCompile(nullptr, empty.data());
}

void BM_ReadAndOnePass(benchmark::State& state) {
    std::string path = RuleFile();
    std::string buffer(64 * 1024, '\0');
    for (auto _ : state) {
        const int h = TOV_Open(path.c_str(), TOV_MODE_READ);
        const int n = TOV_Read(h, buffer.data(), static_cast<int>(buffer.size()));
        TOV_Close(h);
        unsigned lines = 0, sum = 0;
        for (int i = 0; i < n; ++i) {
            sum = sum * 31 + static_cast<unsigned char>(buffer[i]);
            lines += buffer[i] == '\n';
        }
        benchmark::DoNotOptimize(sum + lines);
    }
}

BENCHMARK(BM_ReadAndOnePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SymbolTableOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileRuleFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rulesbench
