// The compiler against its diagnostics, its symbol table and its bytes.
#include "rules/internal/symtab.h"
#include "rules/rtt.h"
#include "tests/rules/rulehome.h"

#include <cstring>

namespace {

using lltest::MessageWindow;

// Gives the tests a view of the latest compile's output. Both helpers capture it anew on each call
// and release it before returning, so a test compiles first and then asks.
class RuleCompile : public lltest::RuleHome {
protected:
    // Copies the first codeLength_ bytes of the captured code. A test sets codeLength_ beforehand,
    // usually from Offset(); left at 0, the result is empty, just as when the capture fails.
    std::vector<uint8_t> Code() {
        RTTForeignCode f{};
        if (!RTTCaptureCompile(&f)) return {};
        // The bytes are copied out before the capture is released, so the caller's vector does not
        // depend on it.
        std::vector<uint8_t> bytes(static_cast<uint8_t*>(f.code), static_cast<uint8_t*>(f.code) + CodeLength());
        RTTReleaseForeign(&f);
        return bytes;
    }
    // How much of the code the test looks at.
    int CodeLength() { return codeLength_; }
    int codeLength_ = 0;
    int Offset(const char* name) {
        RTTForeignCode f{};
        // The name goes into the first entry before the capture, which fills in that entry's
        // offset, counted from the start of the code.
        f.entry[0].name = const_cast<char*>(name);
        RTTCaptureCompile(&f);
        RTTReleaseForeign(&f);
        return f.entry[0].offset;
    }
};

TEST_F(RuleCompile, EachDiagnosticComesWithItsLine) {
    const std::string longName(104, 'a');
    const struct {
        std::string text, message;
        int line;
    } cases[] = {
        {"r if HiVal([High]) > 1.", "Too few arguments to HiVal()", 1},
        {"r if HiVal() > 1.", "incorrect arguments for HiVal()", 1},
        {"r if\nStock(1).", "Too many arguments for Stock()", 2},
        {"r if Max(1, \"A\") > 1.", "Expected NUMBER as argument to Max()", 1},
        {"r if 1 and [High] > 2.", "Expected BOOLEAN as argument", 1},
        {"u is [Close] + \"A\".", "Expected NUMBER as argument to _mathop[])", 1},
        {"r if x > 5.\nx if [High] > 1.", "x already assumed to be an User Defined Function", 2},
        {"r if x and [High] > 1. x is [Close].", "x already assumed to be a RULE", 1},
        {"r if NOT([High] > 1).", "Unknown function: NOT()", 1},
        {"r if HiVal ([High], 2) > 1.", "Syntax error", 1},
        {"r if [Close] =< 1.", "Syntax error", 1},
        {"r if [Close] >< 1.", "Syntax error", 1},
        {"r if 1e5 > 1.", "Syntax error", 1},
        {"r if\nTickerRule(\"AB\nC\", s).", "Newline found in string", 2},
        {"r if TickerRule(\"" + std::string(256, 'x') + "\", s).", "String too long", 1},
        {"\nr1 if r2.\n\n", "Unreferenced symbol: r2", 2},
        {"r if " + longName + ".", "parser: Token buffer overflow\n", 1},
        {"r if [Nope] > 1.", "Unknown Indicator Field: [Nope]", 1},
        {"r if [Close] > 1. r if [Open] > 1.", "Rule r already defined", 1},
        {"u is 1. u is 2.", "User Defined Function u already defined", 1},
        {"u is 1. DEFINE u 5.", "Constant u already defined", 1},
        // A name compiled code already calls cannot become a constant.
        {"r if x.\nDEFINE x 5.", "x already assumed to be a RULE", 2},
        {"u is 1 + y. DEFINE y 5.", "y already assumed to be an User Defined Function", 1},
        // Expressions that never give a text are no ticker name.
        {"r if TickerRule([High] > 1 and [Low] > 2, s).", "Expected TICKER NAME as argument to TickerRule()", 1},
        {"r if TickerRule(not s, s).", "Expected TICKER NAME as argument to TickerRule()", 1},
    };
    // A bad text makes Compile return 0 and send exactly one message, whose text repeats the line
    // number held in its line field. The overflow case ends in two newlines, because its message
    // brings one of its own and the prefix format adds another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MessageWindow window;
        EXPECT_EQ(Compile(c.text, &window), 0);
        // An ASSERT, since the checks below read messages[0] and must not run on an empty list.
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].id, kRTTDiagnostic);
        EXPECT_EQ(window.messages[0].line, c.line);
        EXPECT_EQ(window.messages[0].text, "line " + std::to_string(c.line) + ": " + c.message + "\n");
    }
}

