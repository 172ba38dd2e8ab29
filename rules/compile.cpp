// RTTCompile: the symbol table is built afresh (built-ins, then the fields
// of the source), the text parsed and compiled statement by statement, the
// forward references and format links resolved and the code decoded for the
// executor. A fatal error unwinds to here and fails the compile.
#include "rules/internal/builtins.h"
#include "rules/internal/codegen.h"
#include "rules/internal/diagnostics.h"
#include "rules/internal/fatal.h"
#include "rules/internal/parser.h"
#include "rules/internal/resultcache.h"
#include "rules/internal/state.h"

#include <cstdlib>
#include <cstring>
#include <new>

using namespace ll::rules;

namespace {

// Turns rule text into decoded code held in the one shared rule set, whose previous contents are
// dropped first. Names go into the symbol table before parsing, because the lexer and parser both
// work against it. Parsing leaves fixups and format links behind; these are resolved before the
// code is decoded, so the decoder sees patched values. Errors are thrown as exceptions and become
// reports and a zero result in CompileText.
constexpr std::size_t kFieldNameLimit = 63;
constexpr char kOutOfMemory[] = "Out of Memory";
// Pairs of a result letter and its format, which is why the search steps by two: 'D' gives 147. A
// letter not listed falls back to the text function format.
constexpr uint8_t kBuiltinFormat[] = {'B', 146, 'I', 146, 'D', 147, 'F', 145, 'X', 145};

uint8_t BuiltinFormat(int resultLetter) {
    for (std::size_t i = 0; i < sizeof kBuiltinFormat; i += 2)
        if (kBuiltinFormat[i] == resultLetter) return kBuiltinFormat[i + 1];
    return kRTTFormatTextFunction;
}

void EnterFields(SymbolTable& symbols, const std::vector<ll::RuleField>& fields, int subkind) {
    for (const ll::RuleField& f : fields) {
        // The limit counts the brackets, so a field name of up to 61 characters is kept whole.
        const std::string name = ("[" + f.name + "]").substr(0, kFieldNameLimit);
        auto* ref = static_cast<RTTFieldRef*>(std::malloc(sizeof(RTTFieldRef)));
        char* copy = ref ? strdup(name.c_str()) : nullptr;
        // A null copy covers both failed allocations; freeing a null ref does nothing.
        if (!copy) {
            std::free(ref);
            throw FatalError{kOutOfMemory};
        }
        *ref = {copy, f.id, f.index};
        RTTSymbol* s = nullptr;
        try {
            s = symbols.Insert(copy, false, 0);
        } catch (const FatalError&) {
            // Until Insert returns, the name and the record belong to this function, so a fatal
            // error must release both here before passing on.
            std::free(copy);
            std::free(ref);
            throw;
        }
        s->kind = kField;
        s->subkind = subkind;
        s->field = ref;
        s->format = kRTTFormatField;
    }
}

void BuildTable(SymbolTable& symbols) {
    for (int i = 0; i < kBuiltinCount; ++i) {
        RTTSymbol* s = symbols.Insert(g_builtins[i].name, false, 0);
        s->kind = kBuiltinSymbol;
        // The value is the position in the built-in table, so reordering that table changes the
        // values.
        s->value = i;
        s->format = BuiltinFormat(g_builtins[i].resultLetter);
    }
    if (ll::RuleFieldSource* source = Run().source) {
        EnterFields(symbols, source->IndicatorFields(), kIndicatorField);
        EnterFields(symbols, source->FundamentalFields(), kFundField);
    }
}

void ResolveReferences(RuleSet& rs) {
    // A fixup overwrites four bytes of code with the symbol's value, and only if they all fit: in
    // 100 bytes of code the last usable position is 96. A value of -1 means not yet defined and is
    // left for AllDefined to report.
    for (const SymbolTable::Fixup& f : rs.symbols.fixups)
        if (f.symbol->value != -1 && f.at + 4 <= rs.code.length())
            rs.code.Patch32(f.at, static_cast<uint32_t>(f.symbol->value));
    rs.symbols.fixups.clear();
    for (const SymbolTable::FormatLink& link : rs.symbols.links) {
        RTTSymbol* function = rs.symbols.Lookup(link.function.c_str());
        const RTTSymbol* from = rs.symbols.Lookup(link.takesFrom.c_str());
        if (function && from) function->format = from->format;
    }
    rs.symbols.links.clear();
}

// The first name referenced and never defined, reported at its line.
bool AllDefined(RuleSet& rs, HWND window) {
    RTTFindState state{0, nullptr};
    while (RTTSymbol* s = rs.symbols.FindNext(&state, kNamed, -1)) {
        if (s->value == -1) {
            ReportDiagnostic(window, s->line, std::string("Unreferenced symbol: ") + s->name);
            return false;
        }
    }
    return true;
}

int CompileText(HWND window, const char* text) {
    RuleSet& rs = Rules();
    bool ok = false;
    try {
        // Old results, program and symbols go before anything can fail in the new text, so a
        // failed compile does not leave the previous rule in place.
        EmptyResultCaches();
        rs.program.Clear();
        rs.symbols.Clear();
        if (Run().source) Run().source->DropFundamentals();
        rs.code.Reset();
        rs.data.Reset();
        BuildTable(rs.symbols);
        ok = true;
    } catch (const FatalError& f) {
        ReportFatal(window, 1, f.text);
    } catch (const std::bad_alloc&) {
        ReportFatal(window, 1, kOutOfMemory);
    }
    if (ok) {
        // Declared outside the try block so that the handlers can still ask for the line reached.
        Lexer lexer(text, rs.symbols);
        Parser parser(lexer, rs.symbols, rs.code, rs.data);
        ok = false;
        try {
            parser.Run();
            ok = true;
        } catch (const CompileError& e) {
            ReportDiagnostic(window, lexer.line(), e.text);
        } catch (const FatalError& f) {
            ReportFatal(window, lexer.line(), f.text);
        } catch (const std::bad_alloc&) {
            ReportFatal(window, lexer.line(), kOutOfMemory);
        }
    }
    ResolveReferences(rs);
    // Skipped after a failed parse, which has already reported its own error.
    if (ok) ok = AllDefined(rs, window);
    try {
        // Decoding also runs after a failed parse, on whatever code was produced; the result still
        // says failure.
        rs.program.Decode(rs.code.bytes(), rs.code.length());
    } catch (const std::bad_alloc&) {
        rs.program.Clear();
        ReportFatal(window, 1, kOutOfMemory);
        ok = false;
    }
    return ok;
}

}  // namespace

extern "C" int RTTCompile(HWND window, char* text) { return CompileText(window, text ? text : ""); }
