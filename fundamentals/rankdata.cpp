// Ranking the collected sets: each ticker's values against its set's
// extremes, written back as ranks, and the weighted score of each ticker
// appended to "TOVRATE.XXX" for the overall rating.
#include "fundamentals/computerank.h"

#include "fundamentals/displayedfields.h"
#include "fundamentals/internal/scratch.h"
#include "fundamentals/internal/texts.h"
#include "market/calendar.h"
#include "platform/base/fixedtext.h"

#include <cfloat>
#include <cmath>

using namespace ll::fund;

// Second pass of the rating: PerformRanks rereads the collected tickers and, at each set mark,
// loads that set's extremes into the criteria. RankData then turns each value into a rank, stores
// it, and for weighted runs adds up a score. Scores go to the rating file as a set with its own
// mark and min/max pair, so that file must be open before a weighted PerformRanks.
int ComputeRank::OpenScratchRatingFiles() {
    return WorkFile_(CreateScratchPair(scratchDir_, {rateFile, kRateFile, rateMinMaxFile, kRateMinMaxFile}));
}

void ComputeRank::CloseAndDeleteScratchRatingFiles() {
    DeleteScratchPair(scratchDir_, {rateFile, kRateFile, rateMinMaxFile, kRateMinMaxFile});
}

// The lowest value ranks 999 and the highest 0, and order 'D' reverses this. With max 50, min 10
// and value 20 the rank is 999 - 999 * 10 / 40 = 749.25, cut to 749; with 'D' it is 249.75, cut to
// 249. Equal extremes avoid the division and give 0, or 999 with 'D'.
int ComputeRank::CreateNormalizedValue(double max, double min, char order, double value) {
    double rank = max != min ? 999 - 999 * (value - min) / (max - min) : 0;
    if (order == 'D') rank = 999 - rank;
    return static_cast<int>(std::trunc(rank));
}

// Stores a rating record with value and rank -1 and no date, which marks the ticker as unrated.
void ComputeRank::EliminateFundamentalRating(const char* ticker) {
    FundDesc none{};
    ll::CopyText(none.tick, ticker);
    none.service = Service_();
    none.fieldnum = kRatingField;
    none.bdte = kNoDate;
    none.value = -1.0;
    none.rank = -1;
    fundData->AddFundamentals(&none);
}

void ComputeRank::PerformRanks(char universe) {
    SetLine1("Ranking Fundamental Data");
    if (!WorkFile_(Rewind(rankFile) && Rewind(rankMinMaxFile))) return;
    if (weighted) {
        ScratchTicker mark{};
        mark.ticker[0] = kSetMark;
        if (!WorkFile_(WriteTicker(rateFile, mark, true))) return;
    }
    // Reversed limits, so the first score replaces both; they are written still reversed if no
    // ticker gets a score.
    scoreMin = 1e10;
    scoreMax = -1e10;
    ScratchTicker entry{};
    while (ok && ReadTicker(rankFile, entry, false)) {
        if (entry.ticker[0] == kSetMark) {
            // The extremes file holds one block per mark in the same order, so reading a block at
            // each mark keeps the two files in step.
            if (!GetMaxMinRanksForRanking()) break;
            continue;
        }
        if (RankCanceled(0)) return;
        SetLine2(entry.ticker);
        RankData(entry.ticker, entry.userCode, universe);
    }
    if (weighted && ok) WorkFile_(WritePair(rateMinMaxFile, scoreMin, scoreMax));
}

void ComputeRank::RankData(const char* ticker, char* userCode, char universe) {
    double score = 0;
    short earliest = kNoDate;
    bool missing = false, found = false;
    float close = 0;
    for (CritereaList* c = criteria; c && ok; c = c->next) {
        if (c->criteria.source != universe) continue;
        FundDesc record{};
        ll::CopyText(record.tick, ticker);
        record.service = Service_();
        record.fieldnum = c->criteria.fieldnum;
        if (!fundData->FindFundamentals(&record)) {
            missing = true;
            continue;
        }
        found = true;
        // The price adjustment and range check below alter record.value for ranking only. The
        // stored figure is put back before saving, or the next run would adjust an already
        // adjusted value.
        const double stored = record.value;
        GetPriceAdjustedField(&close, ticker, &record, settingsFile.c_str(), logNoData, fieldsType, numeratorSet,
                              denominatorSet, multiplySet, factorSet, factors);
        CheckRangeValue(&record.value, &c->criteria);
        const bool available = record.value != FLT_MAX;
        const int rank = available ? CreateNormalizedValue(c->max, c->min, c->criteria.order, record.value) : -1;
        const short date = record.bdte;
        record.value = stored;
        record.rank = static_cast<int16_t>(rank);
        fundData->AddFundamentals(&record);
        if (available) {
            // With overwrite off, a ticker that already has a code keeps it, but one without still
            // receives a code.
            if (CodesFromField_(record.fieldnum) && (overwrite || !*userCode))
                CreateAndSetUrcCode(ticker, urcCode, rank);
            if (weighted) {
                score += rank * c->normalizedWeight;
                if (date != kNoDate && (earliest == kNoDate || date < earliest)) earliest = date;
            }
        } else {
            missing = true;
            if (CodesFromField_(record.fieldnum) && *userCode && overwrite) {
                CreateAndSetUrcCode(ticker, urcCode, -1);
                *userCode = 0;
            }
        }
    }
    if (cancelled) return;
    if (!found || !weighted) {
        EliminateFundamentalRating(ticker);
        if (setUrc && fromRating && *userCode && overwrite) {
            CreateAndSetUrcCode(ticker, urcCode, -1);
            *userCode = 0;
        }
        return;
    }
    if (missing && logNA) LogMessage<Gorlan>(kTextMissingValue, ticker);
    // With ignoreNA the score stands without the missing fields' share: weights 0.6 and 0.4 with
    // only the first ranked, at 500, give 300.
    if (missing && !ignoreNA) {
        EliminateFundamentalRating(ticker);
        return;
    }
    if (score < scoreMin) scoreMin = score;
    if (score > scoreMax) scoreMax = score;
    ScratchTicker rated{};
    ll::CopyText(rated.ticker, ticker);
    ll::CopyText(rated.userCode, userCode);
    rated.score = score;
    rated.earliest = earliest;
    WorkFile_(WriteTicker(rateFile, rated, true));
}
