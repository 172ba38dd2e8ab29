// What a simulated data service holds, read from a scenario file that tests
// write: one item a line, words separated by blanks.
//   today MM/DD/YY                      the service's date (fundamentals, headlines)
//   vendor NNNN                         the vendor number the IDC service expects
//   price SYMBOL MM/DD/YY O H L C V     daily prices in hundredths, the volume whole
//   fund SYMBOL FIELD VALUE             a fundamental value (Dial/Data: hundredths)
//   option ROOT SYMBOL CODE VALUE       an option series of a root
//   news SYMBOL ID MM/DD/YY KIND TEXT   a headline and its article (Dial/Data)
//   error SYMBOL NUMBER [TEXT]          the IDC service's error answer for a symbol
//   wanted FIELD ...                    the vendor fields the host wants (IDC MarketGuide)
//   fault NAME [COUNT]                  the fault to inject (see each service)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PriceRow {
    std::string symbol, date;
    int64_t open, high, low, close, volume;
};
struct FundRow {
    std::string symbol;
    int field;
    std::string value;
};
struct OptionRow {
    std::string root, symbol, code, value;
};
struct NewsRow {
    std::string symbol, id, date, kind, text;
};
struct ErrorRow {
    std::string symbol;
    int number;
    std::string text;
};

struct Scenario {
    std::string today = "01/15/99", vendor = "0000", fault;
    int faultCount = 1;
    std::vector<PriceRow> prices;
    std::vector<FundRow> funds;
    std::vector<OptionRow> options;
    std::vector<NewsRow> news;
    std::vector<ErrorRow> errors;
    std::vector<int> wanted;

    const ErrorRow* errorFor(const std::string& symbol) const;
};

// False, with the line that is wrong, when the file cannot be read.
bool LoadScenario(const std::string& path, Scenario& scenario, std::string& error);
