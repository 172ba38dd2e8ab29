// The overall rating: each rated ticker's score normalised within its
// universe's extremes, stored as field 998, and the best tickers (in the
// order of the temporary list "TOVXXX") written to the ".FRT" report and the
// strategy's report list. Names from the settings reach a path only when they
// name a file of the folder.
#include "fundamentals/computerank.h"

#include "fundamentals/displayedfields.h"
#include "fundamentals/internal/scratch.h"
#include "fundamentals/internal/texts.h"
#include "market/calendar.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

using namespace ll::fund;

namespace {

// Turns the score file of a ranking run into ratings and, on request, into a report and a report
// list. The first pass reads the scores set by set beside one low and high pair per set, stores
// each rating and collects the tickers in a temporary list. The second pass walks that list up to
// the ticker limit and writes both outputs. The flags ok and cancelled steer every stage, and the
// outputs are removed at the end if either has gone wrong.
constexpr char kTempList[] = "TOVXXX";

// The guard lives until the return, so it covers the delete: a file that isn't there is an
// ordinary case, as before a first run.
void DeleteFile(const std::string& path) {
    QuietErrors quiet;
    TOV_Delete(path.c_str());
}

// The report: a header (1, today as a business day), then 12 bytes a ticker.
bool WriteReportHeader(int handle) {
    char bytes[4];
    ll::StoreI16(bytes, 1);
    ll::StoreI16(bytes + 2, GetDosDate());
    return TOV_Write(handle, bytes, sizeof bytes) == sizeof bytes;
}
// Bytes 0 to 8 take the ticker, cut to 8 characters, bytes 9 and 10 the rating, and byte 11 stays
// 0 from the initialiser. A short write counts as failure.
bool WriteReportRecord(int handle, const char* ticker, int rating) {
    char bytes[12] = {};
    ll::PutField(bytes, 9, ll::GetField(ticker, 8));
    ll::StoreI16(bytes + 9, static_cast<int16_t>(rating));
    return TOV_Write(handle, bytes, sizeof bytes) == sizeof bytes;
}

// Owns both lists, so that one assignment of an empty Lists releases them before their files are
// deleted.
struct Lists {
    std::unique_ptr<UserList> temp, report;
};

}  // namespace

