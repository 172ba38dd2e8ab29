// Price texts by store type (decimal forms, 32nds, cutting to a maximum
// length, exact ties) and reading them back.
#include "market/numtext.h"

#include "tests/support/testhome.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Runs dbl2str and str2dbl over tables of cases, comparing texts exactly and numbers as doubles.
// Where dbl2str gets a null destination, its returned pointer is read before the next call,
// because the text stays in storage that a later call reuses. The length tests pass heap blocks of
// exact size instead, and the last test joins both directions by reading back each text that
// dbl2str made.
struct TextCase {
    float value;
    char type;
    unsigned maxLength;
    const char* text;
};

// A maximum of 0 means no limit. Otherwise a part that does not fit is dropped whole where
// possible: "12 1/2" at 3 gives "12", and "1234.5677" at 6 gives "1234", not "1234.5". A whole
// number that is itself too long is simply cut, so 12345.5 at 3 gives "123", and a negative 'D'
// text can lose its closing bracket.
TEST(PriceText, ByStoreType) {
    // In 'F' the fraction is rounded to 32nds and then reduced: 0.97 * 32 is 31.04, giving 31/32,
    // while 0.99 * 32 is 31.68, which rounds to 32 and carries into the whole number. A value that
    // rounds to zero loses its sign in 'F' but keeps its brackets in 'D'.
    const TextCase cases[] = {
        // 32nds
        {12.5f, 'F', 0, "12 1/2"},
        {0.375f, 'F', 0, "3/8"},
        {12.97f, 'F', 0, "12 31/32"},
        {12.99f, 'F', 0, "13"},
        {0.99f, 'F', 0, "1"},
        {0.03125f, 'F', 0, "1/32"},
        {12.0f, 'F', 0, "12"},
        {0.0f, 'F', 0, "0"},
        {-3.25f, 'F', 0, "-3 1/4"},
        {-0.375f, 'F', 0, "-3/8"},
        {-12.99f, 'F', 0, "-13"},
        {-0.001f, 'F', 0, "0"},
        {3e9f, 'F', 0, "3000000000"},
        {3000000.5f, 'F', 0, "3000000 1/2"},
        {12.5f, 'F', 3, "12"},
        {12.5f, 'F', 6, "12 1/2"},
        {12345.5f, 'F', 3, "123"},
        // decimals
        {1234.5678f, '4', 0, "1234.5677"},  // the float is 1234.56774...
        {1234.5678f, '4', 6, "1234"},
        {1.5f, '6', 0, "1.500000"},
        {1.5f, '6', 4, "1"},
        {42.0f, 'I', 0, "42"},
        {-3.25f, 'D', 0, "(3.25)"},
        {3.25f, 'D', 0, "3.25"},
        {0.0f, 'D', 0, "0.00"},
        {-0.001f, 'D', 0, "(0.00)"},
        {-1234.5f, 'D', 5, "(1234"},
    };
    for (const TextCase& c : cases) {
        EXPECT_STREQ(dbl2str(c.value, c.type, nullptr, c.maxLength), c.text)
            << c.value << " '" << c.type << "' max " << c.maxLength;
    }
}

TEST(PriceText, ExactTiesRoundAwayFromZeroAndNothingElseChanges) {
    const TextCase cases[] = {
        {12.125f, 'D', 0, "12.13"},
        {-12.125f, 'D', 0, "(12.13)"},
        {0.125f, 'D', 0, "0.13"},
        {2.5f, 'I', 0, "3"},
        {-2.5f, 'I', 0, "-3"},
        {0.5f, 'I', 0, "1"},
        {3.5f, 'I', 0, "4"},
        {1.03125f, '4', 0, "1.0313"},
        {0.0078125f, '6', 0, "0.007813"},
        // Near a tie but not on it: the nearest value as always.
        {1.005f, 'D', 0, "1.00"},    // 1.00499999...
        {2.675f, 'D', 0, "2.67"},    // 2.67499995...
        {12.145f, 'D', 0, "12.15"},  // 12.1450004...
        {2.4999998f, 'I', 0, "2"},
        {1.2345f, '4', 0, "1.2345"},
    };
    for (const TextCase& c : cases) {
        EXPECT_STREQ(dbl2str(c.value, c.type, nullptr, c.maxLength), c.text) << c.value << " '" << c.type << "'";
    }
}

TEST(PriceText, TheDestinationNeverGetsMoreThanItsMaximumLength) {
    // Infinities and NaN are here for their length alone; no particular text is expected of them.
    const float values[] = {0.0f,    1.5f,     -3.25f, 12.97f,   1234.5678f, -98765.4321f, 3e9f,
                            FLT_MAX, -FLT_MAX, 1e-30f, INFINITY, -INFINITY,  NAN};
    for (char type : {'4', '6', 'I', 'D', 'F'})
        for (float value : values)
            for (unsigned maxLength = 1; maxLength <= 12; ++maxLength) {
                // Exactly maxLength + 1 bytes, so a longer copy is an overrun the sanitizer sees.
                auto destination = std::make_unique<char[]>(maxLength + 1);
                const char* text = dbl2str(value, type, destination.get(), maxLength);
                ASSERT_LE(std::strlen(destination.get()), maxLength) << value << " '" << type << "'";
                // The returned text must be the cut one too, not the full text beside a shortened
                // copy.
                EXPECT_STREQ(destination.get(), text);
            }
}

