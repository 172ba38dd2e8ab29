// The parser of rule text: statements, expressions with their precedences
// (THEN; AND OR; comparisons; + -; * / %; NOT and unary minus), argument
// checks and temporaries. Each statement is compiled the moment it is
// complete; the first error ends the parse (CompileError, with the lexer's
// line). The parser's stack is bounded as the table-driven one's was.
#pragma once

#include "rules/internal/codegen.h"
#include "rules/internal/lexer.h"

namespace ll::rules {

class Parser {
public:
    Parser(Lexer& lexer, SymbolTable& symbols, CodeArea& code, DataArea& data)
        : lexer_(lexer), symbols_(symbols), code_(code), gen_(code, data, symbols) {}

    // Parses the whole text; throws CompileError.
    void Run();

private:
    void Advance() { tok_ = lexer_.Next(); }
    void Expect(int token);
    void Statement();
    void DefineConstant(RTTSymbol* s, uint32_t bits);
    void DefineBody(RTTSymbol* s, bool rule, Node* body);

    Node* Expression(int minLevel);
    Node* Unary();
    Node* Primary();
    Node* Call(RTTSymbol* function);
    Node* Binary(int op, Node* left, Node* right);
    Node* MakeCall(int builtin, std::vector<Node*> args);
    void CheckArgument(Node*& arg, char letter, const char* function);
    Node* Temporary(Node* body, bool rule);

    // The states the table-driven parser would hold.
    void Push(int states);
    void Pop(int states) { depth_ -= states; }

    Lexer& lexer_;
    SymbolTable& symbols_;
    CodeArea& code_;
    CodeGen gen_;
    NodePool nodes_;
    Lexeme tok_;
    int depth_ = 0;
};

}  // namespace ll::rules
