// 1,000,000 daily-price records as each data service sends them (Dial/Data
// lines in blocks of ten with their checksum lines; Interactive Data history
// packets, 200 a request), replayed through KINDOR32 into a host that counts
// the records, beside a plain loop that splits the same bytes into lines or
// packets and sums their digits, and the raw rate of a pseudo-terminal
// carrying the same bytes. The drivers should at least keep up with the
// terminal and stay within 5x of the loop.
#include "bench/comms/benchhome.h"
#include "comms/records.h"
#include "tools/commpeer/idcframe.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRecords = 1000000, kDaysPerRequest = 200;

long records = 0;
int requestsGiven = 0;

// Counts the records; gives the IDC driver its history requests; shows the
// connection texts itself, so no dialog opens.
int CountingHost(int message, void* data) {
    if (message == HM_DATA) return ++records, 1;
    if (message == HM_DIALOG_TEXT) return 1;
    if (message == HM_NEXT_PRICE_REQUEST && requestsGiven < kRecords / kDaysPerRequest) {
        auto& r = *static_cast<RequestRecord*>(data);
        r.clear();
        r.setSymbol("S" + std::to_string(requestsGiven++));
        r.setKind('S');
        r.setFlags(4);
        r.setStart("01/01/90");
        r.setEnd("01/01/98");
        return 1;
    }
    return 0;
}

std::vector<char> DialDataBytes() {
    std::string s = "INP\rINP\rINP\rINP\rPRI\r";
    int64_t sum = 0;
    for (int i = 0; i < kRecords; ++i) {
        char line[80];
        const int v = 10000 + i % 5000;
        std::snprintf(line, sizeof line, "???DS%-7d2990115%07d%07d%07d%07d%06d000000\r", i % 5000, v, v + 50, v - 50,
                      v + 10, 1230);
        s += line;
        sum += 4 * int64_t{v} + 10 + 1230;
        if (i % 10 == 9) {
            std::snprintf(line, sizeof line, "&&&%07lld000000\r", static_cast<long long>(sum / 100));
            s += line;
            sum = 0;
        }
    }
    s += "END\r";
    return {s.begin(), s.end()};
}

std::vector<char> IdcBytes() {
    std::string s = IdcPacket(1, 0, "Q") + ">\x11" + IdcPacket(1, 0, "$") + IdcPacket(2, 0, "Q") + ">\x11";
    for (int request = 0; request < kRecords / kDaysPerRequest; ++request) {
        const int sequence = (2 + request) % 99 + 1;
        for (int day = 0; day < kDaysPerRequest; ++day) {
            char text[96];
            const int v = 100 + day;
            std::snprintf(text, sizeof text, "0,9801%02d,%d.5,0,%d.25,0,%d,0,1230,0,%d.75,", 1 + day % 28, v + 1, v - 1,
                          v, v);
            s += IdcPacket(day + 1, sequence, "H" + IdcPack(text));
        }
        s += IdcPacket(kDaysPerRequest + 1, sequence, "Q") + ">\x11";
    }
    s += IdcPacket(1, (2 + kRecords / kDaysPerRequest) % 99 + 1, "X");
    return {s.begin(), s.end()};
}

const std::vector<char>& Bytes(int service) {
    static const std::vector<char> dialData = DialDataBytes(), idc = IdcBytes();
    return service == 0 ? dialData : idc;
}

void DriverReplay(benchmark::State& state) {
    const int service = static_cast<int>(state.range(0));
    CommBenchHome home;
    home.write("served.bin", std::string(Bytes(service).begin(), Bytes(service).end()));
    for (auto _ : state) {
        records = 0;
        requestsGiven = 0;
        home.replay(service == 0 ? "VARD32" : "LUMB32", home.path() + "served.bin", CountingHost);
        if (records != kRecords) return state.SkipWithError(("records: " + std::to_string(records)).c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Bytes(service).size()));
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Lines (up to a carriage return) or packets (STX to the byte after ETX,
// DLE escaping), their digits summed.
void PlainSplit(benchmark::State& state) {
    const std::vector<char>& bytes = Bytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        long units = 0, sum = 0;
        bool inPacket = false, escaped = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (state.range(0) == 0) {
                if (c == '\r')
                    ++units;
                else if (c >= '0' && c <= '9')
                    sum += c - '0';
                continue;
            }
            if (!inPacket)
                inPacket = c == 2;
            else if (escaped)
                escaped = false, sum += static_cast<uint8_t>(c) >> 4;
            else if (c == 16)
                escaped = true;
            else if (c == 3)
                inPacket = false, ++units, ++i;
            else
                sum += static_cast<uint8_t>(c) >> 4;
        }
        benchmark::DoNotOptimize(units);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void PlainPty(benchmark::State& state) {
    FilledTerminal terminal(Bytes(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(terminal.readAll());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Bytes(static_cast<int>(state.range(0))).size()));
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// 0 Dial/Data, 1 Interactive Data.
BENCHMARK(DriverReplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainPty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
