// The executor over bytes made by hand: what it refuses to run, and the
// integer conversion of the floating-point register.
#include "rules/internal/executor.h"
#include "rules/internal/encoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using ll::rules::Machine;
using ll::rules::Program;

using Bytes = std::vector<uint8_t>;

// Puts body between the shared prologue and epilogue bytes. With epilogue false the routine is
// left unterminated, which the "no epilogue" and "a cut instruction" cases need.
Bytes Routine(const Bytes& body, bool epilogue = true) {
    Bytes code(std::begin(ll::rules::kPrologue), std::end(ll::rules::kPrologue));
    code.insert(code.end(), body.begin(), body.end());
    if (epilogue) code.insert(code.end(), std::begin(ll::rules::kEpilogue), std::end(ll::rules::kEpilogue));
    return code;
}

// The left side is taken by value, so appending to it leaves shared constants such as kMovEax7
// unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Outcome {
    uint32_t eax;
    uint32_t invalid;
};

// Decodes the code afresh and enters it at offset. Both slots start at 0, so an invalid of 1 was
// stored during this run; slot 1 is the one read back as the flag.
Outcome RunAt(const Bytes& code, int offset) {
    Program program;
    program.Decode(code.data(), static_cast<int>(code.size()));
    uint32_t slots[2] = {};
    Machine m;
    m.data = slots;
    m.dataSlots = 2;
    program.Run(offset, m);
    return {m.eax, slots[1]};
}

const Bytes kMovEax7 = {0xB8, 7, 0, 0, 0};

TEST(RuleExecutor, RunsOnlyCompleteRoutinesOfTheGeneratorsEncodings) {
    EXPECT_EQ(RunAt(Routine(kMovEax7), 0).eax, 7u);
    // Jump displacements count from the end of the jump. A 1 therefore lands on the second byte of
    // the five-byte mov, and 0xFFFFFFF8 is -8, back over the eight bytes of the body to its start.
    // Byte offset 8 is slot index 2, one past the two reserved.
    const struct {
        const char* what;
        Bytes code;
        int offset;
    } refused[] = {
        {"no epilogue", Routine(kMovEax7, false), 0},
        {"not an entry", Routine(kMovEax7), 1},
        {"past the code", Routine(kMovEax7), 400},
        {"an unknown byte", Routine(kMovEax7 + Bytes{0x90}), 0},
        {"a slot beyond the reserved two", Routine({0x8B, 0x86, 8, 0, 0, 0}), 0},
        {"a jump past its routine", Routine({0x33, 0xC0, 0x0F, 0x84, 9, 0, 0, 0}), 0},
        {"a jump into an instruction", Routine(Bytes{0x33, 0xC0, 0x0F, 0x84, 1, 0, 0, 0} + kMovEax7), 0},
        {"a backward jump", Routine({0x33, 0xC0, 0x0F, 0x84, 0xF8, 0xFF, 0xFF, 0xFF}), 0},
        {"a cut instruction", Routine({}, false) + Bytes{0xB8, 1}, 0},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const Outcome r = RunAt(c.code, c.offset);
        // Some cases hold a whole mov of 7 before the refused byte, and that 7 must not come out
        // as a result.
        EXPECT_EQ(r.eax, 0u);
        EXPECT_EQ(r.invalid, 1u);
    }
}

TEST(RuleExecutor, CallsLandOnlyOnRoutines) {
    // Routine 0 calls the code offset in its mov; the rule after it gives 7.
    auto caller = [](uint32_t offset) {
        // The cast keeps one byte, so offsets passed here must stay below 256.
        return Routine({0xB8, static_cast<uint8_t>(offset), 0, 0, 0, 0x03, 0xC7, 0xFF, 0xD0});
    };
    // The offset does not change the caller's length, so a caller built with 0 tells where the
    // rule appended after it starts.
    const int second = static_cast<int>(caller(0).size());
    // The rule begins by storing 0 at byte offset 4, the invalid slot, so a 1 found there after a
    // refused call was not left by a completed run of this rule.
    const Bytes rule = Routine(Bytes{0xC7, 0x46, 0x04, 0, 0, 0, 0} + kMovEax7);
    EXPECT_EQ(RunAt(caller(second) + rule, 0).eax, 7u);
    for (uint32_t offset : {static_cast<uint32_t>(second + 1), 200u, 0xFFu}) {
        const Outcome r = RunAt(caller(offset) + rule, 0);
        EXPECT_EQ(r.eax, 0u) << offset;
        EXPECT_EQ(r.invalid, 1u) << offset;
    }
    // A built-in index past the table.
    const Outcome r = RunAt(Routine({0xB8, 200, 0, 0, 0, 0xFF, 0xD0}), 0);
    // The call here lacks the 0x03, 0xC7 that caller puts before its own, so 200 is taken as a
    // built-in index and not as a code offset.
    EXPECT_EQ(r.invalid, 1u);
}

// INT32_MIN is the true result for -2147483648.0 and also the answer for NaN and for values out of
// range, so the result alone cannot tell them apart. 2147483647.4 still fits because it rounds
// down.
TEST(RuleExecutor, IntegersRoundHalfToEvenAndOutOfRangeIsIndefinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, int32_t> cases[] = {
        {0.4, 0},
        {0.5, 0},
        {0.6, 1},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {2147483647.4, 2147483647},
        {-2147483648.0, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {3e9, INT32_MIN},
        {-3e9, INT32_MIN},
        {nan, INT32_MIN},
        {INFINITY, INT32_MIN},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ll::rules::RoundToInt(value), expected) << value;
}

}  // namespace
