// The fundamentals tables on real record files: their record and index
// definitions (read back as the bytes a record is stored in), whole-record
// replacement, the deletes of one ticker that leave a ticker it begins, the
// criteria's unused last bytes, and the file tests of a table's two halves.
#include "tests/fundamentals/fundhome.h"

#include "platform/base/le.h"
#include "platform/suiteio/files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FundTables : public lltest::FundHome {
protected:
    std::string dir() const { return homeFile("eq/"); }
    // The stored bytes of every record of a table, in record order.
    template <class Table>
    std::vector<std::string> Records(int size) {
        // The size also picks the table name, so Table and size must belong together: FundData
        // with kFundRecordSize, CritData with kCritRecordSize. The 1 opens a table for reading;
        // the tests that change records through a table pass 2.
        Table table(1, size == kFundRecordSize ? funddata : fundcrit, dir().c_str());
        std::vector<std::string> out;
        for (int more = table.DbFirst(0); more; more = table.DbNext(0)) {
            std::string bytes(static_cast<size_t>(size), '\0');
            table.GetRawBuffer(bytes.data(), size);
            out.push_back(bytes);
        }
        return out;
    }
};

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up from becoming negative indexes. The braces make a
    // string of two characters: 0x4d gives 4 and d.
    for (unsigned char b : bytes) out += std::string{digits[b >> 4], digits[b & 15]};
    return out;
}

TEST_F(FundTables, RecordsLieFieldByFieldAtTheListedOffsetsAndIndexesTakeTheListedFields) {
    // Numbers with two different bytes show the byte order: 0x1234 is stored as 34 12. As a double
    // 12.5 is 0x4029000000000000, so its 29 40 comes last. The fields take 24 bytes without
    // padding.
    ASSERT_TRUE(WriteFundValues({Value("IBM", 0x1234, 12.5, 77, 0x0102)}));
    // tick[9] service fieldnum bdte value(double, unaligned) rank
    EXPECT_EQ(Hex(Records<FundData>(kFundRecordSize).at(0)),
              "49424d000000000000"
              "4d"
              "3412"
              "0201"
              "0000000000002940"
              "4d00");
    // The fields up to usign fill 37 bytes, and RUpper and RLower 16 more, which are zero in a new
    // record. The weight of 0.5 starts at byte 7, so it lies unaligned.
    CritDesc c = Criterion(0x0203, 'S', 'D', 0.5);
    c.LowerLimit = 1, c.LowerValue = 2, c.lsign = 'G', c.UpperLimit = 1, c.UpperValue = -1, c.usign = 'L';
    ASSERT_TRUE(WriteCriteria({c}));
    // fieldnum service rank order source weight LowerLimit LowerValue lsign UpperLimit UpperValue usign RUpper RLower
    EXPECT_EQ(Hex(Records<CritData>(kCritRecordSize).at(0)),
              "0302"
              "4d"
              "0100"
              "44"
              "53"
              "000000000000e03f"
              "0100"
              "0000000000000040"
              "47"
              "0100"
              "000000000000f0bf"
              "4c"
              "00000000000000000000000000000000");

    FundData data(1, funddata, dir().c_str());
    CritData crit(1, fundcrit, dir().c_str());
    const char* dataFields[] = {"tick", "service", "fieldnum", "bdte", "value", "rank"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(data.GetFieldNumber(dataFields[i]), i) << dataFields[i];
    const char* critFields[] = {"fieldnum",   "service", "rank",       "order",      "source", "weight", "LowerLimit",
                                "LowerValue", "lsign",   "UpperLimit", "UpperValue", "usign",  "RUpper", "RLower"};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(crit.GetFieldNumber(critFields[i]), i) << critFields[i];
    NDXINFO info{};
    ASSERT_TRUE(data.GetIndexInfo("fdata", &info));
    // An index lists its fields by number, ended by 0xFF: 0, 1 and 2 are tick, service and
    // fieldnum. The length is given because the text starts with a zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.fields), 4), std::string("\0\1\2\xFF", 4));
    ASSERT_TRUE(crit.GetIndexInfo("fldindx", &info));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.fields), 3), std::string("\0\1\xFF", 3));
    // The keys are the listed formats: "sci" and "ic".
    const int index = data.OpenIndex("fdata");
    char key[NDX_MAXKEY];
    char service = 'M';
    int16_t field = 0x1234;
    // One format letter stands for each key field: s takes the string itself, c and i the
    // addresses of a char and a 16-bit number, so the variables must have these types.
    data.MakeKey(index, key, "sci", "IBM", &service, &field);
    EXPECT_TRUE(data.DbSearch(index, key, NDX_EXACT));
}

TEST_F(FundTables, AnExistingKeyIsReplacedWholeAndFoundByItsKey) {
    // Three values make two keys. The third has the ticker, service and field of the first and
    // replaces its value, date and rank, even though the new rank is -1.
    ASSERT_TRUE(WriteFundValues({Value("AB", 12, 1.5, 3, 100), Value("AB", 13, 7), Value("AB", 12, 2.5, -1, 200)}));
    EXPECT_EQ(Records<FundData>(kFundRecordSize).size(), 2u);
    const FundDesc found = Stored("AB", 12);
    EXPECT_EQ(found.value, 2.5);
    EXPECT_EQ(found.rank, -1);
    EXPECT_EQ(found.bdte, 200);
    FundDesc other = Value("AB", 12, 0);
    other.service = 'X';  // another service's key
    FundData data(1, funddata, dir().c_str());
    EXPECT_FALSE(data.FindFundamentals(&other));
}