TEST_F(RuleCompile, GoodTextsCompileQuietly) {
    for (const char* text : {"", "! only a comment", "x is 5. DEFINE c 5. r if [Close] > c.",
                             "r if HiVal([High], 10) > 1.", "R IF [close] > 1 AnD [Open] < 2 oR NoT [Low] > 3.",
                             "r if a!=b\n. a if [Close] > 1. b if [Open] > 1.", "r1 if r2. r2 if [Close] > 5.",
                             "r if TickerRule(\"IBM\", t). t if [Close] > 1.", "r if CountOf([Close] > 1, 5) > 2."}) {
        SCOPED_TRACE(text);
        MessageWindow window;
        EXPECT_EQ(Compile(text, &window), 1);
        // Prints what the compiler said, so a failing text shows its diagnostic and not just a
        // wrong return value.
        for (const auto& m : window.messages) ADD_FAILURE() << m.text;
    }
}

TEST_F(RuleCompile, TheSymbolTableHashesFoldsAndEnumerates) {
    using ll::rules::Bucket;
    EXPECT_EQ(Bucket("HiVal("), 121);
    EXPECT_EQ(Bucket("[Close]"), 234);
    EXPECT_EQ(Bucket("r"), 114);
    // The value can be worked out by hand: start with the first character's code, then multiply by
    // 16 and add the next. For t[]0 that gives 116, 1947, 31245 and 499968, and 499968 modulo 503
    // is 489. Letters count as lower case, so r alone gives 114.
    EXPECT_EQ(Bucket("t[]0"), 489);
    EXPECT_EQ(Bucket("HIVAL("), Bucket("hival("));
    EXPECT_EQ(Bucket("\xE9z"), Bucket("\xE9Z"));  // bytes above 0x7F are hashed as signed and never folded
    EXPECT_NE(Bucket("\xE9z"), Bucket("\xC9z"));

    ASSERT_EQ(Compile(""), 1);
    RTTFindState state;
    EXPECT_EQ(RTTFindFirstConstant(&state), nullptr);
    // The buckets run from 0 to 502, so a search that finds nothing leaves the state one past the
    // last of them.
    EXPECT_EQ(state.bucket, 503);
    EXPECT_EQ(RTTFindFirstRule(&state), nullptr);
    EXPECT_EQ(RTTFindFirstUsrDef(&state), nullptr);
    std::vector<std::string> functions;
    // The state carries the position from one call to the next, and a new FindFirst starts it
    // over, so one state serves several walks in turn but not two at once.
    for (RTTBuiltin* b = RTTFindFirstFunction(&state); b; b = RTTFindNextFunction(&state)) functions.push_back(b->name);
    ASSERT_EQ(functions.size(), 52u);
    // Functions come out in bucket order, not by name: Floor( hashes to 69, Exp( to 87 and Index(
    // to 89. Changing the hash or the number of buckets would change this list.
    EXPECT_EQ(std::vector<std::string>(functions.begin(), functions.begin() + 6),
              (std::vector<std::string>{"LowResult(", "Log10(", "Warrant(", "Floor(", "Exp(", "Index("}));
    EXPECT_EQ(functions[50], "ReportDate(");
    EXPECT_EQ(functions[51], "Market(");
    int indicators = 0, fundamentals = 0;
    for (RTTFieldRef* f = RTTFindFirstField(&state); f; f = RTTFindNextField(&state)) ++indicators;
    for (RTTFieldRef* f = RTTFindFirstFundField(&state); f; f = RTTFindNextFundField(&state)) {
        EXPECT_EQ(f->indicatorId, -1);
        ++fundamentals;
    }
    EXPECT_EQ(indicators, 5);
    EXPECT_EQ(fundamentals, 2);

    ASSERT_EQ(Compile("u is IFF(r, a, b). a is [Close]. b is Round([Open]). r if [Close] > 1.\n"
                      "v is CountOf(x > 1, 3). x is 1. DEFINE k 7."),
              1);
    std::vector<std::string> rules;
    for (char* n = RTTFindFirstRule(&state); n; n = RTTFindNextRule(&state)) rules.push_back(n);
    EXPECT_EQ(rules, (std::vector<std::string>{"r"}));  // no temporary t[]0
    EXPECT_STREQ(RTTFindFirstConstant(&state), "k");
    EXPECT_EQ(RTTGetFormatCode(const_cast<char*>("u")), 161);
    // The line is where the symbol is defined: x stands on the second line of the text, though it
    // is used earlier on that line. A constant has no line and answers -1.
    EXPECT_EQ(RTTSymbolLineNo(const_cast<char*>("x")), 2);
    EXPECT_EQ(RTTSymbolLineNo(const_cast<char*>("k")), -1);
    const std::pair<const char*, int> formats[] = {{"zzz", 177},     {"HiVal(", 145},   {"HIVAL(", 145},
                                                   {"Stock(", 146},  {"ScanAny(", 147}, {"Symbol(", 128},
                                                   {"[Close]", 177}, {"r", 130}};
    // A name the table does not know, such as zzz, gets the same code as an indicator field, so
    // 177 alone does not prove that a symbol exists.
    for (const auto& [name, code] : formats) EXPECT_EQ(RTTGetFormatCode(const_cast<char*>(name)), code) << name;

    EXPECT_EQ(Compile("r1 if r2."), 0);
    // The symbols stay readable after a failed compile: r2 was never defined, yet its use as a
    // condition already gave it the code of a rule.
    EXPECT_EQ(RTTGetFormatCode(const_cast<char*>("r2")), 130);
}

