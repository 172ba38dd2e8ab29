// A suite home for rule tests: one real daily ticker "FIX" of 30 days, the
// tests' own field list over its prices ([Open] [High] [Low] [Close] and a
// ten-day [ST MA]; fundamentals [EPS] 2.5 and [PE] without a value), and a
// window that records the compiler's messages.
#pragma once

#include "market/ticker.h"
#include "rules/fields.h"
#include "tests/market/tickerhome.h"
#include "tests/support/fakewindow.h"

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace lltest {

class PriceFields : public ll::RuleFieldSource {
public:
    struct Library {
        Ticker* ticker = nullptr;
    };
    std::vector<ll::RuleField> IndicatorFields() override {
        return {{"Open", 0, 1}, {"High", 0, 2}, {"Low", 0, 3}, {"Close", 0, 4}, {"ST MA", 1, 1}};
    }
    std::vector<ll::RuleField> FundamentalFields() override { return {{"EPS", -1, 7}, {"PE", -1, 8}}; }
    IndicatorLibrary* NewLibrary() override { return reinterpret_cast<IndicatorLibrary*>(new Library); }
    void DeleteLibrary(IndicatorLibrary* library) override { delete reinterpret_cast<Library*>(library); }
    void SetTicker(IndicatorLibrary* library, Ticker* ticker) override { lib(library)->ticker = ticker; }
    Ticker* GetTicker(IndicatorLibrary* library) override { return lib(library)->ticker; }
    int IsSelectable(IndicatorLibrary*, int id) override { return id == 0 || id == 1; }
    float IndicatorValue(IndicatorLibrary* library, int id, short day, int index) override {
        VPriceArray& prices = lib(library)->ticker->GetPriceArray();
        if (id == 1) {
            float sum = 0;
            for (int i = 0; i < 10; ++i) sum += prices[static_cast<short>(day - i)].close;
            return sum / 10;
        }
        const tagPriceData& r = prices[day];
        const float values[] = {r.open, r.high, r.low, r.close};
        return values[index - 1];
    }
    bool FundamentalValue(const char*, int field, double& value) override {
        if (field != 7 && field != 8) return false;
        value = field == 7 ? 2.5 : static_cast<double>(FLT_MAX);
        return true;
    }
    void DropFundamentals() override {}

private:
    static Library* lib(IndicatorLibrary* library) { return reinterpret_cast<Library*>(library); }
};

// Records the diagnostics sent to it.
class MessageWindow : public FakeWindow {
public:
    struct Message {
        unsigned id;
        int line;
        std::string text;
    };
    LRESULT message(unsigned msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back({msg, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam)});
        return 0;
    }
    std::vector<Message> messages;
};

class RuleHome : public TickerHome {
protected:
    static constexpr short kFirst = 9000;
    static constexpr int kDays = 30;

    RuleHome() {
        ll::SetRuleFieldSource(&fields);
        std::unique_ptr<Ticker> t(GetTicker("FIX", TICKER_CREATE, static_cast<ClassType>(1)));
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
        t->SetLastData(kFirst + kDays - 1);
    }
    ~RuleHome() override {
        RTTSetTicker(nullptr);
        ll::SetRuleFieldSource(nullptr);
    }
    void Bind() {
        ticker.reset(GetTicker("FIX", 1, static_cast<ClassType>(0)));
        ASSERT_TRUE(ticker);
        RTTSetTicker(ticker.get());
    }
    int Compile(const std::string& text, MessageWindow* window = nullptr) {
        std::string copy = text;
        return RTTCompile(window ? window->handle() : nullptr, copy.data());
    }
    int Rule(const char* name, short day) {
        short d = day;
        return RTTRunRule(const_cast<char*>(name), &d);
    }
    float Udf(const char* name, short day) { return RTTRunUsrDef(const_cast<char*>(name), day); }

    PriceFields fields;
    std::unique_ptr<Ticker> ticker;
};

}  // namespace lltest
