// Custom indicators computed by the rule language: the two functions of a
// rule file bar by bar through the real indicator library, as RTTRunUsrDef
// gives them, the values each plot class shows, and recompiling after the
// rule file changed or failed to compile.
#include "indicators/customhook.h"
#include "platform/profile/profile.h"
#include "tests/indicators/customfile.h"
#include "tests/rules/markethome.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace lltest {
namespace {

class CustomIndicators : public MarketHome {
protected:
    CustomIndicators() { WritePrivateProfileString("Security", "ScrambleKey", "QWPMZRTUV", "tov32.ini"); }

    // A rule file: scrambled or plain, its time set a given number of seconds back.
    void WriteRules(const char* name, std::string text, bool scrambled, int secondsBack) {
        if (scrambled) RTTDecode(text.data());
        std::string bytes = "QUAM";
        for (uint32_t v : {scrambled ? 1u : 0u, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        writeFile(homeFile(name), bytes + text);
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - secondsBack, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, homeFile(name).c_str(), times, 0), 0);
    }
    // The pair of the two functions at every bar, as the rule language runs them.
    std::vector<std::pair<float, float>> Expected(const char* ruleFile, const char* udf1, const char* udf2) {
        std::string path = homeFile(ruleFile);
        EXPECT_EQ(RTTCompileRTTFile(nullptr, path.data()), 1);
        Bind("AAA");
        std::vector<std::pair<float, float>> pairs;
        std::pair<float, float> last{0, 0};
        for (int i = 0; i < kDays; ++i) {
            short d = static_cast<short>(start + i);
            if (!isBdayHoliday(d)) {
                RTTRunRule(nullptr, &d);
                last = {RTTRunUsrDef(const_cast<char*>(udf1), d), RTTRunUsrDef(const_cast<char*>(udf2), d)};
            }
            pairs.push_back(last);
        }
        RTTSetTicker(nullptr);
        return pairs;
    }
};

TEST_F(CustomIndicators, TheTwoValuesAreTheFunctionsAtEveryBar) {
    WriteRules("myind.rwk", "v is [Close]. s is SimpleAvg(v, 3) + Val([Close], 2).", true, 100);
    writeFile(homeFile("rwkind.def"), CustomFileBytes(2, {{"MyInd", ".\\myind.rwk", "v", "s", 6}}));
    const auto expected = Expected("myind.rwk", "v", "s");
    IndicatorLibrary library;
    TickerPtr t = Open("AAA");
    library.SetTicker(t.get());
    Indicator* ind = library.GetIndicator(8192);
    ASSERT_NE(ind, nullptr);
    EXPECT_STREQ(ind->GetClassNameA(), "MyInd");
    // Plot class 6: s1 - s2, s1, s2.
    for (int i = 0; i < kDays; ++i) {
        const short d = static_cast<short>(start + i);
        const auto [s1, s2] = expected[i];
        EXPECT_EQ(ind->GetUserValue1(d), s1 - s2) << i;
        EXPECT_EQ(ind->GetUserValue2(d), s1) << i;
        EXPECT_EQ(ind->GetUserValue3(d, 0), s2) << i;
    }
    const short goodFriday = Bday(2, 4, 2010);
    EXPECT_EQ(ind->GetUserValue2(goodFriday), ind->GetUserValue2(static_cast<short>(goodFriday - 1)));
}

TEST_F(CustomIndicators, ThePlotClassChoosesTheValues) {
    WriteRules("pair.rwk", "a is 7. b is 3.", false, 100);
    std::vector<CustomRecord> records;
    for (int plot = 1; plot <= 11; ++plot)
        records.push_back({"P" + std::to_string(plot), "pair.rwk", "a", "b", plot, 5, 70, 30});
    writeFile(homeFile("rwkind.def"), CustomFileBytes(2, records));
    IndicatorLibrary library;
    TickerPtr t = Open("AAA");
    library.SetTicker(t.get());
    struct Shown {
        float v1, v2, v3;
    };
    const Shown table[] = {{0, 0, 0}, {7, 0, 0}, {7, 70, 0},  {7, 3, 0}, {7, 3, 70}, {4, 7, 3},
                           {7, 0, 0}, {0, 0, 0}, {7, 70, 30}, {7, 3, 0}, {0, 0, 0}};
    const short day = static_cast<short>(start + 50);
    for (int plot = 1; plot <= 11; ++plot) {
        Indicator* ind = library.GetIndicator(8192 + plot - 1);
        ASSERT_NE(ind, nullptr);
        EXPECT_EQ(ind->GetPlotClass(), plot);
        const Shown& s = table[plot - 1];
        EXPECT_EQ(ind->GetUserValue1(day), s.v1) << plot;
        EXPECT_EQ(ind->GetUserValue2(day), s.v2) << plot;
        EXPECT_EQ(ind->GetUserValue3(day), s.v3) << plot;
    }
}

TEST_F(CustomIndicators, ARuleFileIsCompiledAgainWhenItChangesOrFailed) {
    WriteRules("ch.rwk", "a is [Close]. b is 1.", false, 100);
    writeFile(homeFile("rwkind.def"), CustomFileBytes(2, {{"Changing", "ch.rwk", "a", "b", 4}}));
    IndicatorLibrary library;
    TickerPtr t = Open("AAA");
    library.SetTicker(t.get());
    const short day = static_cast<short>(start + 12);
    const float close = Open("AAA")->GetPriceArray()[day].close;
    EXPECT_EQ(library.GetIndicator(8192)->GetUserValue1(day), close);

    // Touched: the next bind compiles it again before the next read.
    WriteRules("ch.rwk", "a is [Close] + 1. b is 1.", false, 50);
    library.SetTicker(t.get());
    EXPECT_EQ(library.GetIndicator(8192)->GetUserValue1(day), close + 1);

    // One that does not compile gives 0s, and is tried again at the next computation.
    WriteRules("ch.rwk", "a is [Close] +. b is 1.", false, 20);
    library.SetTicker(t.get());
    EXPECT_EQ(library.GetIndicator(8192)->GetUserValue1(day), 0.0f);
    EXPECT_EQ(library.GetIndicator(8192)->GetUserValue2(day), 0.0f);
    WriteRules("ch.rwk", "a is [Close] + 2. b is 1.", false, 20);  // the same time: not seen as a change
    library.SetTicker(t.get());
    EXPECT_EQ(library.GetIndicator(8192)->GetUserValue1(day), close + 2);

    // Without the rule language the values are 0.
    const ll::CustomRuleLanguage* language = ll::GetCustomRuleLanguage();
    ll::SetCustomRuleLanguage(nullptr);
    IndicatorLibrary bare;
    bare.SetTicker(t.get());
    EXPECT_EQ(bare.GetIndicator(8192)->GetUserValue1(day), 0.0f);
    ll::SetCustomRuleLanguage(language);
}

}  // namespace
}  // namespace lltest
