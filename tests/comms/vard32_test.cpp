// The Dial/Data driver in this process, on the Friday 15 January 1999: the
// request lines it answers prompts with, the data lines it decodes, the
// blocks it holds to their checksum lines, headlines, article files and the
// service's form of symbols.
#include "comms/service/tradingdays.h"
#include "tests/comms/servicedriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using lltest::Request;

const std::string kLogin = "INP\rINP\rINP\r";

class Vard32Test : public lltest::ServiceDriverTest {
protected:
    Vard32Test() : ServiceDriverTest("vard32") {}

    // The request lines written after the three log-in answers.
    std::vector<std::string> requestLines() const {
        EXPECT_EQ(written.substr(0, 12), "$EQ\r$MD\r$SP\r");
        std::vector<std::string> lines;
        std::size_t from = 12;
        for (std::size_t cr; (cr = written.find('\r', from)) != std::string::npos; from = cr + 1)
            lines.push_back(written.substr(from, cr - from));
        return lines;
    }
};

// A price line and the seven raw numbers it adds to its block's sum.
std::string PriceLine(char type, const char* symbol, int decimals, const char* yymmdd, int open, int high, int low,
                      int close, int count1, int count2, int64_t* sum) {
    char line[128];
    std::snprintf(line, sizeof line, "???%c%-8s%d%s%07d%07d%07d%07d%06d%06d\r", type, symbol, decimals, yymmdd, open,
                  high, low, close, count1, count2);
    *sum += int64_t{open} + high + low + close + count1 + count2;
    return line;
}

std::string Checksum(int64_t sum, int amount = 0) {
    char line[32];
    std::snprintf(line, sizeof line, "&&&%07lld%06d\r", static_cast<long long>(sum / 100), amount);
    return line;
}

TEST_F(Vard32Test, DailyDatesSymbolsAndOptionsGoOnLinesOfTheirOwn) {
    host.add(HM_NEXT_DAILY_REQUEST, Request("IBM", 'S', "01/13/99", "01/15/99"));
    host.add(HM_NEXT_DAILY_REQUEST, Request("!SKIP", 'S', "01/13/99", "01/15/99"));
    host.add(HM_NEXT_DAILY_REQUEST, Request("MSFT", 'S', "01/13/99", "01/15/99"));
    host.add(HM_NEXT_DAILY_REQUEST, Request("ABCDE", 'O', "01/13/99", "01/15/99"));
    converse(kLogin + "INP\rINP\rINP\rINP\rE\r");
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"01/13/99 01/14/99 01/15/99 ", "IBM;MSFT", "$O(ABCDE)", ""}));
    EXPECT_EQ(host.count(HM_BROKEN_OFF), 0) << "\"E\" ends the conversation as END";
}

TEST_F(Vard32Test, TenDaysEndingTodayAskOnlyForToday) {
    host.add(HM_NEXT_DAILY_REQUEST, Request("IBM", 'S', "01/04/99", "01/15/99"));
    converse(kLogin + "INP\rINP\rINP\rEND\r");
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"01/15/99 ", "IBM", ""}));
}

TEST_F(Vard32Test, ALongHistoryIsCutToTheRequestLimitAndReportedOnce) {
    const int16_t end = TradingDayOf(DayFromText("12/31/26"));
    const auto text = [](int tradingDay) { return DayText(DayOfTradingDay(static_cast<int16_t>(tradingDay))); };
    host.add(HM_NEXT_HISTORY_REQUEST, Request("IBM", 'S', text(end - 19999), "12/31/26"));
    host.add(HM_NEXT_HISTORY_REQUEST, Request("MSFT", 'S', "01/04/99", "01/15/99"));
    converse(kLogin + "INP\rINP\rINP\rEND\r");
    const std::vector<std::string> lines = requestLines();
    ASSERT_GE(lines.size(), 1u);
    // 16,000 trading days ending on the request's own end; nothing is left for MSFT.
    EXPECT_EQ(lines[0], "(IBM) " + text(end - 15999) + " 12/31/26");
    EXPECT_EQ(host.count(HM_REQUEST_LIMIT), 1);
    EXPECT_EQ(host.texts(HM_MESSAGE), std::vector<std::string>{"Dial/Data: Request limit exceeded."});
}

TEST_F(Vard32Test, ARequestLineNeverPassesItsLength) {
    for (int i = 0; i < 40; ++i)
        host.add(HM_NEXT_DAILY_REQUEST, Request("SYM" + std::to_string(100 + i), 'S', "01/15/99", "01/15/99"));
    std::string prompts;
    for (int i = 0; i < 10; ++i) prompts += "INP\r";
    converse(kLogin + prompts + "END\r");
    int symbols = 0;
    for (const std::string& line : requestLines()) {
        EXPECT_LE(line.size(), 118u) << line;
        if (line.rfind("SYM", 0) == 0) symbols += static_cast<int>(std::count(line.begin(), line.end(), ';')) + 1;
    }
    EXPECT_EQ(symbols, 40);
}

