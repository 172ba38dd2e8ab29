// Rule files: the scrambler with the suite's key, lengths the file does not
// hold, the magic, and plain text files.
#include "platform/profile/profile.h"
#include "rules/rtt.h"
#include "tests/rules/rulehome.h"

namespace {

using lltest::writeFile;

// The key is written once the base class has set up the suite's home, and before any test body
// runs, so scrambled files can be read from the first compile on.
class RuleFile : public lltest::RuleHome {
protected:
    RuleFile() { WritePrivateProfileString("Security", "ScrambleKey", "QWPMZRTUV", "tov32.ini"); }

    // The header is the magic, then flag and length as four bytes each, low byte first. The length
    // is the caller's and is not checked against text, which lets a test claim more or fewer bytes
    // than follow. The path is the same each time, so compile one file before writing the next.
    std::string Write(const std::string& magic, uint32_t flag, uint32_t length, const std::string& text) {
        std::string bytes = magic;
        for (uint32_t v : {flag, length})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        bytes += text;
        writeFile(homeFile("set.rwk"), bytes);
        return homeFile("set.rwk");
    }
    int CompileFile(const std::string& path) {
        std::string copy = path;
        return RTTCompileRTTFile(nullptr, copy.data());
    }
    // A null from the first find means no rules and gives an empty list. The names are copied into
    // strings, so they do not depend on the find state afterwards.
    std::vector<std::string> Rules() {
        std::vector<std::string> names;
        RTTFindState s;
        for (char* n = RTTFindFirstRule(&s); n; n = RTTFindNextRule(&s)) names.push_back(n);
        return names;
    }
};

TEST_F(RuleFile, TheScramblerIsItsOwnInverse) {
    std::string text = "r if [Close] > 10.\r\n";
    const std::string scrambled = {0x63, 0x37, 0x79, 0x6B, 0x3A, 0x49, 0x57, 0x79, 0x79, 0x62,
                                   0x72, 0x4D, 0x2D, 0x24, 0x32, 0x25, 0x25, 0x38, 0x0D, 0x0A};
    RTTDecode(text.data());
    EXPECT_EQ(text, scrambled);
    // The same call scrambles and restores, in place; the tests below rely on this to make their
    // scrambled input.
    RTTDecode(text.data());
    EXPECT_EQ(text, "r if [Close] > 10.\r\n");
    // The literal is split because "\xE9A" would be read as one longer hex escape. The byte above
    // 0x7F passes through unchanged, while the letter after it is scrambled.
    std::string high =
        "\xE9"
        "A";
    RTTDecode(high.data());
    EXPECT_EQ(high,
              "\xE9"
              "V");
}

TEST_F(RuleFile, FilesCompileWhatTheyHold) {
    std::string scrambled = "r if [Close] > 10.\r\ns if [Open] > 1.";
    RTTDecode(scrambled.data());
    EXPECT_EQ(CompileFile(Write("QUAM", 1, static_cast<uint32_t>(scrambled.size()), scrambled)), 1);
    EXPECT_EQ(Rules().size(), 2u);
    // Lengths beyond the file, 0xFFFFFFFF too, compile the bytes present.
    for (uint32_t length : {200u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
        // The text is 18 bytes long. The two largest lengths are also the edge values of a signed
        // 32-bit number: -1 and the maximum.
        EXPECT_EQ(CompileFile(Write("QUAM", 0, length, "r if [Close] > 10.")), 1) << length;
        EXPECT_EQ(Rules(), (std::vector<std::string>{"r"}));
    }
    // A length short of the text cuts it.
    EXPECT_EQ(CompileFile(Write("QUAM", 0, 18, "r if [Close] > 10. s if 1 > 0.")), 1);
    // Byte 18 is the full stop that ends r, so r is complete and s is never seen.
    EXPECT_EQ(Rules(), (std::vector<std::string>{"r"}));
    // With length 0 the unfinished "r if" is not read: compiling nothing succeeds, and it also
    // clears the rules of the compile before.
    EXPECT_EQ(CompileFile(Write("QUAM", 0, 0, "r if")), 1);
    EXPECT_TRUE(Rules().empty());

    lltest::MessageWindow window;
    std::string path = Write("QUAX", 0, 4, "r if");
    EXPECT_EQ(RTTCompileRTTFile(window.handle(), path.data()), 0);
    // A wrong magic fails by return value alone, with no diagnostic sent to the window.
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(CompileFile(homeFile("absent.rwk")), 0);
    // Three bytes cannot hold even the four-byte magic.
    writeFile(homeFile("short.rwk"), "QUA");
    EXPECT_EQ(CompileFile(homeFile("short.rwk")), 0);

    writeFile(homeFile("plain.txt"), "r if [Close] > 10.\nt if 1 > 0.");
    std::string txt = homeFile("plain.txt");
    EXPECT_EQ(RTTCompileTxtFile(nullptr, txt.data()), 1);
    EXPECT_EQ(Rules().size(), 2u);
}

TEST_F(RuleFile, WithoutAKeyAScrambledFileDoesNotCompile) {
    // A null value deletes the key from the profile.
    WritePrivateProfileString("Security", "ScrambleKey", nullptr, "tov32.ini");
    std::string text = "r if [Close] > 10.";
    EXPECT_EQ(CompileFile(Write("QUAM", 1, static_cast<uint32_t>(text.size()), text)), 0);
    const std::string log = lltest::readFile(homeFile("sysmsg.log"));
    EXPECT_NE(log.find("ScrambleKey"), std::string::npos);
    // The failure is logged as exactly one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    // With flag 0 the same text compiles, so the key is needed only for scrambled files.
    EXPECT_EQ(CompileFile(Write("QUAM", 0, static_cast<uint32_t>(text.size()), text)), 1);
}

}  // namespace
