// The key layout callers decode themselves: the exact bytes MakeKey writes for
// each format the suite uses, the reader's answers on good and broken keys,
// and MakeKey's bound on the index's key length.
#include "platform/recfile/keys.h"
#include "platform/recfile/tbtree.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace lltest;

namespace {

// The index takes keys up to NDX_MAXKEY, so its length does not get in the way of the layout
// tests; the bound is tested on a shorter index of its own.
class RecfileKeys : public lltest::SuiteHomeTest {
protected:
    // The base class is constructed before the members, so home() can already be used to create
    // the key file here.
    RecfileKeys() : file("keys.lis", NDX_CREATE, home().c_str()) { index = file.CreateNdx("keys", 1, NDX_MAXKEY); }

    // A text is passed as itself, a byte or a 16-bit integer by its address, in the order of the
    // format letters.
    template <typename... Args>
    std::string make(int handle, const char* format, Args... args) {
        char out[NDX_MAXKEY];
        int n = file.MakeKey(handle, out, format, args...);
        // The length is given explicitly because keys contain zero bytes, at which a plain C
        // string would end. A refusal becomes a word that shows up in the failed comparison.
        return n < 0 ? std::string("refused") : std::string(out, static_cast<std::size_t>(n));
    }

    TBtree file;
    int index = -1;
};

// Each component starts with a tag: 20 for a text, followed by its bytes and a NUL; 01 for a
// single byte; 40 for an integer. A last 00 ends the key. Integers are stored high byte first with
// 0x8000 added, so that byte order is number order: -2 gives 7F FE, 3 gives 80 03 and 998 gives 83
// E6.
TEST_F(RecfileKeys, MakeKeyWritesTheDocumentedBytesForEveryFormat) {
    ASSERT_EQ(file.status, NDX_OK);
    ASSERT_EQ(index, 0);  // a key file's first index
    char k0 = 0, k1 = 1, a = 'A', b = 'B', m = 'M';
    int16_t minus2 = -2, three = 3, big = 998, minus1 = -1;
    // The expected bytes need explicit lengths because of their zeros. Some literals are split
    // because a hex escape takes in every hex digit after it: "\x20AB" would be read as one
    // character.
    struct Case {
        const char* format;
        std::string made;
        std::string bytes;
    } cases[] = {
        {"s", make(index, "s", "IBM"), std::string("\x20IBM\0\0", 6)},
        {"cs", make(index, "cs", &k1, "AB"),
         std::string("\x01\x01\x20"
                     "AB\0\0",
                     7)},
        {"css", make(index, "css", &k0, "P", "S"), std::string("\x01\x00\x20P\0\x20S\0\0", 9)},
        {"csis", make(index, "csis", &k0, "GRP", &minus2, "IBM"),
         std::string("\x01\x00\x20GRP\0\x40\x7F\xFE\x20IBM\0\0", 16)},
        {"cssi", make(index, "cssi", &k1, "IBM", "GRP", &three),
         std::string("\x01\x01\x20IBM\0\x20GRP\0\x40\x80\x03\0", 16)},
        {"sccs", make(index, "sccs", "XYZ", &a, &b, "98"),
         std::string("\x20XYZ\0\x01"
                     "A\x01"
                     "B\x20"
                     "98\0\0",
                     14)},
        {"sci", make(index, "sci", "AB", &m, &big),
         std::string("\x20"
                     "AB\0\x01M\x40\x83\xE6\0",
                     10)},
        {"ic", make(index, "ic", &minus1, &m), std::string("\x40\x7F\xFF\x01M\0", 6)},
        {"empty text", make(index, "cs", &k0, ""), std::string("\x01\x00\x20\0\0", 5)},
    };
    // Compared as hex, a mismatch prints readable bytes, zeros included.
    for (const Case& c : cases) EXPECT_EQ(Hex(c.made), Hex(c.bytes)) << c.format;
}

TEST_F(RecfileKeys, ReaderSplitsKeysIntoTheirParts) {
    std::string key = Key({C(0), S("GRP"), I(-2), S("IBM")});
    KeyPart parts[4];
    // The key is 16 bytes: 2 for the byte, 5 for GRP, 3 for the integer, 5 for IBM and 1 for the
    // end mark. KeyLength below counts that end mark too.
    ASSERT_EQ(KeyParts(key.data(), static_cast<int>(key.size()), parts, 4), 4);
    EXPECT_EQ(parts[0].format, 'c');
    EXPECT_EQ(parts[0].byte, 0);
    EXPECT_EQ(parts[1].format, 's');
    EXPECT_STREQ(parts[1].text, "GRP");
    EXPECT_EQ(parts[2].format, 'i');
    EXPECT_EQ(parts[2].number, -2);
    EXPECT_STREQ(parts[3].text, "IBM");
    EXPECT_EQ(KeyLength(key.data(), static_cast<int>(key.size())), static_cast<int>(key.size()));
    // Too little room is an error, not a shortened answer, so a caller cannot take three parts for
    // the whole key.
    EXPECT_EQ(KeyParts(key.data(), static_cast<int>(key.size()), parts, 3), -1);  // more parts than room
    // Reading takes the 0x8000 off again: 80 00 is 0, 00 00 is the smallest value and FF FF the
    // largest.
    EXPECT_EQ(KeyShort("\x80\x00"), 0);
    EXPECT_EQ(KeyShort("\x00\x00"), -32768);
    EXPECT_EQ(KeyShort("\xFF\xFF"), 32767);
}

TEST_F(RecfileKeys, ReaderRefusesBrokenKeysWithoutReadingPastTheLimit) {
    // limit is how many bytes the reader may look at, which can be fewer than bytes holds. The
    // third case is a complete 5-byte key, but with a limit of 4 its end mark is out of reach, so
    // the answer is -1.
    struct Case {
        const char* what;
        std::string bytes;
        int limit;
        int length;
    } cases[] = {
        {"end mark alone", std::string(1, '\0'), 1, 1},
        {"nothing to read", "", 0, -1},
        {"no end mark within the limit",
         std::string("\x20"
                     "AB\0\0",
                     5),
         4, -1},
        {"text without its NUL",
         "\x20"
         "ABC",
         4, -1},
        {"short cut after one byte", "\x40\x80", 2, -1},
        {"character without its byte", "\x01", 1, -1},
        {"unknown tag", std::string("\x07\0", 2), 2, -1},
        {"tag with spare low bits",
         std::string("\x21"
                     "A\0\0",
                     4),
         4, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyLength(c.bytes.data(), c.limit), c.length) << c.what;
        // With no room for parts, just a key without components can be read, which is the end mark
        // alone; every other case is broken and must give -1.
        EXPECT_EQ(KeyParts(c.bytes.data(), c.limit, nullptr, 0) >= 0, c.length > 0) << c.what;
    }
    EXPECT_EQ(KeyLength(nullptr, 10), -1);
}

TEST_F(RecfileKeys, MakeKeyNeverWritesPastTheIndexKeyLength) {
    int shortKeys = file.CreateNdx("short", 1, 6);
    ASSERT_EQ(shortKeys, 1);
    char out[16];
    // The filler makes any byte written beyond the key visible. It is laid again before the
    // refused call, because the successful one has written six bytes.
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(file.MakeKey(shortKeys, out, "s", "ABC"), 6);  // 20 'A' 'B' 'C' 00 00: fits exactly
    std::memset(out, '#', sizeof out);
    // ABCD needs 7 bytes, one more than the index takes: the tag, four letters, the NUL and the
    // end mark.
    EXPECT_EQ(file.MakeKey(shortKeys, out, "s", "ABCD"), -1);
    // A refused key is marked by FF in its first byte. The cast is needed because a signed char
    // would compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xFF);
    EXPECT_EQ(std::string(out + 6, 10), std::string(10, '#'));
    // The refused key is refused by every call.
    EXPECT_EQ(file.Insert(shortKeys, out, 0), -1);
    // These calls rely on out still holding the refused key, so they must come before the next
    // MakeKey into it.
    EXPECT_EQ(file.Locate(shortKeys, out, NDX_PREFIX), -1);
    EXPECT_EQ(file.KeyCheck(shortKeys, out), 0);
    // So are unknown formats, null components and unknown indexes.
    EXPECT_EQ(file.MakeKey(index, out, "x", "A"), -1);
    // The cast keeps the null a text pointer, the type the "s" format takes.
    EXPECT_EQ(file.MakeKey(index, out, "s", static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(file.MakeKey(7, out, "s", "A"), -1);
    // A longer key than the index takes cannot be inserted either.
    std::string longKey = Key({S("ABCDE")});
    // ABCDE takes 8 bytes against the 6 of this index. The key does not come from the index's own
    // MakeKey, so Insert has to check the length itself.
    EXPECT_EQ(file.Insert(shortKeys, longKey.data(), 0), -1);
}

}  // namespace
