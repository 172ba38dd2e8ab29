// fuzz_seeds DEMO OUT: writes the fuzz targets' first inputs into OUT/<target>/
// from the demo database in the suite home DEMO (made by mkdemo): its data
// files as they are, its markets with their breadth, its lists as dumps of
// their keys and as whole files, a portfolio of its stocks, and a few request
// lines, command lines, datagrams and texts made here.
#include "market/marketfile.h"
#include "market/names.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"
#include "platform/profile/suitesettings.h"
#include "platform/suiteio/internal/wire.h"
#include "rules/rtt.h"
#include "tests/fuzz/support/fuzzhome.h"
#include "tests/fuzz/support/listdump.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set once by main before any seed is written, and ends with '/' so that a target's name can
// follow directly.
std::string out;

// Makes the target's folder when needed. A second seed with the same target and name replaces the
// first.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(out + target);
    lltest::WriteFuzzFile(out + target + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A folder that cannot be opened gives an empty list, not an exception. The extension includes its
// dot and must match in case; the order is whatever the directory yields.
std::vector<fs::path> FilesIn(const fs::path& folder, const char* extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

void DataFiles(const fs::path& folder, const char* extension, const std::string& target) {
    for (const fs::path& file : FilesIn(folder, extension)) Seed(target, file.filename(), lltest::ReadFuzzFile(file));
}

// Each market's header block followed by the breadth file it names.
void Markets(const fs::path& folder) {
    for (const fs::path& file : FilesIn(folder, ".mkt")) {
        const std::string header = lltest::ReadFuzzFile(file);
        // The block is decoded at its full size, so a file of any other length is passed over.
        if (header.size() != ll::kMarketBlockSize) continue;
        const ll::MarketHeader fields = ll::DecodeMarketHeader(reinterpret_cast<const uint8_t*>(header.data()));
        const char* stem = fields.download ? fields.downloadedName : fields.computedName;
        // The name comes from the file's contents and is about to become part of a path, so it is
        // checked first. If the .dat file is missing, the seed is the header alone.
        if (IsSafeFileStem(stem))
            Seed("marketfile_fuzz", file.stem(), header + lltest::ReadFuzzFile(folder / (std::string(stem) + ".dat")));
    }
}

void Lists(const fs::path& home) {
    for (const fs::path& file : FilesIn(home, ".lis")) {
        // The two forms get different names, X.lis and X.keys, so both are kept.
        Seed("userlist_fuzz", file.filename(), lltest::ReadFuzzFile(file));
        const std::string dump = lltest::EncodeListDump(lltest::DumpListFile(file.filename().c_str(), home.c_str()));
        Seed("userlist_fuzz", file.stem().string() + ".keys", dump);
    }
}

// A portfolio file: the magic, an empty account header, then one position
// record per stock (open, long or short, share count at byte 30).
std::string Portfolio(const std::vector<fs::path>& stocks, bool withShorts) {
    // The 2 bytes of the magic and 86 of the header, 88 in all; everything not set below stays
    // zero.
    std::string bytes(2 + 86, '\0');
    ll::StoreU16(bytes.data(), 0x5005);
    int n = 0;
    for (const fs::path& stock : stocks) {
        // Stops at six positions, so the file is at most 88 + 6 * 634 = 3892 bytes.
        if (n == 6) break;
        std::string record(634, '\0');
        record[4] = 'O';
        // n still counts from zero here, so with shorts the second, fourth and sixth records are
        // short; the fourth also gets 'G' at byte 7.
        record[5] = withShorts && n % 2 ? 'S' : 'L';
        record[7] = withShorts && n == 3 ? 'G' : 'S';
        ll::PutField(record.data() + 9, 8, stock.stem().string());
        // Moves n on for the next record as well: the share counts run 100, 200, up to 600.
        ll::StoreF32(record.data() + 30, 100.0f * static_cast<float>(++n));
        bytes += record;
    }
    return bytes;
}

void Datagrams() {
    const char* texts[] = {"IBM;MSFT;", nullptr, "SECTORS", ""};
    for (int kind = 0; kind <= 5; ++kind) {
        unsigned char datagram[ll::suiteio::kWireMaxSize];
        // With four texts for six kinds, kinds 4 and 5 take the list and the null text again, as
        // kinds 0 and 1 did.
        const std::size_t size = ll::suiteio::encodeMessage(kind, texts[kind % 4], datagram);
        Seed("broadcast_fuzz", "kind" + std::to_string(kind), std::string(reinterpret_cast<char*>(datagram), size));
    }
}

// Rule texts, and the same as rule files, plain and scrambled with the
// home's key (set up where it is missing).
void Rules() {
    // Has to come before the loop, where RTTDecode needs the key.
    SetUpScrambleKey();
    // Besides plain rules, the second text uses r, a and b before defining them, and the fourth
    // has a rule and a function that refer to themselves.
    const char* texts[] = {
        "r if [Close] > 10 and [High] > [Low] or not [Open] < 2.\r\n",
        "u is IFF(r, a, b). a is [Close] * 2. b is [Open] - 1. r if [Close] > [ST MA].\n",
        "DEFINE c -3. x is CountOf([Close] > c, 5) THEN [High]. t if TickerRule(\"IBM\", s). s if x > 1.\n",
        "r if r. u is 1 + u. v is y. y if [EPS] > 1 ! comment\n",
        "c is [Close]. h is HiVal([Close], 20, 1) + Slope([Close], 5) + ExpAvg(c, 3) + SimpleAvg(c, 0).\n"
        "d is ScanAny(up, 10) THEN SetDate(2). up if [Close] > Val([Close], 1) and CountOf(up, 3) > 1.\n"
        "o is TickerUDF(Symbol(), c) + OffsetToDate(1, 15, 1999) + Month() + FundRank() + LowResult(c, 4).\n",
    };
    int n = 0;
    for (const char* text : texts) {
        ++n;
        Seed("rules_text_fuzz", "text" + std::to_string(n), text);
        for (uint32_t scrambled : {0u, 1u}) {
            // A header of 12 bytes: four letters, the scrambled flag at 4 and the text's length at
            // 8. The text follows with no end mark.
            std::string file = "QUAM" + std::string(8, '\0');
            ll::StoreU32(file.data() + 4, scrambled);
            ll::StoreU32(file.data() + 8, static_cast<uint32_t>(std::strlen(text)));
            std::string body = text;
            // The decoding routine, run on plain text, gives the scrambled form. It works in
            // place, so it gets a copy and the text stays as it was.
            if (scrambled) RTTDecode(body.data());
            Seed("rules_file_fuzz", "file" + std::to_string(n) + (scrambled ? "s" : "p"), file + body);
        }
    }
}

// Definitions files of both versions: rule files the fuzz home holds and one it does not.
void CustomDefinitions() {
    for (int version : {1, 2}) {
        // The record size depends on the version, so the files are 4 + 3 * 424 = 1276 and 4 + 3 *
        // 428 = 1288 bytes.
        const size_t size = version == 1 ? 424 : 428;
        std::string bytes(4, '\0');
        ll::StoreI32(bytes.data(), version);
        for (const char* rule : {"a.rwk", "missing.rwk", "b.rwk"}) {
            std::string record(size, '\0');
            ll::StoreI32(record.data() + 4, 6);
            // The name is copied without its end mark; the zeros already in the record end it.
            std::memcpy(record.data() + 16, rule, std::strlen(rule));
            std::memcpy(record.data() + 271, rule, 1);
            std::memcpy(record.data() + 288, "a", 1);
            std::memcpy(record.data() + 352, "b", 1);
            bytes += record;
        }
        Seed("indicators_custind_fuzz", "version" + std::to_string(version), bytes);
    }
}

// An annotation file of each registered type, version 0 and 1 lines among them.
void Annotations() {
    const std::string magic = "\x01\x41";
    // These strings hold zero bytes, so each is built with its length; without it this one would
    // end before its first byte.
    const std::string base("\x00\x00\x05\x00\x00\x00\x20\x41\x00\x00\x80\x3f\x01\x00", 14);
    // A version 1 line is two bytes longer than a version 0 one: 2 + 14 + 8 = 24 against 22.
    const std::string line1 = std::string("\x01\x01", 2) + base + std::string("\x09\x00\x00\x00\x30\x41\x01\x00", 8);
    const std::string line0 = std::string("\x01\x00", 2) + base + std::string("\x09\x00\x00\x00\x30\x41", 6);
    // The text is filled out to 64 bytes with zeros, 4 + 60 here and 8 + 56 for the news record.
    const std::string text = std::string("\x02\x00", 2) + base + "note" + std::string(60, '\0');
    const std::string news = std::string("\x04\x00", 2) + base + "headline" + std::string(56, '\0');
    const std::string bitmap = std::string("\x03\x00", 2) + base + std::string("\x02\x00\x04\x00\x06\x00", 6);
    // The magic stands once at the front, and the records follow with nothing between them.
    Seed("indicators_annotations_fuzz", "all", magic + line1 + line0 + text + news + bitmap);
    Seed("indicators_annotations_fuzz", "line", magic + line1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds DEMO-HOME OUT\n");
        return 2;
    }
    const fs::path demo = argv[1];
    out = std::string(argv[2]) + "/";
    DataFiles(demo / "data/equity", ".dta", "ticker_fuzz");
    DataFiles(demo / "data/group", ".idd", "group_fuzz");
    Markets(demo / "data/market");
    Lists(demo);
    // If the demo has no such file the seed is still written, but empty.
    Seed("holiday_fuzz", "holiday.idx", lltest::ReadFuzzFile(demo / "holiday.idx"));
    const std::vector<fs::path> stocks = FilesIn(demo / "data/equity", ".dta");
    Seed("portfolio_fuzz", "long", Portfolio(stocks, false));
    Seed("portfolio_fuzz", "mixed", Portfolio(stocks, true));
    for (const fs::path& file : FilesIn(demo / "data/profit", ".pft")) {
        Seed("portfolio_fuzz", file.filename(), lltest::ReadFuzzFile(file));
        Seed("pft_fuzz", file.filename(), lltest::ReadFuzzFile(file));
    }
    Seed("acclist_fuzz", "acclist.acl", lltest::ReadFuzzFile(demo / "data/profit/acclist.acl"));
    Seed("tambur_file_fuzz", "tov32.ini", lltest::ReadFuzzFile(demo / "tov32.ini"));
    // One line of 300 characters, then both kinds of line end, an empty line and a last line with
    // no end.
    Seed("tambur_file_fuzz", "long", std::string(300, 'x') + "\r\nshort\n\ntail");
    using namespace std::string_literals;
    int n = 0;
    // The s suffix keeps the zero byte inside the last line, which a plain literal would end at.
    for (const std::string& line : {"/p report.txt Weekly Report"s, "/e /p"s, "/"s, "  notes.txt"s, "/p\0/e"s})
        Seed("tambur_cmdline_fuzz", "line" + std::to_string(++n), line);
    Datagrams();
    Rules();
    CustomDefinitions();
    Annotations();
    // The first byte sets the size of the pieces, value % 16 + 1, so 3 sends 4 bytes at a time and
    // 0 sends one. The third line is too long for the limit and the fourth has no line feed. The
    // literals are split because the letters after \x00 and \x01 would be read as more hex digits.
    // n runs on from the command lines, so these are request6 to request9.
    for (const std::string& request : {"\x03windows\n"s,
                                       "\x00"
                                       "activate\n"s,
                                       "\x07" + std::string(70, 'x') + "\n",
                                       "\x01"
                                       "close"s})
        Seed("controlline_fuzz", "request" + std::to_string(++n), request);
    return 0;
}