TEST_F(RuleCompile, CodeIsTheGeneratorsBytes) {
    ASSERT_EQ(Compile("r if [Close] > 10. end if 1 > 0."), 1);
    // The rule end exists only to mark where the code of r stops, because its offset equals the
    // length of r.
    codeLength_ = Offset("end");
    // Compared byte for byte, so any change to what the generator emits for this rule has to be
    // repeated here.
    const std::vector<uint8_t> expected = {
        0xC8,
        0,
        0,
        0,
        0x56,
        0x57,
        0x8B,
        0x35,
        0,
        0,
        0,
        0,
        0x8B,
        0x3D,
        0,
        0,
        0,
        0,  // prologue
        0xC7,
        0x46,
        0x04,
        0,
        0,
        0,
        0,  // clear the flag
        0x68,
        0,
        0,
        0x20,
        0x41,  // push 10.0
        0x68,
        4,
        0,
        0,
        0,
        0x68,
        0,
        0,
        0,
        0,
        0xB8,
        2,
        0,
        0,
        0,
        0xFF,
        0xD0,
        0x83,
        0xC4,
        8,  // [Close]
        0xD9,
        0x9E,
        0,
        0,
        0,
        0,
        0x8B,
        0x86,
        0,
        0,
        0,
        0,
        0x50,  // pushed as a float
        0x68,
        0x12,
        1,
        0,
        0,
        0xB8,
        1,
        0,
        0,
        0,
        0xFF,
        0xD0,
        0x83,
        0xC4,
        12,  // _logicalop[](274,
             // ...)
        0x0B,
        0xC0,
        0x0F,
        0x84,
        8,
        0,
        0,
        0,
        0xB8,
        1,
        0,
        0,
        0,
        0x33,
        0x46,
        0x04,  // result
        0x5F,
        0x5E,
        0xC9,
        0xC3,
    };
    EXPECT_EQ(Offset("r"), 0);
    EXPECT_EQ(Code(), expected);
    EXPECT_EQ(expected.size(), 98u);

    ASSERT_EQ(Compile("r1 if r2. r2 if [Close] > 5."), 1);
    // r1 comes first and takes 54 bytes, so r2 starts at 54.
    EXPECT_EQ(Offset("r2"), 54);
    codeLength_ = 54;
    const std::vector<uint8_t> r1 = Code();
    EXPECT_EQ(r1[25], 0xB8);
    // The four bytes after the one at 25 hold r2's offset, 54, lowest byte first. r1 is compiled
    // before r2 has a place, so this shows that a forward reference ends up with the right offset.
    EXPECT_EQ(std::vector<uint8_t>(r1.begin() + 26, r1.begin() + 30), (std::vector<uint8_t>{54, 0, 0, 0}));
}

