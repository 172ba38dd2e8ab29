// A suite home for rule tests: one real daily ticker "FIX" of 30 days, the
// tests' own field list over its prices (tests/support/pricefields.h), and a
// window that records the compiler's messages.
#pragma once

#include "market/ticker.h"
#include "tests/support/fakewindow.h"
#include "tests/support/pricefields.h"
#include "tests/support/testdb.h"

#include <memory>
#include <string>
#include <vector>

namespace lltest {

// Records the diagnostics sent to it.
class MessageWindow : public FakeWindow {
public:
    struct Message {
        unsigned id;
        int line;
        std::string text;
    };
    // Records whatever message arrives, taking wParam as the line and lParam as a pointer to the
    // text. The text is copied, so the record outlives the sender's buffer.
    LRESULT message(unsigned msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back({msg, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam)});
        return 0;
    }
    std::vector<Message> messages;
};

class RuleHome : public SuiteHomeTest {
protected:
    static constexpr short kFirst = 9000;
    static constexpr int kDays = 30;

    // Day i has open 10 + i, high 12 + i, low 9 + i and close 11 + i. The creating handle is
    // released when the constructor ends, and Bind opens the ticker again for reading rules
    // against it.
    RuleHome() {
        db.Equity({"eq1/", "eq2/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master();
        ll::SetRuleFieldSource(&fields);
        std::unique_ptr<Ticker> t(GetTicker("FIX", TICKER_CREATE, static_cast<ClassType>(1)));
        // Google Test's ASSERT macros cannot be used in a constructor, so this is an EXPECT.
        EXPECT_TRUE(t);
        t->SetFirstData(kFirst);
        t->SetActiveStatus(1);
        for (int i = 0; i < kDays; ++i) {
            tagPriceData& r = t->GetPriceArray()[static_cast<short>(kFirst + i)];
            r.open = 10 + i;
            r.high = 12 + i;
            r.low = 9 + i;
            r.close = 11 + i;
            r.volume = 1000;
        }
        // The last day is inclusive: 9000 + 30 - 1 = 9029.
        t->SetLastData(kFirst + kDays - 1);
    }
    // This body runs before the members are destroyed, so the run time lets go of ticker and
    // fields while both still exist.
    ~RuleHome() override {
        RTTSetTicker(nullptr);
        ll::SetRuleFieldSource(nullptr);
    }
    // Not called by the constructor: fixtures that only compile need no bound ticker.
    void Bind() {
        ticker.reset(GetTicker("FIX", 1, static_cast<ClassType>(0)));
        ASSERT_TRUE(ticker);
        RTTSetTicker(ticker.get());
    }
    int Compile(const std::string& text, MessageWindow* window = nullptr) {
        std::string copy = text;
        return RTTCompile(window ? window->handle() : nullptr, copy.data());
    }
    // The run takes the date by pointer; the local copy keeps any change away from the caller.
    int Rule(const char* name, short day) {
        short d = day;
        return RTTRunRule(const_cast<char*>(name), &d);
    }
    float Udf(const char* name, short day) { return RTTRunUsrDef(const_cast<char*>(name), day); }

    // Declared first, so it is destroyed last, after the open ticker.
    TestDb db{home()};
    PriceFields fields;
    std::unique_ptr<Ticker> ticker;
};

}  // namespace lltest
