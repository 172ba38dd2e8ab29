// The screens of the CD import and the advanced delete: comparison texts,
// the price and volume averages, the rule, and their order for one symbol.
#include "tasks/internal/cdscreen.h"

#include "market/calendar.h"
#include "market/paths.h"
#include "market/tokens.h"
#include "platform/base/asciicase.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"
#include "rules/rtt.h"
#include "tasks/taskstruct.h"

#include <cstring>

// Decides whether one CD symbol passes the screens the options turn on. ScreenSymbol sets the
// order: record-only tests come first, then the price and volume averages and the rule, which need
// prices from an opened ticker. Both averages are judged by ConditionMet, whose unknown or missing
// comparison counts as not met. The description text must be lowered and the rule compiled before
// the first symbol is screened.
int ConditionMet(double value, double limit, const char* comparison) {
    if (!comparison) return 0;
    // A one-character text is the strict comparison; any longer one includes equality, so 5
    // against 5 fails "<" but meets "<=".
    const bool single = comparison[0] && !comparison[1];
    switch (comparison[0]) {
    case '<':
        return single ? value < limit : value <= limit;
    case '=':
        return value == limit;
    case '>':
        return single ? value > limit : value >= limit;
    default:
        return 0;
    }
}

int CheckPriceVolumeLevel(Ticker* ticker, CDImportStruct* options) {
    const int weekly = options->daily ? 0 : 1;
    // The switch is set before the first and last dates are read, so both belong to the chosen
    // mode.
    ticker->SetWeeklyOnly(weekly);
    short first = ticker->GetFirstData(), last = ticker->GetLastData();
    int step = 1;
    if (weekly) {
        while (first <= last && bdaywk(first) != 4) ++first;
        while (last >= first && bdaywk(last) != 4) --last;
        // Both ends now sit on a day where bdaywk gives 4, and steps of five business days keep to
        // that weekday.
        step = 5;
    }
    const bool priceOn = options->priceLimitOn || options->priceRangeOn;
    const int priceDays = options->priceDays, volumeDays = options->volumeDays;
    // A screen that is off starts with its count already full, so it never keeps the loop running.
    // With volume off and volumeDays 30, volumes starts at 30 and only the price count matters.
    int prices = priceOn ? 0 : priceDays, volumes = options->volumeOn ? 0 : volumeDays;
    double priceSum = 0;
    uint64_t volumeSum = 0;
    VPriceArray& records = ticker->GetPriceArray();
    // Each count stops at its own period, so unequal periods average what they name.
    for (int day = last; day >= first && (prices < priceDays || volumes < volumeDays); day -= step) {
        if (isBdayHoliday(static_cast<short>(day))) continue;
        const tagPriceData& record = records[static_cast<short>(day)];
        // Days without a positive close use up no part of either period; the walk goes further
        // back instead.
        if (!(record.close > 0)) continue;
        if (prices < priceDays) {
            priceSum += record.close;
            ++prices;
        }
        if (volumes < volumeDays) {
            volumeSum += static_cast<uint32_t>(record.volume);
            ++volumes;
        }
    }
    int priceResult = 0, volumeResult = 0;
    // A history shorter than the period leaves the result at 0: with priceDays 10 and only 8
    // usable days, the price screen fails.
    if (priceOn && priceDays > 0 && prices >= priceDays) {
        const double average = priceSum / priceDays;
        // The single limit takes precedence when both limit and range are on; the range needs both
        // of its comparisons to hold.
        priceResult = options->priceLimitOn ? ConditionMet(average, options->priceLimit, options->priceOp)
                                            : ConditionMet(average, options->rangeLow, options->rangeLowOp) &&
                                                  ConditionMet(average, options->rangeHigh, options->rangeHighOp);
    }
    if (options->volumeOn && volumeDays > 0 && volumes >= volumeDays)
        volumeResult =
            ConditionMet(static_cast<double>(volumeSum) / volumeDays, options->volumeLimit, options->volumeOp);
    if (priceOn && options->volumeOn)
        return options->priceOrVolume ? (priceResult || volumeResult) : (priceResult && volumeResult);
    if (priceOn) return priceResult;
    return options->volumeOn ? volumeResult : 0;
}

