// Reading profile strings: which line a lookup finds, how its value is cut
// and cleaned, the name lists, and files that hold nothing usable (which give
// the defaults and stay as they were).
#include "platform/profile/profile.h"
#include "tests/support/testhome.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace {

using lltest::readFile;
using lltest::writeFile;

class ProfileRead : public lltest::SuiteHomeTest {
protected:
    // Returns exactly the characters the call counts, embedded NULs included, so that name lists
    // can be compared whole: "Background" and its NUL come back as 11 characters.
    std::string get(const char* section, const char* key, const char* def, unsigned size = 256,
                    const char* file = "tov32.ini") {
        std::string out(size + 1, '#');
        unsigned n = GetPrivateProfileString(section, key, def, out.data(), size, file);
        return out.substr(0, n);
    }
};

// Several tests share this text, so a key added to the first [Paths] must also go into the
// expected name list. The header without its bracket opens no section: Inside stays in the second
// [paths], and a lookup in Paths misses it.
const char kSettings[] =
    "; settings of the suite\r\n"
    "[Paths]\r\n"
    "EquityPath = C:\\TOV\\DATA\\ \r\n"
    "Quoted=\"  two blanks  \"\r\n"
    "Single='x'\r\n"
    "Unpaired=\"x'\r\n"
    "Empty=\r\n"
    ";Hidden=1\r\n"
    "  ; Indented=2\r\n"
    "NoEquals\r\n"
    "Twice=first\r\n"
    "twice=second\r\n"
    "Number= -42abc\r\n"
    "Plus=+17\r\n"
    "[ colors ]\r\n"
    "Background=1\r\n"
    "[paths]\r\n"
    "Later=the first [Paths] is the one read\r\n"
    "[Unclosed\r\n"
    "Inside=of the second [paths]\r\n";

struct LookupCase {
    const char* section;
    const char* key;
    const char* def;
    // The size told to the call, terminating NUL included: 5 leaves room for the four characters
    // C:\T.
    unsigned size;
    const char* want;
};

TEST_F(ProfileRead, LookupsFollowTheWindowsRules) {
    writeFile(homeFile("tov32.ini"), kSettings);
    // The size limit holds for defaults as well as values found: "abcdef" with size 4 comes back
    // as "abc". With size 1 there is room for the NUL alone.
    const LookupCase cases[] = {
        {"PATHS", "equitypath", "-", 256, "C:\\TOV\\DATA\\"},       // case, blanks
        {" Paths\t", " EquityPath ", "-", 256, "C:\\TOV\\DATA\\"},  // the caller's blanks too
        {"Paths", "Quoted", "-", 256, "  two blanks  "},            // quotes keep inner blanks
        {"Paths", "Single", "-", 256, "x"},
        {"Paths", "Unpaired", "-", 256, "\"x'"},
        {"Paths", "Empty", "dflt", 256, ""},       // present, so not the default
        {"Paths", "Hidden", "dflt", 256, "dflt"},  // comment
        {"Paths", ";Hidden", "dflt", 256, "dflt"},
        {"Paths", "Indented", "dflt", 256, "dflt"},
        {"Paths", "NoEquals", "dflt", 256, "dflt"},
        {"Paths", "TWICE", "-", 256, "first"},
        {"Colors", "background", "-", 256, "1"},
        {"Paths", "Later", "dflt", 256, "dflt"},
        {"Paths", "Inside", "dflt", 256, "dflt"},
        {"Missing", "x", "dflt \t ", 256, "dflt"},  // default loses trailing blanks
        {"Missing", "x", nullptr, 256, ""},
        {"Paths", "EquityPath", "-", 5, "C:\\T"},  // cut at size - 1
        {"Paths", "EquityPath", "-", 1, ""},
        {"Missing", "x", "abcdef", 4, "abc"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + " size " + std::to_string(c.size));
        // Four characters more than the call is told of, so a write past the end lands on a '#'
        // and shows up below instead of damaging memory.
        std::string out(c.size + 4, '#');
        unsigned n = GetPrivateProfileString(c.section, c.key, c.def, out.data(), c.size, "tov32.ini");
        EXPECT_EQ(out.substr(0, n), c.want);
        // The count returned leaves out the NUL, so it is also the NUL's index, even for a cut
        // value: size 5 gives n = 4.
        EXPECT_EQ(out[n], '\0');
        EXPECT_EQ(out[c.size], '#') << "wrote past the buffer";
    }
}

TEST_F(ProfileRead, IntegersReadSignAndDigitsElseDefaultOrZero) {
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits gives 1; the read neither stops at the
    // largest int nor falls back to the default.
    writeFile(homeFile("tov32.ini"), kSettings + std::string("[Big]\r\nWraps=4294967297\r\n"));
    struct {
        const char* section;
        const char* key;
        int want;
    } cases[] = {
        {"Paths", "Number", -42}, {"Paths", "Plus", 17},   {"colors", "Background", 1}, {"Paths", "Single", 0},
        {"Paths", "Empty", 7},    {"Paths", "Missing", 7}, {"Nowhere", "x", 7},         {"Big", "Wraps", 1},
    };
    // The default 7 tells the outcomes apart: a missing key or an empty value gives 7, while text
    // without a leading number, such as x, gives 0. Reading -42abc stops at the a.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 7, "tov32.ini"), c.want);
    }
}

