// Read-only look-ups of the master list answered from the entries an earlier
// one read ahead: they give what the list itself gives, and whatever happened
// to the list's files since (another program's or this one's change, a list
// made afresh, installed or copied over it, a half deleted, cut short or
// taken from another list) shows at the next look-up.
#include "market/masterlist.h"

#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"
#include "tests/support/testdb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

SymDesc Record(const std::string& symbol, const char* description) {
    SymDesc r{};
    ll::CopyText(r.ticker, symbol);
    ll::CopyText(r.description, description);
    std::strcpy(r.path, "stocks/");
    r.classType = 1;
    return r;
}

// A master list in dir holding the symbols, described as given.
bool MakeList(const std::string& dir, const std::vector<std::string>& symbols, const char* description = "old") {
    std::filesystem::create_directories(dir);
    MasterList list(4, "master", dir.c_str());
    for (const std::string& s : symbols) {
        SymDesc r = Record(s, description);
        if (list.status || !list.AddTicker(&r)) return false;
    }
    return list.status == 0;
}

// FindListed's answer, and the description of the record it found.
struct Answer {
    int found;
    std::string description;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) { return out << a.found << " \"" << a.description << '"'; }

Answer Listed(const std::string& dir, const std::string& symbol) {
    SymDesc r = Record(symbol, "untouched");
    const int found = MasterList::FindListed(dir.c_str(), &r);
    return {found, r.description};
}

// The same through a list opened for this look-up alone.
Answer Plain(const std::string& dir, const std::string& symbol) {
    SymDesc r = Record(symbol, "untouched");
    MasterList list(1, "master", dir.c_str());
    if (list.status) return {-1, r.description};
    const int found = list.FindTicker(&r) ? 1 : 0;
    return {found, r.description};
}

// Runs body in another process: true when it succeeded there.
bool InAnotherProgram(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Rewrite(const std::string& dir, const char* symbol, const char* description) {
    MasterList list(2, "master", dir.c_str());
    SymDesc r = Record(symbol, description);
    return list.status == 0 && list.UpdateTicker(&r);
}

class MasterLookups : public lltest::SuiteHomeTest {};

// Symbols on both sides of one another in key order, a prefix of another,
// and names between them that are not listed.
TEST_F(MasterLookups, KeptEntriesAnswerAsTheListDoes) {
    const std::string dir = homeFile("order/");
    const std::vector<std::string> listed = {"A", "AA", "AB", "B", "B1", "BA", "C", "Z", "ZZZZZZZZ", "a"};
    ASSERT_TRUE(MakeList(dir, listed));
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));  // settled: the kept entries serve
    const std::vector<std::string> asked = {"A",  "AA", "AAA", "AB", "AC", "B",        "B0", "B1", "B2", "BA",
                                            "BB", "C",  "D",   "Z",  "ZZ", "ZZZZZZZZ", "a",  "b",  "0"};
    // In order, in order again, backwards, and each symbol between two others
    // far from it (a walk that also looks up an index now and then).
    std::vector<std::string> order = asked;
    order.insert(order.end(), asked.begin(), asked.end());
    order.insert(order.end(), asked.rbegin(), asked.rend());
    for (const std::string& s : asked) order.insert(order.end(), {"ZZ", s, "0"});
    for (const std::string& s : order) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Listed(dir, s), Plain(dir, s));
    }
}

// Each case changes its own list, so that all of them can be made before
// the files are left to settle.
TEST_F(MasterLookups, WhatHappenedToTheListShowsAtTheNextLookUp) {
    struct Case {
        const char* what;
        std::function<bool(const std::string& dir)> change;
        const char* asked;
        Answer answer;
    } cases[] = {
        {"another program rewrites a record",
         [](const std::string& dir) { return InAnotherProgram([&] { return Rewrite(dir, "C", "new"); }); },
         "C",
         {1, "new"}},
        {"this program rewrites a record",
         [](const std::string& dir) { return Rewrite(dir, "C", "new"); },
         "C",
         {1, "new"}},
        {"another program deletes a record",
         [](const std::string& dir) {
             return InAnotherProgram([&] {
                 MasterList list(2, "master", dir.c_str());
                 SymDesc r = Record("C", "");
                 return list.status == 0 && list.DelTicker(&r);
             });
         },
         "C",
         {0, "untouched"}},
        {"another program adds a symbol among those read",
         [](const std::string& dir) {
             return InAnotherProgram([&] {
                 MasterList list(2, "master", dir.c_str());
                 SymDesc r = Record("CC", "new");
                 return list.status == 0 && list.AddTicker(&r);
             });
         },
         "CC",
         {1, "new"}},
        {"another program makes the list afresh in place",
         [](const std::string& dir) { return InAnotherProgram([&] { return MakeList(dir, {"C"}, "new"); }); },
         "C",
         {1, "new"}},
        {"a new list is installed over both files",
         [this](const std::string& dir) {
             const std::string scratch = homeFile("scratch/");
             std::filesystem::remove_all(scratch);
             return MakeList(scratch, {"C"}, "new") &&
                    TOV_Install((scratch + "master.adf").c_str(), (dir + "master.adf").c_str()) == 0 &&
                    TOV_Install((scratch + "master.ndx").c_str(), (dir + "master.ndx").c_str()) == 0;
         },
         "C",
         {1, "new"}},
        {"another list's files are copied over both in place",
         [this](const std::string& dir) {
             const std::string other = homeFile("other/");
             std::filesystem::remove_all(other);
             if (!MakeList(other, {"B", "C", "D"}, "new")) return false;
             lltest::writeFile(dir + "master.adf", lltest::readFile(other + "master.adf"));
             lltest::writeFile(dir + "master.ndx", lltest::readFile(other + "master.ndx"));
             return true;
         },
         "C",
         {1, "new"}},
        {"another list's index half is copied over it in place",
         [this](const std::string& dir) {
             const std::string other = homeFile("other/");
             std::filesystem::remove_all(other);
             if (!MakeList(other, {"A", "B", "C", "D", "E"})) return false;
             lltest::writeFile(dir + "master.ndx", lltest::readFile(other + "master.ndx"));
             return true;
         },
         "C",
         {-1, "untouched"}},
        {"the index half is deleted",
         [](const std::string& dir) { return TOV_Delete((dir + "master.ndx").c_str()) > 0; },
         "C",
         {-1, "untouched"}},
        {"the records half is cut short in place",
         [](const std::string& dir) { return truncate((dir + "master.adf").c_str(), 0) == 0; },
         "C",
         {-1, "untouched"}},
    };
    // Files just written, and files whose times lie seconds in the past, so
    // that a look-up may answer from the entries read before.
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "files settled" : "files just written");
        auto dirOf = [this](std::size_t i) { return homeFile("case" + std::to_string(i) + "/"); };
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            std::filesystem::remove_all(dirOf(i));
            ASSERT_TRUE(MakeList(dirOf(i), {"A", "B", "C", "D", "E"}));
        }
        if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(3200));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            const std::string dir = dirOf(i);
            ASSERT_EQ(Listed(dir, "A"), (Answer{1, "old"}));  // reads on past C
            ASSERT_EQ(Listed(dir, "C"), (Answer{1, "old"}));
            ASSERT_EQ(Listed(dir, "CC"), (Answer{0, "untouched"}));
            ASSERT_TRUE(c.change(dir));
            EXPECT_EQ(Listed(dir, c.asked), c.answer);
            EXPECT_EQ(Listed(dir, c.asked), Plain(dir, c.asked));
        }
    }
}

}  // namespace
