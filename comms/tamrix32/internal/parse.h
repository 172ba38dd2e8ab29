// What the parser's actions work on: the scanner, the file being built and
// the code of the statement under way (dropped when a syntax error ends it).
#pragma once

#include "comms/tamrix32/internal/scanner.h"

namespace ll {

struct ScriptParse {
    ScriptScanner scanner;
    ScriptFile& file;
    std::vector<Instr> pending;

    void emit(Op op) { pending.push_back({op}); }
    void emit(Op op, Symbol* symbol) { pending.push_back({op, 0, symbol}); }
    void finish(int line) {
        const FastForm fast = FastFormOf(pending);
        file.statements.push_back({line, std::move(pending), fast});
        pending.clear();
    }
    // A label stands for the statement that follows it: the next one parsed.
    void label(Symbol* symbol) {
        symbol->kind = Symbol::Kind::Label;
        symbol->number = static_cast<int32_t>(file.statements.size());
    }
};

}  // namespace ll
