// Writing the data CD.
#include "tools/mkdemo/cd.h"

#include "market/attach.h"
#include "market/calendar.h"
#include "market/paths.h"
#include "tools/mkdemo/dbwrite.h"
#include "tools/mkdemo/universe.h"
#include "tools/mkdemo/walk.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// XORed into the seed for the CD's own plan. Being nonzero it changes any seed: 1 becomes
// 0x5CD5CD5CD5CC.
constexpr uint64_t kCdSeedMix = 0x5CD5CD5CD5CDull;
// The exchanges the CD's own stocks are listed on, in turn.
const char* const kCdMarkets[] = {"NY", "AM", "OC", "TO", "LN", "PC"};

bool UpperCaseNames(const std::string& directory) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec)) {
        std::string upper = entry.path().filename().string();
        // The cast to unsigned char is required, as toupper is undefined for negative char values.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fs::rename(entry.path(), entry.path().parent_path() / upper, ec);
        if (ec) return false;
    }
    // If the folder could not be opened the loop does not run and ec carries the failure here; an
    // empty folder succeeds.
    return !ec;
}

// The stocks of one plan that are written: every tenth of the demo's, or all
// but every tenth of the CD's own; wanted says which.
bool WriteStocks(uint64_t seed, const Universe& u, const DemoDays& days, bool own, std::set<std::string>& written,
                 std::string& error) {
    const Factors factors = MakeFactors(seed, u, days);
    for (size_t k = 0; k < u.stocks.size(); ++k) {
        // With own false, k = 10 gives true == false and is written, while k = 11 is skipped; with
        // own true it is the other way round.
        if ((k % 10 == 0) == own) continue;
        // A copy, because the plan is const and the market code may be replaced below.
        StockPlan stock = u.stocks[k];
        // The set is shared by both passes, so a symbol is written once. A stock skipped here
        // loses its warrants too.
        if (!written.insert(stock.info.symbol).second) continue;
        if (own) stock.info.marketCode = kCdMarkets[k % std::size(kCdMarkets)];
        // The same arguments as in the demo build, so with the same seed and plan a shared ticker
        // gets the same history.
        Series series = StockSeries(seed, static_cast<int>(k), stock, u, factors, days);
        for (int w : stock.warrants) {
            const WarrantPlan& warrant = u.warrants[w];
            // The order of the tests matters: the demo pass must not enter a warrant's symbol,
            // since it writes none.
            if (own && written.insert(warrant.info.symbol).second &&
                !WriteTicker(warrant.info, WarrantSeries(seed, w, warrant, series), days)) {
                error = "cannot write the CD's warrant " + warrant.info.symbol;
                return false;
            }
        }
        ApplySplit(series, stock);
        if (!WriteTicker(stock.info, series, days)) {
            error = "cannot write the CD's stock " + stock.info.symbol;
            return false;
        }
    }
    if (!own) return true;
    for (size_t k = 0; k < u.funds.size(); ++k)
        if (written.insert(u.funds[k].info.symbol).second &&
            !WriteTicker(u.funds[k].info, FundSeries(seed, static_cast<int>(k), u.funds[k], factors, days), days)) {
            error = "cannot write the CD's fund " + u.funds[k].info.symbol;
            return false;
        }
    return true;
}

}  // namespace

bool WriteDemoCd(const DemoOptions& options, const DemoDays& days, std::string& error) {
    std::error_code ec;
    // Made absolute before the chdir below, which would otherwise change what a relative folder
    // means.
    std::string cd = fs::absolute(options.cd, ec).lexically_normal().string();
    if (cd.empty() || cd.back() != '/') cd += '/';
    fs::create_directories(cd, ec);
    // Existing files are refused, as UpperCaseNames later renames everything in the folder.
    if (!fs::is_directory(cd) || !fs::is_empty(cd)) {
        error = "the CD folder " + cd + " must be an empty folder";
        return false;
    }
    std::string scratch = (fs::temp_directory_path(ec) / "mkdemo-cdXXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        error = "cannot make a scratch suite home";
        return false;
    }
    setenv("TOV_HOME", (scratch + "/").c_str(), 1);
    bool ok = chdir(scratch.c_str()) == 0;
    if (ok) {
        AttachMarketLibrary();
        ResetHolidayCache();
        // The path must be set first: CreateMasterList puts the table in the first local equity
        // directory, which is now the CD folder.
        ok = SetEquityPaths(cd.c_str()) && CreateMasterList();
        if (!ok) error = "cannot make the CD's master list";
    }
    std::set<std::string> written;
    if (ok) {
        const Universe demo = PlanUniverse(options, days);
        DemoOptions other = options;
        other.seed = options.seed ^ kCdSeedMix;
        const Universe own = PlanUniverse(other, days);
        // The demo's stocks go first, so on a clash of symbols the demo's ticker stays and the
        // other plan's is dropped.
        ok = WriteStocks(options.seed, demo, days, false, written, error) &&
             WriteStocks(other.seed, own, days, true, written, error);
    }
    fs::remove_all(scratch, ec);
    // Renaming waits until every ticker is written, because the library opens the files by its own
    // names.
    if (ok && !UpperCaseNames(cd)) {
        error = "cannot name the CD's files in upper case";
        ok = false;
    }
    if (ok && !options.quiet) std::printf("mkdemo: a data CD of %zu tickers in %s\n", written.size(), cd.c_str());
    return ok;
}
