// Changing the data paths on a 20,000-stock demo database: leaving the
// preferences' Data Paths page with a directory that does not exist added to
// each list (in place of the one directory the Report and Tallyhorn lists
// hold), each created on Yes and the report files copied into the new
// report directory, then applying the sheet with No to the rebuild question
// (the six lists written, the master-list pane filled again); beside the
// same six mkdir(2) calls, six profile writes and one fill of the pane. The
// paths are put back between iterations, outside the timing.
#include "bench/dbmanager/panebench.h"
#include "dbmanager/app.h"
#include "dbmanager/dmpref1.h"
#include "dbmanager/dmpreferences.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "platform/winmsg/dialoghost.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Kind {
    int edit;
    const char* key;
    char* (*get)();
    int (*set)(const char*);
    bool single;
};
const Kind kKinds[] = {
    {CDMPref1::IDC_TICKER_PATH, "EquityPath", GetEquityPaths, SetEquityPaths, false},
    {CDMPref1::IDC_MARKET_PATH, "MarketPath", GetMarketPaths, SetMarketPaths, false},
    {CDMPref1::IDC_GROUP_PATH, "GroupPath", GetGroupPaths, SetGroupPaths, false},
    {CDMPref1::IDC_REPORT_PATH, "ReportPath", GetReportPaths, SetReportPaths, true},
    {CDMPref1::IDC_PROFIT_PATH, "ProfitPath", GetProfitPaths, SetProfitPaths, true},
    {CDMPref1::IDC_NOTE_PATH, "NotePath", GetNotePaths, SetNotePaths, false},
};
constexpr int kKindCount = 6;

// The program, made once and left to the end of the process with its windows.
CDorvanApp* app = nullptr;
std::string originals[kKindCount];
int round = 0;

bool Start(const std::string&) {
    app = new CDorvanApp;
    SetDialogHost(nullptr);  // the headless host answers the page's questions
    if (!app->InitInstance()) return false;
    QCoreApplication::processEvents();
    TakeHeadlessMessages();
    for (int k = 0; k < kKindCount; ++k) originals[k] = kKinds[k].get();
    return app->mainFrame()->masterList().count() > 20000;
}

// A directory of this round for each kind, not yet made.
std::string NewDirectory(int kind) { return "./new" + std::to_string(round) + "-" + kKinds[kind].key; }

void PutThePathsBack() {
    for (int k = 0; k < kKindCount; ++k) kKinds[k].set(originals[k].c_str());
    for (int k = 0; k < kKindCount; ++k) std::filesystem::remove_all(NewDirectory(k));
    ++round;
}

void BM_LeaveDataPathsAndApply(benchmark::State& state) {
    CMainFrame& frame = *app->mainFrame();
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<CDMPreferences>(&frame, &frame.masterList(), nullptr);
        for (int k = 0; k < kKindCount; ++k) {
            auto* edit = sheet->pathsPage().findChild<QLineEdit*>(ll::ControlName(kKinds[k].edit));
            const QString added = QString::fromLatin1(NewDirectory(k).c_str());
            edit->setText(kKinds[k].single ? added : edit->text() + ";" + added);
        }
        ScriptMessageBoxAnswers({IDYES, IDYES, IDYES, IDYES, IDYES, IDYES});
        state.ResumeTiming();
        const bool left = sheet->pathsPage().Validate();
        ScriptMessageBoxAnswers({IDNO});
        sheet->ApplyPreferences("Dorvan", "Sort");
        state.PauseTiming();
        const auto shown = TakeHeadlessMessages();
        if (!left || shown.size() != 7 || sheet->m_bRebuildMaster)
            state.SkipWithError("the page was not left as asked");
        sheet.reset();
        PutThePathsBack();
        state.ResumeTiming();
    }
}

void BM_MkdirProfileWritesAndFill(benchmark::State& state) {
    CMasterList& pane = app->mainFrame()->masterList();
    const int sort = app->mainFrame()->SortWord();
    for (auto _ : state) {
        for (int k = 0; k < kKindCount; ++k) {
            const std::string directory = NewDirectory(k);
            mkdir(directory.c_str(), 0777);
            const std::string list = (kKinds[k].single ? std::string() : originals[k] + ";") + directory + "/";
            WritePrivateProfileString("PATHS", kKinds[k].key, list.c_str(), GetProfileName());
        }
        pane.CloseTable();
        pane.Reload(sort, 1, 1);
        state.PauseTiming();
        PutThePathsBack();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LeaveDataPathsAndApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MkdirProfileWritesAndFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return panebench::RunOnDemo(argc, argv, "datapaths_bench",
                                {"--stocks", "20000", "--years", "1", "--end", "2026-11-30", "--quiet"}, {2026, 11, 30},
                                Start);
}
