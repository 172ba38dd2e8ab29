// The stored records: a new long's fields at their offsets, transaction
// numbers as stored and as text, and every byte of a record and an account
// record (texts past their NUL included) kept through a read and a write.
#include "portfolio/core/acctrecord.h"
#include "portfolio/core/transaction.h"
#include "tests/portfolio/core/portfoliohome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

using lltest::RecordBytes;
using namespace std::string_literals;

// Offsets count bytes in the stored record, not positions of members in the struct. A count
// running past the end gives a shorter string, so a record that is too short shows up as a
// mismatch.
std::string At(const std::string& bytes, size_t offset, size_t count) { return bytes.substr(offset, count); }

TEST(PortfolioRecord, NewLongStoresItsFieldsAtTheirOffsets) {
    Transaction t{};
    t.InitLong("ABCDEFGHI", 8000, 50, 100, 10, 1);
    const std::string bytes = RecordBytes(t);
    // The nine-character symbol is cut to eight and a NUL fills the ninth byte. The explicit
    // length keeps that NUL in the expected string.
    EXPECT_EQ(At(bytes, 9, 9), std::string("ABCDEFGH\0", 9));
    // The s suffix keeps zero bytes inside the literal; a plain literal would end at the first
    // one. Values are stored low byte first: 45 is 0x42340000, so the zeros lead.
    EXPECT_EQ(At(bytes, 61, 4), "\x00\x00\x34\x42"s);  // stopValue 45
    EXPECT_EQ(At(bytes, 65, 4), "\xCD\xCC\x4C\x3F");   // principalProtect 0.8
    EXPECT_EQ(At(bytes, 69, 4), "\xCD\xCC\x4C\x3F");   // profitProtect 0.8
    EXPECT_EQ(At(bytes, 73, 4), "\xCD\xCC\x4C\x3D");   // profitTrigger 0.05
    EXPECT_EQ(At(bytes, 18, 2), "\x00\x80"s);          // refDate: none
    EXPECT_EQ(bytes[54], 'V');
    EXPECT_EQ(bytes[6], 'H');
    EXPECT_EQ(At(bytes, 57, 4), "\x00\x00\x20\x42"s);  // signalPrice 40: the variable stop tested once
    EXPECT_EQ(bytes[4], 'O');
    EXPECT_EQ(bytes[5], 'B');
    EXPECT_EQ(At(bytes, 24, 2), "\x40\x1F");  // openDate 8000
}

TEST(PortfolioRecord, NumbersAreStoredAndPrinted) {
    struct Case {
        // The number and its sub-number share four bytes: the sub-number first, then the number in
        // three bytes, low byte first. 1004 is 0x3EC, hence EC 03 00.
        int number;
        char sub;
        std::string stored;
        const char* text;
    };
    // A sub-number of 0 prints no suffix. 200 is negative where char is signed, yet the text must
    // still read 1000.200, so the byte has to be taken as unsigned for printing.
    for (const Case& c : {Case{1004, 2, "\x02\xEC\x03\x00"s, "1004.2"}, Case{1004, 0, "\x00\xEC\x03\x00"s, "1004"},
                          Case{1000, static_cast<char>(200), "\xC8\xE8\x03\x00"s, "1000.200"}}) {
        Transaction t{};
        t.SetNumber(c.number, c.sub);
        EXPECT_EQ(At(RecordBytes(t), 0, 4), c.stored) << c.text;
        EXPECT_STREQ(t.NumberText(), c.text);
        int number = 0;
        char sub = 0;
        t.GetNumber(&number, &sub);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(sub, c.sub);
    }
}

TEST(PortfolioRecord, EveryByteReadIsWrittenBack) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(27);
    for (int round = 0; round < 20; ++round) {
        std::string stored(kTransactionSize, '\0');
        for (char& c : stored) c = static_cast<char>(random());
        // No initialiser here: decoding has to fill whatever encoding later writes. The check
        // compares bytes, not fields, because random bytes may form a float NaN, which is not
        // equal even to itself.
        Transaction t;
        DecodeTransaction(reinterpret_cast<const uint8_t*>(stored.data()), t);
        EXPECT_EQ(RecordBytes(t), stored);

        std::string account(kAcctRecordSize, '\0');
        for (char& c : account) c = static_cast<char>(random());
        AcctRecord a;
        DecodeAcctRecord(reinterpret_cast<const uint8_t*>(account.data()), a);
        std::string back(kAcctRecordSize, '\0');
        EncodeAcctRecord(a, reinterpret_cast<uint8_t*>(back.data()));
        EXPECT_EQ(back, account);
    }
}

TEST(PortfolioRecord, FieldsDecodeLittleEndianAndTextsStopAtEightCharacters) {
    std::string stored(kTransactionSize, '\0');
    stored.replace(9, 9, "ABCDEFGHI");           // a full field, no NUL: the ticker is its first 8 characters
    stored.replace(30, 4, "\x00\x00\x4C\x41"s);  // shares 12.75
    stored.replace(44, 2, "\x34\x12");           // lastDate 0x1234
    stored.replace(77, 2, "\x00\x80"s);          // updateDate none
    Transaction t;
    DecodeTransaction(reinterpret_cast<const uint8_t*>(stored.data()), t);
    EXPECT_EQ(t.Symbol(), "ABCDEFGH");
    EXPECT_EQ(t.shares, 12.75f);
    EXPECT_EQ(t.lastDate, 0x1234);
    EXPECT_EQ(t.updateDate, -32768);

    AcctRecord a{};
    // With no NUL among the eight characters, Name() has to stop by count.
    std::memcpy(a.name, "LONGNAME", 8);  // all eight bytes, no NUL
    a.hasGroup = 1;
    EXPECT_EQ(a.Name(), "LONGNAME");
}

TEST(PortfolioRecord, ClassLettersAndNonTradingClasses) {
    struct Case {
        ClassType type;
        char letter;
        bool nonTrading;
    };
    for (const Case& c :
         {Case{ctStock, 'S', false}, Case{ctWarrant, 'W', false}, Case{ctGroup, 'G', true}, Case{ctSector, 'K', true},
          Case{ctIndex, 'I', true}, Case{ctMutualFund, 'M', false}, Case{ctFutures, 'F', false},
          Case{ctMarket, ' ', false}, Case{ctPortFGroup, ' ', false}, Case{ctUndefined, ' ', false}}) {
        // Types without a letter of their own must store a space, not the zero the record starts
        // with.
        Transaction t{};
        t.SetClassLetter(c.type);
        EXPECT_EQ(t.classLetter, c.letter) << c.type;
        EXPECT_EQ(t.IsNonTrading() != 0, c.nonTrading) << c.type;
    }
}

}  // namespace
