// Renaming a ticker in the portfolios of the listed accounts: matching
// records get the new symbol in place, every other byte stays, and files of
// another format, or of a name that is no file stem, are left alone.
#include "portfolio/core/acclist.h"
#include "portfolio/core/renamesymbol.h"
#include "tests/portfolio/core/portfoliohome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lltest;
using namespace std::string_literals;

class RenameSymbol : public PortfolioHome {};

TEST_F(RenameSymbol, MatchingRecordsTakeTheNewSymbol) {
    AccountList accounts;
    for (const char* name : {"ONE", "OLDFMT", "../ONE"}) {  // the last is no file stem: passed over
        AcctRecord a{};
        ll::CopyText(a.name, name);
        accounts.Insert(a);
    }
    writeFile(AccountListPath(), "");
    ASSERT_EQ(accounts.Save(AccountListPath().c_str()), 1);

    TransBook book;
    for (const char* symbol : {"OLD", "XYZ", "OLD"}) {
        Transaction t{};
        book.NewRecord(t);
        t.InitLong(symbol, 100, 10, 5, 0, 1);
        ll::CopyText(t.note, "a note");
        t.symbol[6] = 'q';  // a byte after the symbol's NUL
        ASSERT_TRUE(book.Add(t));
    }
    SaveBook(PortfolioFilePath("ONE"), book);
    const std::string before = readFile(PortfolioFilePath("ONE"));
    std::string olderFile = "\x04\x50"s + std::string(86 + 634, '\0');
    olderFile.replace(88 + 9, 3, "OLD");
    writeFile(PortfolioFilePath("OLDFMT"), olderFile);

    writeFile(homeFile("ONE.pft"), before);  // where "../ONE" would lead

    ReplaceSymbolInPortfolios("OLD", "NEW");
    const std::string after = readFile(PortfolioFilePath("ONE"));
    ASSERT_EQ(after.size(), before.size());
    std::string expected = before;
    for (int record : {0, 2}) expected.replace(88 + 634 * record + 9, 4, "NEW\0"s);
    EXPECT_EQ(after, expected);  // the middle record, the trailing bytes and the header unchanged
    EXPECT_EQ(readFile(PortfolioFilePath("OLDFMT")), olderFile);
    EXPECT_EQ(readFile(homeFile("ONE.pft")), before);

    ReplaceSymbolInPortfolios("new", "ZZZ");  // symbols match exactly
    EXPECT_EQ(readFile(PortfolioFilePath("ONE")), expected);
}

}  // namespace
