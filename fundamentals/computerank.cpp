// ComputeRank's life: opening the tables and reading the settings, the
// progress dialog and its cancel test, the run over the universes, and the
// clean-up that leaves no scratch file behind.
#include "fundamentals/computerank.h"

#include "fundamentals/internal/scratch.h"
#include "fundamentals/internal/settings.h"
#include "fundamentals/internal/texts.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/message.h"

#include <cstdio>
#include <new>

using namespace ll::fund;

// The order matters: fieldsType supplies the service letter and scratchDir_ the folder that
// opening the tables needs. On failure ok is 0 and the remaining settings stay at their defaults;
// the caller still gets an object, whose ProceedWithRank ranks nothing and returns 0.
ComputeRank::ComputeRank(int quietRun) : quiet(quietRun) {
    settingsFile = SettingsPath();
    ll::CopyText(scratchDir_, FirstLocalPath(GetEquityPaths()));
    ll::CopyText(fieldsType,
                 ReadText("SelectedFields", "fieldstype", "MARKETGUIDE", settingsFile.c_str(), sizeof fieldsType - 1));
    if (!OpenFundamentalFiles()) {
        ok = 0;
        return;
    }
    GetRankUrcSettings(&setUrc, &overwrite, urcCode, &fromRating, &urcField, settingsFile.c_str());
    const std::string ext = ExtSection(fieldsType);
    BuildFactorFields(factorSet, ext.c_str(), &factors, settingsFile.c_str());
    BuildNumDenomFields(numeratorSet, "NumeratorFields", ext.c_str(), settingsFile.c_str());
    BuildNumDenomFields(denominatorSet, "DenominatorFields", ext.c_str(), settingsFile.c_str());
    BuildNumDenomFields(multiplySet, "MultiplyFields", ext.c_str(), settingsFile.c_str());
    GetRankingPreferences();
}

// Also runs after a failed opening, when pointers may still be null, which delete accepts. The
// table objects go before the scratch files are deleted.
ComputeRank::~ComputeRank() {
    DeleteFactorSettings(&factors);
    FreeCritereaListStructures();
    delete fundData;
    delete master;
    delete list;
    delete dialog;
    char stem[sizeof scratchDir_ + 16];
    std::snprintf(stem, sizeof stem, "%sCRITRANK", scratchDir_);
    DeleteDbaseFiles(stem);
    CloseScratchTickerRankFiles();
    CloseAndDeleteScratchRatingFiles();
    if (setUrc) PostTOVMessage(ReloadMasterList, nullptr);
}

// Clears ok before anything else, so the run stops even when an id of 0 means that nothing is
// reported.
void ComputeRank::Fail_(int quietId, int boxId, const char* fill, const char* caption) {
    ok = 0;
    if (quiet) {
        if (quietId) LogMessage<Gorlan>(quietId, fill);
        return;
    }
    if (!boxId) return;
    GetDialogHost().messageBeep(MB_ICONHAND);
    char format[128], text[256];
    if (!ll::progress::LoadText(Gorlan::state, boxId, format)) return;
    std::snprintf(text, sizeof text, format, fill ? fill : "");
    // The owner window is used only once the progress dialog exists; errors during construction
    // have none.
    GetDialogHost().messageBox(dialog ? owner : nullptr, text, caption, MB_ICONHAND | MB_OK);
}

bool ComputeRank::WorkFile_(bool done) {
    if (!done) Fail_(kTextWorkFile, kTextWorkFile);
    return done;
}

// Each step depends on the one before, and a failure returns 0 at once. What was already opened
// stays in the members for the destructor.
int ComputeRank::OpenFundamentalFiles() {
    {
        QuietErrors quiet;
        fundData = new (std::nothrow) FundData(NDX_READWRITE, ::funddata, scratchDir_);
    }
    if (!fundData || fundData->status) {
        Fail_(kTextDataOpen, kTextDataOpen);
        return 0;
    }
    if (fundData->GetNumRecords() <= 0) {
        Fail_(kTextNoData, kTextNoDataBox);
        return 0;
    }
    if (!MakeLinkedListofCritereaStructuresThatAreRanked()) return 0;
    {
        QuietErrors quiet;
        master = new (std::nothrow) MasterList();
    }
    if (!master || master->status) {
        Fail_(kTextMasterOpen, kTextMasterOpen);
        return 0;
    }
    weighted = NormalizeWeights(criteria, Service_());
    // Without positive weights there is no score to compute, so the rating files are not needed
    // and the opening counts as successful.
    return !weighted || OpenScratchRatingFiles();
}

