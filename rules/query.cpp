// Enumerating and questioning the compiled rule set.
#include "rules/internal/builtins.h"
#include "rules/internal/state.h"

using namespace ll::rules;

namespace {

// A null state ends the enumeration at once, without reaching the rule set.
RTTSymbol* Next(RTTFindState* state, int kind, int subkind) {
    return state ? Rules().symbols.FindNext(state, kind, subkind) : nullptr;
}

// Bucket 0 with a null next starts at the head of the first chain; a null state is passed on, so
// the First functions return null for it.
RTTFindState* Reset(RTTFindState* state) {
    if (state) *state = {0, nullptr};
    return state;
}

// The pointer is the table's own, not a copy: the caller must not free it, and it dies with its
// symbol.
char* Name(RTTSymbol* s) { return s ? s->name : nullptr; }
RTTFieldRef* Field(RTTSymbol* s) { return s ? s->field : nullptr; }

}  // namespace

extern "C" {

char* RTTFindNextConstant(RTTFindState* state) { return Name(Next(state, kConstant, -1)); }
char* RTTFindFirstConstant(RTTFindState* state) { return RTTFindNextConstant(Reset(state)); }
char* RTTFindNextRule(RTTFindState* state) { return Name(Next(state, kNamed, kRule)); }
char* RTTFindFirstRule(RTTFindState* state) { return RTTFindNextRule(Reset(state)); }
char* RTTFindNextUsrDef(RTTFindState* state) { return Name(Next(state, kNamed, kFunction)); }
char* RTTFindFirstUsrDef(RTTFindState* state) { return RTTFindNextUsrDef(Reset(state)); }
RTTFieldRef* RTTFindNextField(RTTFindState* state) { return Field(Next(state, kField, kIndicatorField)); }
RTTFieldRef* RTTFindFirstField(RTTFindState* state) { return RTTFindNextField(Reset(state)); }
RTTFieldRef* RTTFindNextFundField(RTTFindState* state) { return Field(Next(state, kField, kFundField)); }
RTTFieldRef* RTTFindFirstFundField(RTTFindState* state) { return RTTFindNextFundField(Reset(state)); }

RTTBuiltin* RTTFindNextFunction(RTTFindState* state) {
    // Each pass moves the cursor on, so entries below kInternalBuiltins are skipped and the search
    // resumes behind them.
    while (RTTSymbol* s = Next(state, kBuiltinSymbol, -1))
        if (s->value >= kInternalBuiltins) return &g_builtins[s->value];
    return nullptr;
}
RTTBuiltin* RTTFindFirstFunction(RTTFindState* state) { return RTTFindNextFunction(Reset(state)); }

int RTTSymbolLineNo(char* name) {
    const RTTSymbol* s = name ? Rules().symbols.Lookup(name) : nullptr;
    // Only rules, functions and references answer with a line; a constant or built-in gives -1, as
    // an unknown name does.
    return s && s->kind == kNamed ? s->line : -1;
}

int RTTGetFormatCode(char* name) {
    const RTTSymbol* s = name ? Rules().symbols.Lookup(name) : nullptr;
    // A null or unknown name gets the field code, 177, so that result does not prove the name
    // exists.
    return s ? s->format : static_cast<int>(kRTTFormatField);
}

}  // extern "C"