// Sets the weekly switch itself, because CheckPriceVolumeLevel may have left the same ticker in
// the other mode. The rule runs as of the ticker's last data date, and any nonzero result passes.
int CheckRWKRule(Ticker* ticker, CDImportStruct* options) {
    short date = ticker->GetLastData();
    ticker->SetWeeklyOnly(options->ruleDaily ? 0 : 1);
    RTTSetTicker(ticker);
    return RTTRunRule(options->ruleName, &date) != 0;
}

// An empty result means there is no text to look for, and DescriptionHolds answers false to it
// rather than matching every record.
void LowerDescriptionText(const CDImportStruct& options, char (&lower)[36]) {
    lower[0] = '\0';
    if (!options.descriptionFilterOn) return;
    ll::CopyText(lower, ll::AsciiLowerText(options.descriptionText));
}

namespace {

bool DescriptionHolds(const SymDesc& record, const char* lowerText) {
    if (!lowerText[0]) return false;
    // The length is bounded by the field's size, so a description that fills it without a
    // terminating zero is not read past its end.
    const std::string description = ll::AsciiLowerText(
        std::string_view(record.description, strnlen(record.description, sizeof record.description)));
    return description.find(lowerText) != std::string::npos;
}

bool MarketAccepted(const CDImportStruct& options, const SymDesc& record) {
    // Works on a copy, since the token check rewrites its buffer and the options must stay the
    // same for the next symbol.
    char codes[sizeof options.marketCode];
    ll::CopyText(codes, options.marketCode);
    _tovtokcheck(codes, 2);
    const std::string market =
        ll::AsciiLowerText(std::string_view(record.market, strnlen(record.market, sizeof record.market)));
    char token[4];
    while (GetToken(token, codes, 2))
        if (ll::AsciiLowerText(token) == market) return true;
    return false;
}

}  // namespace

// A matching description accepts the symbol at once, without the other screens. When it does not
// match, the symbol can still pass through them, provided screenOn is set.
int ScreenSymbol(CDImportStruct& options, const SymDesc& record, const char* lowerDescription,
                 const std::function<Ticker*()>& openTicker) {
    if (options.takeAll) return 1;
    if (options.descriptionFilterOn && DescriptionHolds(record, lowerDescription)) return 1;
    if (!options.screenOn) return 0;
    if (options.marketCode[0] && !MarketAccepted(options, record)) return 0;
    Ticker* ticker = nullptr;
    // Remembers the attempt, not its success, so a ticker that could not be opened is not asked
    // for again by the rule screen.
    bool asked = false;
    auto open = [&] {
        if (!asked) ticker = openTicker();
        asked = true;
        return ticker;
    };
    if (options.priceLimitOn || options.priceRangeOn || options.volumeOn)
        if (open() && !CheckPriceVolumeLevel(ticker, &options)) return 0;
    if (options.ruleOn && open() && !CheckRWKRule(ticker, &options)) return 0;
    return 1;
}

int CompileScreenRule(HWND window, CDImportStruct& options) {
    if (!options.screenOn || !options.ruleOn) return 1;
    return RTTCompileRTTFile(window, options.ruleFile) != 0;
}

// The path ends in a separator because file names are appended to it directly: "cd" becomes "cd/",
// while "cd\" stays as it is.
void CDSourcePath(const CDImportStruct& options, char (&path)[257]) {
    char override[80] = {};
    GetPrivateProfileString("PATHS", "CDOVERRIDEPATH", "", override, sizeof override, GetProfileName());
    std::string source = override[0] ? override : options.cdPath;
    if (source.empty() || (source.back() != '/' && source.back() != '\\')) source += '/';
    ll::CopyText(path, source.c_str());
}

int WalkSourceList(CTictask& task, MasterList* list) {
    task.masterList = list;
    task.masterIndex = list->OpenIndex("ticker");
    if (task.masterIndex < 0) task.masterIndex = 0;
    return 1;
}