TEST_F(Vard32Test, APriceLineDecodesIntoADailyRecordOnceItsBlockIsConfirmed) {
    const std::string line = "???DIBM     29901150012500001275000124000012600300123000000\r";
    converse(kLogin + "PRI\r" + line + "&&&0003505000000\r" + line + "&&&0003503000000\rEND\r");
    EXPECT_EQ(written.substr(12), "C\rN\rC\r");
    ASSERT_EQ(host.records.size(), 1u) << "the failed block delivers nothing";
    EXPECT_EQ(lltest::PricesText(host.records[0]), "18 IBM 01/15/99 125 127.5 124 126 123000,0,0");
}

// A column reads its leading number only: blanks before it, a sign, and
// digits up to the first other byte or the column's end, whatever the
// columns beside it hold.
TEST_F(Vard32Test, AColumnReadsItsLeadingNumberWhateverStandsBesideIt) {
    const struct {
        const char* open;  // seven columns
        int value;
    } kCases[] = {{"0012500", 12500},
                  {"  12500", 12500},
                  {"-000100", -100},
                  {"+001000", 1000},
                  {"00125x0", 125},
                  {"001250x", 1250},
                  {"0012 50", 12},
                  {"       ", 0},
                  {"9999999", 9999999},
                  {"00\xb0"
                   "1250",
                   0},
                  {"-", 0}};
    std::string served = kLogin + "PRI\r";
    int64_t sum = 0;
    for (const auto& c : kCases) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "???DXYZ     0990115"
                      "0000001"
                      "%-7s"
                      "0000000"
                      "0000001"
                      "000000000000\r",
                      c.open);
        served += line;
        sum += 1 + c.value + 0 + 1;
    }
    converse(served + Checksum(sum) + "END\r");
    ASSERT_EQ(host.records.size(), std::size(kCases));
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(host.records[i].price(0), 1.0f) << kCases[i].open;
        EXPECT_EQ(host.records[i].price(1), static_cast<float>(kCases[i].value)) << kCases[i].open;
        EXPECT_EQ(host.records[i].price(2), 0.0f) << kCases[i].open;
        EXPECT_EQ(host.records[i].price(3), 1.0f) << kCases[i].open;
    }
}

TEST_F(Vard32Test, CountsDecodeAsMantissaAndPowerOfTenWithoutWrapping) {
    const struct {
        int field;
        int32_t count;
    } kCases[] = {{312345, 12345000}, {100, 100}, {912345, 2147483647}, {0, 0}};
    std::string served = kLogin + "PRI\r";
    int64_t sum = 0;
    for (const auto& c : kCases) served += PriceLine('D', "XYZ", 0, "990115", 1, 1, 1, 1, c.field, 0, &sum);
    converse(served + Checksum(sum) + "END\r");
    ASSERT_EQ(host.records.size(), std::size(kCases));
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(host.records[i].count(0), kCases[i].count) << kCases[i].field;
}

