// The custom indicator definitions file: its two record sizes, ids given in
// reading order to the definitions whose rule files exist, the edits, and a
// rewrite that replaces the file only once it is complete.
#include "indicators/custind.h"
#include "indicators/internal/libfiles.h"
#include "tests/indicators/customfile.h"
#include "tests/indicators/indicatorhome.h"

#include <cstring>

namespace lltest {
namespace {

// Puts a definitions file and small rule files into the test's home directory, lets CCustIndFile
// open them, and checks both the descriptors it returns and the bytes left on disk. Edits happen
// inside a block, so the object is destroyed before the file is read again. WriteRules has to run
// before the open, since a definition without its rule file is dropped on reading.
class CustomFileTest : public IndicatorHome {
protected:
    void WriteRules(std::initializer_list<const char*> names) {
        for (const char* name : names) writeFile(homeFile(name), "rule file");
    }
};

TEST_F(CustomFileTest, AVersionOneFileLosesTheDefinitionsWhoseRulesAreGone) {
    WriteRules({"one.rul", "three.rul"});
    // Two has no rule file, so Three moves up to the second id. Its path begins with a dot and a
    // backslash and must still lead to three.rul in the home directory.
    writeFile(homeFile("rwkind.def"),
              CustomFileBytes(1, {{"One", "one.rul"}, {"Two", "two.rul"}, {"Three", ".\\three.rul", "T1", "T2", 6}}));
    {
        CCustIndFile file(2);
        EXPECT_EQ(file.IsBad(), 0);
        CustIndDesc* one = file.GetFirstIndDesc();
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->id, 8192);
        EXPECT_STREQ(one->name, "One");
        EXPECT_EQ(one->dataClass, 0);
        const uint64_t ruleTime = ll::LastWriteTime(homeFile("one.rul").c_str());
        // The descriptor holds the time as two 32-bit halves, joined here to compare with the
        // 64-bit value.
        EXPECT_EQ((uint64_t{one->ruleFileTime.dwHighDateTime} << 32) | one->ruleFileTime.dwLowDateTime, ruleTime);
        CustIndDesc* three = file.GetNextIndDesc();
        ASSERT_NE(three, nullptr);
        EXPECT_EQ(three->id, 8193);
        EXPECT_STREQ(three->name, "Three");
        EXPECT_STREQ(three->udfName2, "T2");
        EXPECT_EQ(three->plotClass, 6);
        EXPECT_EQ(three->level1, 70);
        EXPECT_EQ(file.GetNextIndDesc(), nullptr);
        EXPECT_EQ(file.GetNextIndDesc(), nullptr);
    }
    // Written back as version 2: two records of 428 bytes.
    const std::string bytes = readFile(homeFile("rwkind.def"));
    ASSERT_EQ(bytes.size(), 860u);
    // The explicit length is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(ll::LoadI32(bytes.data() + 4), 8192);
    EXPECT_STREQ(bytes.data() + 4 + 428 + 271, "Three");
    // A version 1 record has no data class, so the field at offset 424 is written as 0.
    EXPECT_EQ(ll::LoadI32(bytes.data() + 4 + 428 + 424), 0);

    CCustIndFile again(1);
    EXPECT_STREQ(again.GetFirstIndDesc()->name, "One");
    EXPECT_STREQ(again.GetNextIndDesc()->name, "Three");
}

TEST_F(CustomFileTest, DefinitionsAreFoundByExactNameAddedAndRemoved) {
    WriteRules({"a.rul"});
    writeFile(homeFile("rwkind.def"), CustomFileBytes(2, {{"Trend", "a.rul"}}));
    {
        CCustIndFile file(2);
        EXPECT_EQ(file.FindIndDesc("trend"), nullptr);
        CustIndDesc copy = *file.FindIndDesc("Trend");
        std::strcpy(copy.name, "Trend 2");
        EXPECT_EQ(file.AddIndDesc(&copy), 1);
        EXPECT_EQ(file.FindIndDesc("Trend 2")->id, 8193);
        EXPECT_EQ(file.DelIndDesc("Trend"), 1);
        EXPECT_EQ(file.DelIndDesc("Trend"), 0);
        EXPECT_STREQ(file.GetFirstIndDesc()->name, "Trend 2");
    }
    CCustIndFile file(1);
    EXPECT_STREQ(file.GetFirstIndDesc()->name, "Trend 2");
    EXPECT_EQ(file.GetFirstIndDesc()->id, 8192);  // ids are given anew on each read
}

TEST_F(CustomFileTest, AMissingFileIsEmptyAndAnUnopenableOneIsBad) {
    {
        CCustIndFile file(2);
        EXPECT_EQ(file.IsBad(), 0);
        EXPECT_EQ(file.GetFirstIndDesc(), nullptr);
    }
    // Opening with 2 leaves a file of just the version number, without records.
    EXPECT_EQ(readFile(homeFile("rwkind.def")), std::string("\x02\x00\x00\x00", 4));

    // A directory in the file's place makes the open fail whatever permissions the test runs with.
    ASSERT_EQ(unlink(homeFile("rwkind.def").c_str()), 0);
    ASSERT_EQ(mkdir(homeFile("rwkind.def").c_str(), 0755), 0);
    CCustIndFile file(2);
    EXPECT_EQ(file.IsBad(), 1);
}

TEST_F(CustomFileTest, ARewriteThatDiesLeavesTheOldFileWhole) {
    WriteRules({"a.rul"});
    const std::string old = CustomFileBytes(1, {{"Trend", "a.rul"}});
    writeFile(homeFile("rwkind.def"), old);
    // A version 1 file is rewritten without any edit. The old bytes are stored once, before the
    // loop, so later rounds also rely on earlier ones having left them whole.
    for (KillCall call : {KillCall::Write, KillCall::Fsync, KillCall::Rename}) {
        const KillRun run = RunKilledAt(call, 1, [] { CCustIndFile file(2); });
        // Unless the kill took place, the comparison below would say nothing about an interrupted
        // rewrite.
        EXPECT_TRUE(run.killed);
        EXPECT_EQ(readFile(homeFile("rwkind.def")), old);
    }
}

}  // namespace
}  // namespace lltest
