// The rating's scratch files and their records: a file is made afresh in the
// first equity directory and deleted when closed; records are written and
// read whole, field by field.
#pragma once

#include <cstdint>
#include <string>

namespace ll::fund {

inline constexpr char kRankFile[] = "TOVRANK.XXX";
inline constexpr char kRankMinMaxFile[] = "TOVRKMN.XXX";
inline constexpr char kRateFile[] = "TOVRATE.XXX";
inline constexpr char kRateMinMaxFile[] = "TOVRTMN.XXX";
inline constexpr char kSetMark = '.';  // first byte of a record that starts a set

// Deletes an existing file of the name in the directory and creates it anew:
// the handle, or -1.
int CreateScratch(const char* directory, const char* name);
// Closes the handle (when open) and deletes the file; the handle becomes -1.
void DeleteScratch(int& handle, const char* directory, const char* name);

// A ticker file and its min/max file, made and deleted together.
struct ScratchPair {
    int& tickers;
    const char* tickerName;
    int& extremes;
    const char* extremesName;
};
bool CreateScratchPair(const char* directory, const ScratchPair& pair);
void DeleteScratchPair(const char* directory, const ScratchPair& pair);

// A ticker to rank or a rated ticker; a set mark when ticker[0] is '.'.
struct ScratchTicker {
    char ticker[9];
    char userCode[7];
    double score;      // rated tickers only
    int16_t earliest;  // rated tickers only
};
inline constexpr int kRankRecord = 16;
inline constexpr int kRateRecord = 26;

bool WriteTicker(int handle, const ScratchTicker& record, bool rated);
bool ReadTicker(int handle, ScratchTicker& record, bool rated);  // false at the end
bool WritePair(int handle, double first, double second);
bool ReadPair(int handle, double& first, double& second);
bool Rewind(int handle);

}  // namespace ll::fund