TEST_F(Vard32Test, AFailedBlockDeliversNothingAndItsResendEachRecordOnce) {
    std::string block;
    int64_t sum = 0;
    for (int i = 0; i < 12; ++i)
        block += PriceLine('D', ("S" + std::to_string(i)).c_str(), 0, "990115", 10, 11, 9, 10, 100, 0, &sum);
    converse(kLogin + "PRI\r" + block + Checksum(sum + 900) + block + Checksum(sum) + "END\r");
    ASSERT_EQ(host.records.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(host.records[static_cast<std::size_t>(i)].symbol(), "S" + std::to_string(i));
}

TEST_F(Vard32Test, TheSixthFailedBlockInARowEndsTheConversation) {
    std::string served = kLogin + "PRI\r";
    for (int i = 0; i < 6; ++i) served += "&&&0000005000000\r";
    converse(served + "END\r");
    EXPECT_EQ(written.substr(12), "C\rN\rN\rN\rN\rN\r");
    EXPECT_EQ(host.texts(HM_MESSAGE), std::vector<std::string>{"Dial/Data: Too many transmission errors."});
    EXPECT_EQ(host.count(HM_BROKEN_OFF), 1);
}

TEST_F(Vard32Test, BreadthIndexOptionAndFactorLinesFillTheirKinds) {
    SymbolLookup advancing;
    advancing.clear();
    advancing.setSymbol("#ADV");
    advancing.setKind('Q');
    advancing.setItem(2);
    SymbolLookup index;
    index.clear();
    index.setSymbol("DJI");
    index.setKind('I');
    host.lookups["*ADV"] = advancing;
    host.lookups["*DJI"] = index;
    std::string served = kLogin + "PRI\r";
    int64_t sum = 0;
    served += PriceLine('D', "*ADV", 0, "990115", 0, 0, 0, 1500, 200123, 0, &sum);
    served += PriceLine('D', "*DJI", 2, "990115", 100, 100, 100, 100, 500, 0, &sum);
    served += PriceLine('D', "*NONE", 2, "990115", 100, 100, 100, 100, 500, 0, &sum);
    served += PriceLine('D', "IBM!AE", 2, "990115", 100, 200, 50, 150, 7, 0, &sum);
    served += PriceLine('S', "IBM", 0, "990115", 0, 0, 50000, 0, 0, 0, &sum);
    served += PriceLine('F', "IBM", 0, "990115", 1, 2, 3, 4, 5, 6, &sum);
    converse(served + Checksum(sum) + "END\r");
    ASSERT_EQ(host.records.size(), 5u);
    const ServiceRecord& breadth = host.records[0];
    EXPECT_EQ(breadth.kind(), ServiceRecord::kBreadth);
    EXPECT_EQ(breadth.item(), 2);
    EXPECT_EQ(breadth.tag(), 1);
    EXPECT_EQ(breadth.i32(33), 1500);
    const ServiceRecord& volume = host.records[1];
    EXPECT_EQ(volume.symbol(), "!ADV");  // the first character "!", the fourth "V"
    EXPECT_EQ(volume.item(), 5);
    EXPECT_EQ(volume.i32(33), 12300000);
    EXPECT_EQ(host.records[2].symbol(), "DJI");
    EXPECT_EQ(host.records[2].count(0), 5000) << "an index count is in tens";
    EXPECT_EQ(host.records[3].kind(), ServiceRecord::kOptionPrices);
    EXPECT_EQ(host.records[3].symbol(), "IBM!AE");
    EXPECT_EQ(host.records[4].kind(), ServiceRecord::kFactor);
    EXPECT_EQ(host.records[4].f32(27), 2.0f);
    EXPECT_EQ(host.texts(HM_SYMBOL_LOOKUP), (std::vector<std::string>{"*ADV", "*DJI", "*NONE"}));
}

TEST_F(Vard32Test, ErrorLinesAndTextLinesReachTheHost) {
    converse(kLogin + "ENTER\rError 12: abcdefghiNo such symbol\rError x\rEND\r");
    EXPECT_EQ(host.texts(HM_PROBLEM_TEXT), (std::vector<std::string>{"No such symbol", ""}));
    EXPECT_EQ(written.substr(12), "\rCC") << "the request line of the prompt, then the answers";
}

TEST_F(Vard32Test, MarketGuideValuesGoUnderTheirFieldAndTheHostField) {
    lltest::writeFile(homeFile("rivozev.ini"), "[MARKETGUIDE-EXT]\r\nfirstx=21\r\n30=2\r\n");
    host.fields = true;
    host.selection.clear();
    host.selection.setSource('G');
    host.selection.setWanted(30, true);
    host.add(HM_NEXT_FUNDAMENTALS_REQUEST, Request("IBM", 'S', "01/15/99", "01/15/99"));
    char line[96];
    std::snprintf(line, sizeof line, "G IBM    1 01/15/99%10d%10d%10d%10d%10d%10d\r", 1, -999998, 3, 4, 5, 6);
    const int64_t sum = 1 - 999998 + 3 + 4 + 5 + 6;
    converse(kLogin + "INP\rENTER\r" + line + Checksum(sum) + "ENTER\rENTER\rEND\r");
    const std::vector<std::string> lines = requestLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "$DD");
    EXPECT_EQ(lines[1], "G IBM 01/15/99");
    ASSERT_EQ(host.records.size(), 2u);
    EXPECT_EQ(host.records[0].item(), 2);
    EXPECT_EQ(host.records[0].f32(33), 3.4028235e38f);
    EXPECT_EQ(host.records[1].item(), 30);
    EXPECT_EQ(host.records[1].f32(33), 3.4028235e38f);
}

TEST_F(Vard32Test, HeadlineTimesBecomeTheTwentyFourHourClock) {
    const struct {
        const char* time;
        const char* clock;
    } kCases[] = {{"09.30", "09:30:00"}, {"02:15", "14:15:00"}, {"12.05", "00:05:00"}};
    std::string served = kLogin + "PRI\r";
    for (const auto& c : kCases)
        served += std::string("\x01") + "0IBM-NEWS\x1c 12345 X " + c.time + " AM  Big news   \x03\r";
    served += std::string("\x01") + "2DJ\x1c 7777 01/12/99 10.00 AM  Older news\r";
    served += std::string("\x01") + "0NOTIME\x1c 1 X 1000  text\r";
    converse(served + "END\r");
    ASSERT_EQ(host.headlines.size(), 4u);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(host.headlines[i].time(), kCases[i].clock);
        EXPECT_EQ(host.headlines[i].code(), "IBM-NEWS");
        EXPECT_EQ(host.headlines[i].story(), "12345");
        EXPECT_EQ(host.headlines[i].headline(), "Big news");
        EXPECT_EQ(host.headlines[i].date(), "01/15/99");
    }
    EXPECT_EQ(host.headlines[3].date(), "01/12/99");
    EXPECT_EQ(host.headlines[3].story(), "7777");
}