TEST_F(FundTables, TickerDeletesLeaveATickerThatBeginsWithTheSameLetters) {
    // A and ABC are neighbours of AB in name, so a delete that compared only the first letters
    // would reach ABC.
    const std::vector<FundDesc> values = {Value("AB", 12, 1, 5),  Value("AB", 13, 2, -1),    Value("AB", 998, 734, 0),
                                          Value("ABC", 12, 3, 7), Value("ABC", 998, 500, 0), Value("A", 12, 4, 9)};
    ASSERT_TRUE(WriteFundValues(values));
    {
        // The block destroys the table object before Stored opens the table again.
        FundData data(2, funddata, dir().c_str());
        data.DeleteRanksForTicker("AB");
    }
    EXPECT_EQ(Stored("AB", 998).rank, -2) << "the rating record is deleted";
    // The other records keep their value and lose only the rank: 5 becomes -1.
    EXPECT_EQ(Stored("AB", 12).rank, -1);
    EXPECT_EQ(Stored("AB", 12).value, 1);
    EXPECT_EQ(Stored("AB", 13).rank, -1);
    EXPECT_EQ(Stored("ABC", 12).rank, 7);
    EXPECT_EQ(Stored("ABC", 998).value, 500);
    EXPECT_EQ(Stored("A", 12).rank, 9);
    {
        FundData data(2, funddata, dir().c_str());
        EXPECT_EQ(data.DelFundamentalsForTicker("AB"), 0);
        EXPECT_EQ(data.DelFundamentalsForTicker("ABCDEFGHIJ"), 0) << "a name longer than a symbol names none";
    }
    EXPECT_EQ(Stored("AB", 12).rank, -2);
    EXPECT_EQ(Stored("AB", 13).rank, -2);
    // Of six records the rating went with the first delete and fields 12 and 13 with the second,
    // leaving two of ABC and one of A.
    EXPECT_EQ(Records<FundData>(kFundRecordSize).size(), 3u);
}

TEST_F(FundTables, CriteriaKeepWhatTheTableHoldsInTheirLastSixteenBytes) {
    ASSERT_TRUE(WriteCriteria({Criterion(12, 'M')}));
    {
        // The outside program's bytes after the 37 the suite uses.
        CritData crit(2, fundcrit, dir().c_str());
        ASSERT_TRUE(crit.DbFirst(0));
        std::string bytes(kCritRecordSize, '\0');
        crit.GetRawBuffer(bytes.data(), kCritRecordSize);
        // Bytes 37 to 52 get 0xC5 to 0xD4, all different and none zero, so a lost or shifted byte
        // is noticed.
        for (int i = kCritDescSize; i < kCritRecordSize; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>(0xA0 + i);
        // The bytes go back into the buffer of the record that DbFirst selected, and DbUpdate then
        // stores it.
        crit.PutRawBuffer(bytes.data(), kCritRecordSize);
        ASSERT_TRUE(crit.DbUpdate());
    }
    CritDesc changed = Criterion(12, 'S', 'D', 3);
    ASSERT_TRUE(WriteCriteria({changed, Criterion(14, 'M')}));
    const auto records = Records<CritData>(kCritRecordSize);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][6], 'S');
    EXPECT_EQ(ll::LoadF64(records[0].data() + 7), 3.0);
    for (int i = kCritDescSize; i < kCritRecordSize; ++i)
        EXPECT_EQ(static_cast<unsigned char>(records[0][static_cast<size_t>(i)]), 0xA0 + i) << i;
    EXPECT_EQ(records[1].substr(kCritDescSize), std::string(16, '\0')) << "a new record starts from zeros";
    CritData crit(1, fundcrit, dir().c_str());
    CritDesc found{};
    // Field number and service are the whole key; FindCritera fills in the rest.
    found.fieldnum = 12;
    found.service = 'M';
    ASSERT_TRUE(crit.FindCritera(&found));
    EXPECT_EQ(found.order, 'D');
    EXPECT_EQ(found.weight, 3);
}

TEST_F(FundTables, BothHalvesMustExistAndDeletingTakesBothWhateverTheirCase) {
    const std::string stem = dir() + "funddata";
    EXPECT_EQ(FundamentalFilesExist(stem.c_str()), 0);
    ASSERT_TRUE(WriteFundValues({Value("AB", 12, 1)}));
    EXPECT_NE(FundamentalFilesExist(stem.c_str()), 0);
    // With the .adf half in place and the .ndx half moved away the answer must be 0 again; the
    // name is put back so that the delete finds both.
    ASSERT_EQ(std::rename((stem + ".ndx").c_str(), (stem + ".ndx.away").c_str()), 0);
    EXPECT_EQ(FundamentalFilesExist(stem.c_str()), 0);
    ASSERT_EQ(std::rename((stem + ".ndx.away").c_str(), (stem + ".ndx").c_str()), 0);
    EXPECT_EQ(DeleteDbaseFiles(stem.c_str()), 1);
    EXPECT_LT(TOV_Access((stem + ".adf").c_str()), 0);
    EXPECT_LT(TOV_Access((stem + ".ndx").c_str()), 0);
    EXPECT_EQ(DeleteDbaseFiles(stem.c_str()), 1) << "nothing left to delete is no failure";
}

}  // namespace
