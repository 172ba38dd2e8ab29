// The scanner of rule text: longest match, keywords and names without regard
// to case, lines counted by line feeds. Names are looked up (and unknown ones
// entered as references) as they are scanned.
#pragma once

#include "rules/internal/symtab.h"
#include "rules/internal/tokens.h"

#include <string>

namespace ll::rules {

struct Lexeme {
    int token = kEnd;
    uint32_t number = 0;          // float bits of a NUMBER
    RTTSymbol* symbol = nullptr;  // NAME, FUNCTION, FIELD
    std::string text;             // STRING
};

class Lexer {
public:
    Lexer(const char* text, SymbolTable& symbols) : p_(text), symbols_(symbols) {}

    // The next token; throws CompileError for a lexical error.
    Lexeme Next();
    int line() const { return line_; }

private:
    void SkipBlanks();
    Lexeme Word();
    Lexeme Number();
    Lexeme String();
    Lexeme Field(const char* close);
    // The next "]" from here on, null when the text has none (found once per "]").
    const char* NextClose();

    const char* p_;
    SymbolTable& symbols_;
    int line_ = 1;
    const char* close_ = nullptr;
    const char* end_ = nullptr;  // set once the text is known to hold no more "]"
};

}  // namespace ll::rules