TEST_F(RuleCompile, TextsTakeWholeSlots) {
    ASSERT_EQ(Compile("r if TickerRule(\"ABCDEFG\", t) and TickerRule(\"X\", t). t if [Close] > 1."), 1);
    RTTForeignCode f{};
    ASSERT_EQ(RTTCaptureCompile(&f), 1);
    // Texts lie in slots of four bytes. ABCDEFG with its closing zero is 8 bytes and fills slots 2
    // and 3, so X begins at slot 4. The compared lengths, 8 and 2, include the closing zeros.
    const auto* slots = static_cast<const uint32_t*>(f.data);
    EXPECT_EQ(std::memcmp(slots + 2, "ABCDEFG", 8), 0);
    EXPECT_EQ(std::memcmp(slots + 4, "X", 2), 0);
    RTTReleaseForeign(&f);
}

TEST_F(RuleCompile, TheAreasLimitsAreFatal) {
    // About 60 bytes a statement: past 61,440 bytes the code area is full.
    std::string text;
    // At about 60 bytes each, some 1,024 rules fill the area; 1,100 come to roughly 66,000 bytes
    // and leave a margin if the size of a rule shifts a little.
    for (int i = 0; i < 1100; ++i) text += "r" + std::to_string(i) + " if [Close] > " + std::to_string(i) + ".\n";
    MessageWindow window;
    EXPECT_EQ(Compile(text, &window), 0);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].id, kRTTFatal);
    // Running out of an area is reported as fatal and without the line prefix that diagnostics
    // carry.
    EXPECT_EQ(window.messages[0].text, "Out of Memory compiling Rules");

    // 1,030 texts of 255 characters take 65,920 slots.
    text = "u is 0";
    // With its closing zero each text is 256 bytes, or 64 slots, and 1030 * 64 = 65,920. Only 26
    // different texts occur, so the limit is reached only because repeated texts are stored again;
    // shared, they would need just 1,664 slots. 255 characters is also the longest a text may be,
    // as 256 gives "String too long".
    for (int i = 0; i < 1030; ++i) text += " then TickerUDF(\"" + std::string(255, 'a' + i % 26) + "\", v)";
    // v is defined so that the text has no unreferenced symbol and storage is the only thing that
    // can fail.
    text += ". v is 1.";
    MessageWindow data;
    EXPECT_EQ(Compile(text, &data), 0);
    ASSERT_EQ(data.messages.size(), 1u);
    EXPECT_EQ(data.messages[0].id, kRTTFatal);
    EXPECT_EQ(data.messages[0].text, "Out of Local Data Storage for Rules");

    // Nesting beyond the parser's 150 states.
    MessageWindow deep;
    // Each open parenthesis waits on the parser's stack for its partner, so 200 of them pass the
    // 150 states before the first one closes. This limit is reported with a line number, unlike
    // the two above.
    EXPECT_EQ(Compile("r if " + std::string(200, '(') + "1" + std::string(200, ')') + " > 0.", &deep), 0);
    ASSERT_EQ(deep.messages.size(), 1u);
    EXPECT_EQ(deep.messages[0].text, "line 1: Parser stack overflow\n");
}

}  // namespace