TEST(PriceText, WithoutAMaximumTheWholeTextFitsTheDocumentedSize) {
    for (char type : {'4', '6', 'I', 'D', 'F'})
        for (float value : {FLT_MAX, -FLT_MAX, FLT_MIN, -FLT_TRUE_MIN, INFINITY, -NAN}) {
            // The block has exactly the documented size, terminator included. FLT_MAX has 39
            // digits before the point, so with six decimals it already takes 46 characters before
            // any sign.
            auto destination = std::make_unique<char[]>(kPriceTextSize);
            dbl2str(value, type, destination.get(), 0);
            EXPECT_LT(std::strlen(destination.get()), kPriceTextSize);
        }
    // All 39 digits are exact, which rules out going through an integer type.
    EXPECT_STREQ(dbl2str(FLT_MAX, 'I', nullptr, 0), "340282346638528859811704183484516925440");
}

TEST(PriceText, AnUnknownStoreTypeKeepsThePreviousText) {
    // Sets the text that the unknown types below must give back, so this call has to come first.
    dbl2str(1.5f, 'D', nullptr, 0);
    char destination[kPriceTextSize] = "untouched";
    EXPECT_STREQ(dbl2str(7.0f, 'X', destination, 0), "1.50");
    EXPECT_STREQ(destination, "1.50");
    EXPECT_STREQ(dbl2str(7.0f, 'f', nullptr, 0), "1.50") << "store types are capitals";
}

struct ReadCase {
    const char* text;
    double value;
};

// A second number without a slash counts as eighths, so "12 3" is 12 + 3/8. Blanks inside the
// fraction are skipped, which joins "2 3" into 23, and a second point is ignored. A zero or absent
// denominator gives 0 in these cases, and a sign or bracket covers the whole number and its
// fraction together.
TEST(PriceReading, TheFormsUsersType) {
    const ReadCase cases[] = {
        {"12 3/8", 12.375},
        {"12 3", 12.375},
        {"3/8", 0.375},
        {"(1.5)", -1.5},
        {"12/", 0.0},
        {"  -7", -7.0},
        {"", 0.0},
        {"1.5", 1.5},
        {"12.375", 12.375},
        {"-3 1/4", -3.25},
        {"-3/8", -0.375},
        {"12", 12.0},
        {"12 ", 12.0},
        {"abc", 0.0},
        {"$1,234.5", 1234.5},
        {"12 1/2 3", 12 + 1.0 / 23},
        {"3/0", 0.0},
        {"1.2.3", 1.23},
        {"(12 1/32)", -12.03125},
    };
    for (const ReadCase& c : cases) EXPECT_DOUBLE_EQ(str2dbl(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(str2dbl(nullptr), 0.0);
}

TEST(PriceReading, LongDigitRunsStayFiniteAndClose) {
    const std::string many1s(400, '1');
    // Compared as a ratio, because an absolute tolerance means little at 1e30.
    EXPECT_NEAR(str2dbl(("1" + std::string(30, '0')).c_str()) / 1e30, 1.0, 1e-12);
    EXPECT_NEAR(str2dbl(("0." + std::string(400, '3')).c_str()), 1.0 / 3, 1e-15);
    EXPECT_NEAR(str2dbl(("7." + std::string(25, '5')).c_str()), 7 + 5.0 / 9, 1e-14);
    // 4294967296 is 2 to the 32nd, one more than 32 unsigned bits hold.
    EXPECT_DOUBLE_EQ(str2dbl("4294967296 1/2"), 4294967296.5);
    EXPECT_DOUBLE_EQ(str2dbl("1 99999999999/100000000000"), 1.99999999999);
    // 400 digits exceed the range of a double, so plain accumulation would reach infinity, and
    // infinity over infinity would be NaN. Only finiteness is required here, not a value.
    for (const std::string& text :
         {many1s, "1." + many1s, "1/" + many1s, many1s + "/" + many1s, "1 " + many1s + "/" + many1s, "1 " + many1s})
        EXPECT_TRUE(std::isfinite(str2dbl(text.c_str()))) << text.size();
}

TEST(PriceReading, EveryThirtySecondReadsBackFromItsText) {
    for (int whole = -40; whole <= 40; ++whole)
        for (int n = 0; n < 32; ++n) {
            // The fraction is subtracted below zero so that it moves away from zero as the text
            // does: -3 and 8 give -3.25, "-3 1/4". Every 32nd in this range is exact in a float,
            // so nothing is lost before the text is made.
            float value = static_cast<float>(whole < 0 ? whole - n / 32.0 : whole + n / 32.0);
            const char* text = dbl2str(value, 'F', nullptr, 0);
            EXPECT_DOUBLE_EQ(str2dbl(text), value) << text;
        }
}

}  // namespace
