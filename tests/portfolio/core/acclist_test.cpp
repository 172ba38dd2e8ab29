// The account list file: what an empty list saves, the order of names, the
// rules for adding an account (new, adopted, duplicate, foreign file, unsafe
// name), old versions handed to the upgrade once, saves that cannot be made,
// and one record rewritten in place.
#include "portfolio/core/acclist.h"
#include "platform/winmsg/dialoghost.h"
#include "portfolio/core/pftfile.h"
#include "tests/portfolio/core/portfoliohome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace lltest;
using namespace std::string_literals;

// Fields not given stay zero, so two records built from the same arguments encode to the same
// bytes and whole files can be compared.
AcctRecord Account(const char* name, const char* description = "") {
    AcctRecord a{};
    ll::CopyText(a.name, name);
    ll::CopyText(a.description, description);
    return a;
}

std::string AccountBytes(const AcctRecord& a) {
    std::string bytes(kAcctRecordSize, '\0');
    EncodeAcctRecord(a, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// Records follow the version word in the order given, without sorting, so a test can write a list
// that is out of order. The word is two bytes, low byte first: 04 41 is 0x4104, the version these
// tests load as current.
std::string ListBytes(const std::vector<AcctRecord>& records, const std::string& version = "\x04\x41") {
    std::string bytes = version;
    for (const AcctRecord& a : records) bytes += AccountBytes(a);
    return bytes;
}

class AccountListFile : public PortfolioHome {
protected:
    // Taking the messages also empties the queue. The result is dropped here so that later counts
    // cover only what the test itself caused.
    AccountListFile() { TakeHeadlessMessages(); }
    std::string path = AccountListPath();

    std::vector<std::string> Names(const AccountList& list) {
        std::vector<std::string> names;
        for (const AcctRecord& a : list.records) names.emplace_back(a.Name());
        return names;
    }
};

TEST_F(AccountListFile, AVersionWordAloneLoadsEmptyAndSavesTwoBytes) {
    EXPECT_EQ(path, homeFile("prf/acclist.acl"));
    AccountList list;
    EXPECT_EQ(list.Load(path.c_str()), kAccountListMissing);
    writeFile(path, "\x04\x41");
    EXPECT_EQ(list.Load(path.c_str()), kAccountListRead);
    EXPECT_TRUE(list.records.empty());
    // A file of no bytes loads as foreign, since it has no version word, yet Save still fills it.
    // Save needs the file to exist, not to be a valid list.
    writeFile(path, "");
    EXPECT_EQ(list.Load(path.c_str()), kAccountListForeign);
    EXPECT_EQ(list.Save(path.c_str()), 1);
    EXPECT_EQ(readFile(path), "\x04\x41");
}

TEST_F(AccountListFile, NamesSortWithLettersLowerCased) {
    // The lower-cased keys are ab, b, a_x, aa and ab. The underscore (0x5F) sorts before 'a'
    // (0x61) but after 'A' (0x41), so folding to upper case instead would put Aa ahead of a_x.
    // "ab" and "aB" have equal keys and keep their order from the file.
    writeFile(path, ListBytes({Account("ab"), Account("B"), Account("a_x"), Account("Aa"), Account("aB")}));
    AccountList list;
    ASSERT_EQ(list.Load(path.c_str()), kAccountListRead);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a_x", "Aa", "ab", "aB", "B"}));
    ASSERT_EQ(list.Save(path.c_str()), 1);
    EXPECT_EQ(readFile(path), ListBytes({Account("a_x"), Account("Aa"), Account("ab"), Account("aB"), Account("B")}));
}

TEST_F(AccountListFile, AddingAccountsByTheFileRules) {
    AccountList list;
    AcctRecord fresh = Account("NEW", "typed");
    EXPECT_EQ(list.AddAccount(fresh), 1);
    EXPECT_EQ(readFile(PortfolioFilePath("NEW")), "");  // created empty

    // An unlisted portfolio is adopted: its stored record under the typed name.
    AcctRecord stored = Account("STORE", "Stored description");
    ll::CopyText(stored.comments, "kept");
    stored.hasGroup = 1;
    stored.cashBalance = 1234.5f;
    const std::string header = "\x05\x50"s + AccountBytes(stored);
    writeFile(PortfolioFilePath("abc"), header);
    AcctRecord typed = Account("abc", "typed");
    // AddAccount changes the record passed in: the typed description gives way to the stored one,
    // and the caller then holds what the portfolio file says.
    EXPECT_EQ(list.AddAccount(typed), 1);
    EXPECT_EQ(typed.Name(), "abc");
    EXPECT_STREQ(typed.description, "Stored description");
    EXPECT_STREQ(typed.comments, "kept");
    EXPECT_EQ(typed.hasGroup, 1);
    EXPECT_EQ(typed.cashBalance, 1234.5f);
    // Adoption only reads the portfolio; its bytes stay as they were.
    EXPECT_EQ(readFile(PortfolioFilePath("abc")), header);
    // The new name goes to its sorted place, not to the end: "abc" precedes "NEW" although 'N' is
    // the smaller byte.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"abc", "NEW"}));
    EXPECT_TRUE(TakeHeadlessMessages().empty());

    // A listed name in another case is a duplicate, with or without its file.
    for (const char* name : {"ABC", "new"}) {
        AcctRecord again = Account(name);
        EXPECT_EQ(list.AddAccount(again), 0) << name;
        // Taking the messages in each pass leaves the queue empty for the next name, so a count of
        // one means one message per refusal.
        const std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown[0].text, "The account name you have entered already exists.");
    }
    // Where file names are case-sensitive, this is a different file from NEW's, so a duplicate
    // that got as far as creating its portfolio would show here.
    EXPECT_FALSE(std::filesystem::exists(PortfolioFilePath("new")));

    // A file that is not a portfolio, and names that cannot stand as a file stem, add nothing.
    writeFile(PortfolioFilePath("old"), "\x04\x50"s + std::string(86, 'x'));
    for (const char* name : {"old", "../up", "a/b", ""}) {
        AcctRecord refused = Account(name);
        EXPECT_EQ(list.AddAccount(refused), 0) << name;
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"abc", "NEW"}));
    // "../up" joined to the portfolio directory would have landed here, one level up.
    EXPECT_FALSE(std::filesystem::exists(homeFile("up.pft")));
    // Unlike a duplicate, these refusals queue no message.
    EXPECT_TRUE(TakeHeadlessMessages().empty());
}