TEST_F(ProfileRead, NullSectionOrKeyListsNamesWithDoubleNul) {
    writeFile(homeFile("tov32.ini"), kSettings);
    using namespace std::string_literals;
    // The count takes in each name's own NUL but not the extra one that ends the list: 6 + 7 + 6 =
    // 19 here. Both Paths headers are listed, though lookups read the first.
    EXPECT_EQ(get(nullptr, nullptr, "dflt"), "Paths\0colors\0paths\0"s);
    EXPECT_EQ(get("Colors", nullptr, "dflt"), "Background\0"s);
    // Repeated keys are listed each time they occur, while comments and the line without an equals
    // sign are left out.
    EXPECT_EQ(get("paths", nullptr, "dflt"),
              "EquityPath\0Quoted\0Single\0Unpaired\0Empty\0Twice\0twice\0Number\0Plus\0"s);

    char out[12];
    std::fill(std::begin(out), std::end(out), '#');
    // Size 10 leaves 8 characters for names once two NULs are set aside: "Paths", its NUL and
    // "co". The 11th character compared below is the '#' just past the limit.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", out, 10, "tov32.ini"), 8u);
    EXPECT_EQ(std::string(out, 11), "Paths\0co\0\0#"s) << "a cut list ends with two NULs";

    std::fill(std::begin(out), std::end(out), '#');
    // A list request for a section that is not there ignores the default and gives an empty list,
    // still closed by two NULs.
    EXPECT_EQ(GetPrivateProfileString("Missing", nullptr, "dflt", out, 10, "tov32.ini"), 0u);
    EXPECT_EQ(std::string(out, 3), "\0\0#"s);
}

TEST_F(ProfileRead, BareNamesLieInTheSuiteHomeWhateverTheirCase) {
    writeFile(homeFile("TOVRpts.INI"), "[Report]\nName=Daily\n");
    EXPECT_EQ(get("report", "name", "-", 256, "tovrpts.ini"), "Daily");
    // The case of the file name is also ignored when the caller gives a full path.
    EXPECT_EQ(get("report", "name", "-", 256, (home() + "TOVRPTS.ini").c_str()), "Daily");
    EXPECT_EQ(get("report", "name", "-", 256, "other.ini"), "-");

    writeFile(homeFile("win.ini"), "[intl]\r\niDate=1\r\nsDate=.\r\n");
    // Just wide enough for one character and its NUL, so the separator must fit without being cut.
    char sep[2];
    EXPECT_EQ(GetProfileString("Intl", "sDate", "/", sep, sizeof sep), 1u);
    EXPECT_STREQ(sep, ".");
    EXPECT_EQ(GetProfileInt("intl", "idate", 0), 1);
    EXPECT_EQ(get("intl", "iDate", "-", 256, nullptr), "1") << "a null file name is win.ini";
}

TEST_F(ProfileRead, FileChangedInPlaceIsReadAgain) {
    // A file written long ago (whose text may be cached) and one written just
    // now; the change keeps the size and the inode, and a fresh file very
    // likely its timestamp tick too.
    for (bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "settled file" : "fresh file");
        writeFile(homeFile("tov32.ini"), "[A]\nk=1\n");
        if (settled) {
            // Access and modification time both go back a minute, which makes the file look long
            // unchanged.
            timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, homeFile("tov32.ini").c_str(), old, 0), 0);
        }
        EXPECT_EQ(get("A", "k", "-"), "1");
        // The second read may be answered from a cache filled by the first; the read after the
        // change must not be.
        EXPECT_EQ(get("A", "k", "-"), "1");
        writeFile(homeFile("tov32.ini"), "[A]\nk=2\n");
        EXPECT_EQ(get("A", "k", "-"), "2");
    }
}

TEST_F(ProfileRead, UnusableFilesGiveDefaultsAndStayAsTheyWere) {
    using namespace std::string_literals;
    const std::string files[] = {
        ""s,
        "[PATHS]\r\nEquityPa"s,                  // cut short in a key name
        "[PATH"s,                                // cut short in a header
        "\0\xff[\0PATHS]=\n\x1a\x1a\0=\r\r\r"s,  // binary
        "EquityPath=C:\\ before any section\r\n"s,
        "[PATHS\r\nEquityPath=C:\\\r\n"s,  // header never closed
        std::string(200000, '[') + "\n" + std::string(100000, '='),
    };
    int n = 0;
    for (const std::string& bytes : files) {
        SCOPED_TRACE("file " + std::to_string(n++));
        writeFile(homeFile("tov32.ini"), bytes);
        EXPECT_EQ(get("PATHS", "EquityPath", "dflt"), "dflt");
        EXPECT_EQ(GetPrivateProfileInt("PATHS", "netadmin", 5, "tov32.ini"), 5);
        get(nullptr, nullptr, "");
        get("PATHS", nullptr, "");
        // Lookups and list requests must leave even a damaged file byte for byte as it was, with
        // no repair or rewrite.
        EXPECT_EQ(readFile(homeFile("tov32.ini")), bytes);
    }
    // Counting the entries of the home also catches a temporary or backup file left behind by a
    // read.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home()), {}), 2) << "tov32.ini and run/";
}

TEST_F(ProfileRead, NonRegularFilesGiveDefaultsAndRefuseWrites) {
    std::filesystem::create_directory(homeFile("dir.ini"));
    // Opening a FIFO to read normally blocks until a writer comes, so a lookup that simply opened
    // it would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(homeFile("fifo.ini").c_str(), 0600), 0);
    for (const char* name : {"dir.ini", "fifo.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(get("A", "k", "dflt", 256, name), "dflt");
        EXPECT_EQ(WritePrivateProfileString("A", "k", "v", name), 0);
    }
}

}  // namespace