class Vard32ArticleTest : public Vard32Test {
protected:
    // One current article with the identifier, its text in two lines.
    void serveArticle(const std::string& id) {
        RequestRecord r = Request("IBM", 'S', "", "", 0, "01/15/99");
        r.setArticleId(id);
        host.add(HM_NEXT_CURRENT_ARTICLE_REQUEST, r);
        converse(kLogin +
                 "INP\rPRI\r\x01"
                 "1" +
                 id +
                 "\x02"
                 "First line   \rsecond line\x03\rEND\r");
    }
};

TEST_F(Vard32ArticleTest, AnArticleGoesIntoAFileNamedAfterItsIdentifierNeverOverAnother) {
    const struct {
        const char* id;
        const char* existing;
        const char* stored;
    } kCases[] = {
        {"12345678", "12345678.TXT", "A2345678.TXT"}, {"123", "123.TXT", "A23.TXT"}, {"55555555", "", "55555555.TXT"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        host = lltest::RecordingHost();
        written.clear();
        if (*c.existing) lltest::writeFile(homeFile(c.existing), "old");
        serveArticle(c.id);
        ASSERT_EQ(host.articles.size(), 1u);
        EXPECT_EQ(host.articles[0].fileName(), c.stored);
        EXPECT_EQ(host.articles[0].articleId(), c.id);
        EXPECT_EQ(lltest::readFile(homeFile(c.stored)), "First line\r\nsecond line\r\n");
        if (*c.existing) {
            EXPECT_EQ(lltest::readFile(homeFile(c.existing)), "old");
        }
    }
}

TEST_F(Vard32ArticleTest, AnIdentifierThatNamesAnotherFolderIsRefused) {
    serveArticle("../x");
    EXPECT_TRUE(host.articles.empty());
    EXPECT_EQ(host.texts(HM_MESSAGE),
              std::vector<std::string>{"Unable to generate an article file name for article ../x\r"});
    EXPECT_FALSE(std::filesystem::exists(homeFile("../x.TXT")));
    EXPECT_EQ(host.count(HM_BROKEN_OFF), 1);
}

TEST_F(Vard32ArticleTest, AnArticleNobodyAskedForIsSkipped) {
    host.add(HM_NEXT_CURRENT_ARTICLE_REQUEST, [] {
        RequestRecord r = Request("IBM", 'S', "", "");
        r.setArticleId("11111111");
        return r;
    }());
    converse(kLogin +
             "INP\rPRI\r\x01"
             "122222222\x02text\rmore\x03\rEND\r");
    EXPECT_TRUE(host.articles.empty());
    EXPECT_EQ(host.texts(HM_MESSAGE), std::vector<std::string>{"Lookup failed for article 22222222\r"});
}

TEST_F(Vard32Test, SymbolsTranslateToTheServicesForm) {
    const struct {
        const char* symbol;
        const char* exchange;
        char type, classLetter;
        uint8_t flags;
        const char* form;
        int result;
    } kCases[] = {
        {"ABC", "", 'O', ' ', 0, "A!BC", 1},         {"AB", "", 'O', ' ', 0, "", 0},
        {"ABCD", "NY", 'W', 'A', 1, "ABCDWA-NY", 1}, {"AB", "", 'W', ' ', 0, "AB #", 1},
        {"XYZ", "", 'P', ' ', 0, "XYZ*", 1},         {"DJI", "", 'I', ' ', 0, "*DJI", 1},
        {"IBM", "", 'S', ' ', 0, "IBM", 1},          {"GE", "", 'S', 'B', 0, "GE B", 1},
    };
    for (const auto& c : kCases) {
        int result = -1;
        const std::string form = translate(c.symbol, c.exchange, c.type, c.classLetter, c.flags, &result);
        EXPECT_EQ(result, c.result) << c.symbol;
        if (c.result) {
            EXPECT_EQ(form, c.form) << c.symbol;
        }
    }
}

TEST_F(Vard32Test, EntitlementComesWithCode255) {
    EXPECT_EQ(driver.checkEntitlementFor('S'), 0);
    EXPECT_EQ(driver.checkEntitlementFor(0x1FF), 1);
    EXPECT_EQ(driver.checkEntitlementFor('S'), 1);
}

}  // namespace
