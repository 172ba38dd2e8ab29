// Test support for the CD import passes: a test database with a data
// CD folder beside it, written through the data model as a CD holds it (upper
// -case names, read-only), and a dialog host that answers Yes/No questions
// from a script.
#pragma once

#include "platform/base/fixedtext.h"
#include "tasks/cdimport.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <deque>
#include <map>
#include <set>

namespace lltest {

// Answers questions in order, then No; records every box.
class ScriptedHost : public FakeHost {
public:
    int messageBox(HWND window, const char* text, const char* caption, unsigned flags) override {
        FakeHost::messageBox(window, text, caption, flags);
        if ((flags & 0xF) != MB_YESNO) return IDOK;
        if (answers.empty()) return IDNO;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
};

// A ticker of the fixture CD: `days` business days ending on the last demo
// day, each with the close and volume given.
struct CdTicker {
    std::string symbol;
    ClassType type;
    std::string market;
    std::string description;
    int days;
    float close;
    int32_t volume;
};

class CdHome : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    static constexpr short kLast = 13000;

    CdHome() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/");
        mkdir(homeFile("cd").c_str(), 0755);
        cd = homeFile("cd/");
        db.Master();
    }
    ~CdHome() override { chmod(cd.c_str(), 0755); }

    // Writes the tickers into the CD folder and makes it read-only.
    void MakeCd(const std::vector<CdTicker>& tickers) {
        SetEquityPaths(cd.c_str());
        { MasterList create(4, "master", cd.c_str()); }
        for (const CdTicker& t : tickers) WriteTicker(t);
        SetEquityPaths(db.EquityPath().c_str());
        UpperCaseNames(cd);
        chmod(cd.c_str(), 0555);
    }

    // A data file and its master record in the equity directory now in use.
    void WriteTicker(const CdTicker& t) {
        std::unique_ptr<Ticker> made(GetTicker(t.symbol.c_str(), TICKER_CREATE, t.type));
        ASSERT_TRUE(made && !made->isBad()) << t.symbol;
        const short first = static_cast<short>(kLast - t.days + 1);
        made->SetFirstData(first);
        made->SetActiveStatus(1);
        made->SetMarketCode(t.market.c_str());
        made->SetDescription(t.description.c_str());
        for (int i = 0; i < t.days; ++i) {
            tagPriceData& r = made->GetPriceArray()[static_cast<short>(first + i)];
            r.open = r.high = r.low = r.close = t.close;
            r.volume = t.volume;
        }
        made->SetLastData(kLast);
    }

    // A raw record in the CD's master list (written before MakeCd ends).
    static void AddRawRecord(const std::string& directory, const char* symbol) {
        MasterList list(2, "master", directory.c_str());
        SymDesc record{};
        std::strcpy(record.ticker, symbol);
        record.classType = ctStock;
        record.active = 1;
        ASSERT_NE(list.AddTicker(&record), 0);
    }

    static void UpperCaseNames(const std::string& directory) {
        for (const std::string& name : Names(directory)) {
            std::string upper = name;
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            std::rename((directory + name).c_str(), (directory + upper).c_str());
        }
    }

    // The folder's file names and contents.
    static std::map<std::string, std::string> Contents(const std::string& directory) {
        std::map<std::string, std::string> files;
        for (const std::string& name : Names(directory)) files[name] = lltest::readFile(directory + name);
        return files;
    }

    static std::set<std::string> Names(const std::string& directory) {
        std::set<std::string> names;
        if (DIR* dir = opendir(directory.c_str())) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.') names.insert(entry->d_name);
            closedir(dir);
        }
        return names;
    }

    // The symbols of a record table, in its ticker order.
    static std::vector<std::string> Symbols(MasterList& list) {
        std::vector<std::string> symbols;
        const int index = list.OpenIndex("ticker");
        for (int at = list.DbFirst(index); at; at = list.DbNext(index)) {
            SymDesc record{};
            list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            symbols.emplace_back(record.ticker);
        }
        return symbols;
    }

    // A result table of the master list's layout in the suite home.
    std::unique_ptr<MasterList> ResultTable(const char* name = "result") {
        auto table = std::make_unique<MasterList>(4, name, homeFile("").c_str());
        EXPECT_EQ(table->status, 0);
        return table;
    }

    // Options of a wizard that takes every symbol of the CD in the folder.
    CDImportStruct Options() {
        CDImportStruct options{};
        ll::CopyText(options.cdPath, cd.c_str());
        options.priceDays = options.volumeDays = 21;
        options.daily = options.ruleDaily = 1;
        return options;
    }

    TicTaskStruct MasterWalk() {
        TicTaskStruct task;
        InitialzeTaskStructure(&task);
        task.mode = 2;
        task.classFilter = TASK_ALL_BUT_MARKET;
        task.activeOnly = 0;
        return task;
    }

    std::string cd;
    ScriptedHost host;
};

}  // namespace lltest