int ComputeRank::MakeLinkedListofCritereaStructuresThatAreRanked() {
    const char* settings = settingsFile.c_str();
    const int count = GetPrivateProfileInt("SelectedFields", "NumFields", 0, settings);
    if (count > 0) {
        CritData table(NDX_READ, ::fundcrit, scratchDir_);
        if (table.status) {
            Fail_(kTextCriteriaOpen, kTextCriteriaOpen);
            return 0;
        }
        // Points at the link to fill next, so nodes are appended in settings order and the first
        // needs no special case.
        CritereaList** tail = &criteria;
        for (int i = 0; i < count; ++i) {
            // 999 is the default for a missing key and is skipped like a negative number. Entries
            // 12, missing and 40 give at most two nodes.
            const int n = GetPrivateProfileInt("SelectedFields", std::to_string(i).c_str(), 999, settings);
            if (n < 0 || n == 999) continue;
            CritDesc found{};
            found.fieldnum = static_cast<int16_t>(n);
            found.service = Service_();
            // The search key is also the result: the lookup is given the field number and service,
            // and the record then goes into the node. Criteria without the rank flag are left out.
            if (!table.FindCritera(&found) || !found.rank) continue;
            auto* node = new (std::nothrow) CritereaList{found, 0, 0, 0, nullptr};
            if (!node) break;
            *tail = node;
            tail = &node->next;
        }
    }
    // With a box id of 0 only a quiet run reports this, in the log; otherwise the run just fails.
    if (!criteria) Fail_(kTextNoCriteria, 0);
    return criteria != nullptr;
}

void ComputeRank::FreeCritereaListStructures() {
    while (criteria) {
        CritereaList* next = criteria->next;
        delete criteria;
        criteria = next;
    }
}

void ComputeRank::GetRankingPreferences() {
    const char* settings = settingsFile.c_str();
    logNA = GetPrivateProfileInt("Preferences", "LogNA", 1, settings);
    ignoreNA = GetPrivateProfileInt("Preferences", "IgnoreNA", 0, settings);
    logInactive = GetPrivateProfileInt("Preferences", "LogInactive", 1, settings);
    logNoData = GetPrivateProfileInt("Preferences", "LogNoData", 1, settings);
}

// Failure and cancel are tested before each universe, and again before the rating, which needs all
// ranks and at least one weighted criterion.
int ComputeRank::ProceedWithRank(HWND ownerWindow) {
    ll::CopyText(listName, ReadText("RankFields", "LIST", "", settingsFile.c_str(), sizeof listName - 1));
    CreateRnkModelessBox(ownerWindow);
    for (char universe : {'M', 'L', 'S', 'G'}) {
        if (!ok || cancelled) break;
        RankAUniverse(universe);
    }
    if (ok && !cancelled && weighted) ComputeFundamentalRating();
    return ok && !cancelled;
}

void ComputeRank::CreateRnkModelessBox(HWND ownerWindow) {
    // A second call keeps the existing dialog and its owner.
    if (dialog) return;
    owner = ownerWindow;
    dialog = new (std::nothrow) ModelessDlg<Gorlan>(owner);
    if (!dialog) ok = 0;
}

void ComputeRank::SetTitle(const char* text) {
    if (dialog) dialog->SetTitle(text);
}
void ComputeRank::SetLine1(const char* text) {
    if (dialog) dialog->SetLine1(text);
}
void ComputeRank::SetLine2(const char* text) {
    if (dialog) dialog->SetLine2(text);
}

// A cancel is final: once set, it is returned without asking again. Without a dialog there is
// nothing to cancel with, so the answer stays 0.
int ComputeRank::RankCanceled(int noAsk) {
    if (cancelled || !dialog) return cancelled;
    if (!dialog->Canceled()) return 0;
    if (noAsk) return cancelled = 1;
    GetDialogHost().messageBeep(MB_ICONQUESTION);
    if (ShowMessage<Gorlan>(owner, "Cancel", kTextCancelQuestion, MB_ICONQUESTION | MB_YESNO) == IDYES)
        return cancelled = 1;
    // Forgets the button press after a "No"; otherwise the next test would ask the same question
    // again.
    ModelessDlg<Gorlan>::ResetCancel();
    return 0;
}