TEST_F(AccountListFile, OldVersionsGoToTheUpgradeOnce) {
    for (const char* version : {"\x01\x41", "\x02\x41", "\x03\x41"}) {
        writeFile(path, ListBytes({Account("A")}, version));
        std::vector<int> seen;
        AccountList list;
        // This callback leaves the file old. Load calls it once, finds no current version
        // afterwards and reports the list as old instead of trying again.
        EXPECT_EQ(list.Load(path.c_str(), [&](int v) { seen.push_back(v); }), kAccountListOld);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_TRUE(list.records.empty());
        EXPECT_EQ(list.Load(path.c_str()), kAccountListOld);

        seen.clear();
        // Here the callback rewrites the file in the current version, and the same Load call goes
        // on to read the new records.
        EXPECT_EQ(list.Load(path.c_str(),
                            [&](int v) {
                                seen.push_back(v);
                                writeFile(path, ListBytes({Account("A"), Account("B")}));
                            }),
                  kAccountListRead);
        // The callback receives the whole version word: bytes 01 41 arrive as 0x4101.
        EXPECT_EQ(seen, std::vector<int>{0x4100 + version[0]});
        EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B"}));
    }
    writeFile(path, ListBytes({Account("A")}, "\x05\x41"));
    AccountList list;
    // A version above the current one is foreign, not old, so the upgrade must not be called.
    EXPECT_EQ(list.Load(path.c_str(), [](int) { ADD_FAILURE(); }), kAccountListForeign);
}

TEST_F(AccountListFile, SavesThatCannotBeMadeKeepTheFile) {
    AccountList list;
    // Insert changes only the list in memory; the file is left to Save.
    list.Insert(Account("A"));
    EXPECT_EQ(list.Save(path.c_str()), 0);  // missing: nothing is made
    EXPECT_FALSE(std::filesystem::exists(path));
    writeFile(path, "\x04\x41");
    chmod(path.c_str(), 0444);
    EXPECT_EQ(list.Save(path.c_str()), 0);
    EXPECT_EQ(readFile(path), "\x04\x41");
    chmod(path.c_str(), 0644);
    // The list still holds its record after two failed saves, so the same object can be saved once
    // the file is writable.
    EXPECT_EQ(list.Save(path.c_str()), 1);
    EXPECT_EQ(readFile(path), ListBytes({Account("A")}));
}

TEST_F(AccountListFile, ARecordIsRewrittenInPlaceAndReadByItsExactName) {
    const std::string before = ListBytes({Account("AAA", "first"), Account("BBB", "second"), Account("CCC", "third")});
    writeFile(path, before + "tail");  // a fragment after the records stays as it is
    AcctRecord edited = Account("BBB", "edited");
    edited.cashBalance = 99;
    EXPECT_EQ(RewriteAccountRecord(edited), 1);
    std::string expected = before + "tail";
    // The second record starts after the version word and one record, at 2 + 86 = 88. The
    // replacement has the same length, so CCC and the tail do not move.
    expected.replace(2 + kAcctRecordSize, kAcctRecordSize, AccountBytes(edited));
    EXPECT_EQ(readFile(path), expected);

    // Case matters here, whereas AddAccount treats names that differ only in case as the same
    // account.
    EXPECT_EQ(RewriteAccountRecord(Account("bbb")), 0);  // looked up exactly
    EXPECT_EQ(RewriteAccountRecord(Account("ZZZ")), 0);
    EXPECT_EQ(readFile(path), expected);

    AcctRecord read{};
    EXPECT_EQ(ReadAccountRecord("BBB", read), 1);
    EXPECT_STREQ(read.description, "edited");
    EXPECT_EQ(ReadAccountRecord("bbb", read), 0);

    // The name matches, but in a file of an older version records are neither rewritten nor read.
    writeFile(path, ListBytes({Account("BBB")}, "\x03\x41"));
    EXPECT_EQ(RewriteAccountRecord(edited), 0);
    EXPECT_EQ(ReadAccountRecord("BBB", read), 0);
}

}  // namespace