void ComputeRank::ComputeFundamentalRating() {
    char name[9], description[61];
    LoadStrategyNameAndDesc(name, description, settingsFile.c_str());
    // The strategy name becomes the report's and the report list's file names.
    const bool safeName = IsSafeFileStem(name);
    const std::string reportPath = std::string("./") + name + ".FRT";
    const std::string reportList = std::string(GetProjectPath()) + name + ".lis";
    const std::string tempList = std::string(scratchDir_) + kTempList + ".lis";
    // An old report goes even when no new one is wanted, while the old report list goes only when
    // it will be rebuilt.
    if (safeName) DeleteFile(reportPath);
    SetTitle("Computing Fundamental Ratings");
    SetLine1("Processing");
    const int createList = GetPrivateProfileInt("Preferences", "CreateReportList", 1, settingsFile.c_str());
    const int createReport = GetPrivateProfileInt("Preferences", "CreateReport", 1, settingsFile.c_str());
    const int limit = GetPrivateProfileInt("Preferences", "ListTickerLimit", 50, settingsFile.c_str());
    DeleteFile(tempList);
    if (createList && safeName) DeleteFile(reportList);
    Lists lists;
    {
        QuietErrors quiet;
        lists.temp.reset(new (std::nothrow) UserList(kTempList, NDX_CREATE, scratchDir_));
    }
    // The code below uses lists.temp after testing ok alone, so it depends on Fail_ clearing ok
    // here.
    if (!lists.temp || lists.temp->status) {
        lists.temp.reset();
        Fail_(kTextReportList, kTextReportList, kTempList, "TOVXXX.lis");
    }

    int count = 0;
    ScratchTicker entry{};
    // The score file has to open with a set mark; otherwise nothing is rated and count stays 0,
    // which also skips the report.
    if (ok && Rewind(rateFile) && Rewind(rateMinMaxFile) && ReadTicker(rateFile, entry, true) &&
        entry.ticker[0] == kSetMark) {
        bool more = true;
        while (more && ok && !RankCanceled(0)) {
            double low = 0, high = 0;
            if (!ReadPair(rateMinMaxFile, low, high)) break;
            // Stops at the next set's mark, with more still true, or at the end of the file, with
            // more false. The mark is consumed here, so the outer loop goes straight on to the
            // next pair; the two files must therefore hold their sets in the same order.
            while ((more = ReadTicker(rateFile, entry, true)) && entry.ticker[0] != kSetMark) {
                if (RankCanceled(0)) break;
                SetLine2(entry.ticker);
                const int rating = CreateNormalizedValue(high, low, 'D', entry.score);
                NODEKEEPER node{};
                // A ticker found in several sets is listed and counted once, with its first
                // rating, but the record below is added for each occurrence.
                if (!lists.temp->FindSymbol(entry.ticker, node)) {
                    // The order is the rating's complement, so better ratings get smaller orders:
                    // 95 is stored as 904, and the second pass gets 999 - 904 = 95 back.
                    lists.temp->SetParentChild(kTempList, entry.ticker, 1, static_cast<int16_t>(999 - rating));
                    ++count;
                }
                FundDesc record{};
                ll::CopyText(record.tick, entry.ticker);
                record.service = Service_();
                record.fieldnum = kRatingField;
                record.bdte = entry.earliest;
                record.value = rating;
                record.rank = 0;
                fundData->AddFundamentals(&record);
                // A user code already present is kept unless overwrite is set.
                if (setUrc && fromRating && (overwrite || !entry.userCode[0]))
                    CreateAndSetUrcCode(entry.ticker, urcCode, rating);
            }
        }
    }

    int report = -1;
    if (count > 0 && ok && !cancelled && (createReport || createList)) {
        if (createReport) {
            QuietErrors quiet;
            report = safeName ? TOV_Open(reportPath.c_str(), TOV_MODE_CREATE_RW) : -1;
            // A handle of 0 counts as a failure too; -1 then marks "no report" for the tests
            // below.
            if (report <= 0) {
                report = -1;
                Fail_(kTextReport, kTextReport, reportPath.c_str(), reportPath.c_str() + 2);
            }
        }
        if (createList && ok) {
            QuietErrors quiet;
            if (safeName) lists.report.reset(new (std::nothrow) UserList(name, NDX_CREATE, GetProjectPath()));
            if (!lists.report || lists.report->status) {
                lists.report.reset();
                Fail_(kTextReportList, kTextReportList, name, (std::string(name) + ".lis").c_str());
            }
        }
        int listed = 0;
        NODEKEEPER node{};
        // When ok is false, child starts at 0 and the lists, which may be null, aren't touched.
        for (int child = ok && lists.temp->FirstChild(kTempList, node); child && listed < limit;
             child = lists.temp->NextChild(node)) {
            if (RankCanceled(0)) break;
            SetLine2(node.symbol);
            const int rating = 999 - node.order;
            // The header goes out just before the first ticker, so listed must still be 0 at that
            // point and may only be raised after the record is written.
            if (report >= 0 &&
                ((listed == 0 && !WriteReportHeader(report)) || !WriteReportRecord(report, node.symbol, rating))) {
                Fail_(kTextReport, kTextReport, reportPath.c_str(), reportPath.c_str() + 2);
                break;
            }
            if (lists.report) lists.report->SetParentChild(name, node.symbol, 1, static_cast<int16_t>(999 - rating));
            ++listed;
        }
    }

    if (report >= 0) TOV_Close(report);
    // The lists are released before the deletes below, so no list object still holds a file that
    // is about to go.
    lists = Lists{};
    DeleteFile(tempList);
    if ((cancelled || !ok) && safeName) {
        if (createList) DeleteFile(reportList);
        DeleteFile(reportPath);
    }
    // Sent after a cancelled or failed run as well, since the list's old file was deleted at the
    // start.
    if (createList) PostTOVMessage(ListChanged, name);
    SetTitle("");
}
