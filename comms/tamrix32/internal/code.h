// A parsed script file: its symbols, its literal texts and its statements,
// each the postfix code of its tree (operands before operators, the
// statement's own operation last), which is also the order of evaluation.
#pragma once

#include "comms/tamrix32/internal/symbols.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ll {

enum class Op : uint8_t {
    // Expressions: each leaves one value.
    PushNumber,
    PushText,
    PushSymbol,
    PushDate,
    PushTime,
    Decrypt,
    Not,
    Negate,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Concat,
    Add,
    Subtract,
    Multiply,
    Divide,
    And,
    Or,
    RunScript,  // the value of a call: the called file's result
    // Statements.
    Send,
    SendModem,
    Show,
    Log,
    Exit,
    Init,
    Reset,
    Goto,
    Gosub,
    Return,
    If,
    OnCancel,
    OnFailure,
    WaitBegin,
    WaitItem,
    WaitUntil,
    ModeBinary,
    ModeText,
    StartTimer,
    EndTimer,
    EnableTty,
    DisableTty,
    Define,
    Ifndef,
    Assign,
};

struct Instr {
    Op op;
    int32_t number = 0;
    Symbol* symbol = nullptr;           // a variable, a global or a label
    const std::string* text = nullptr;  // a literal
};

// The shape of the statements a loop is made of, "x = a + b;" and "if a < b
// goto l;" with names and numbers as operands, which run without the value
// stack while both operands hold numbers; anything else (a text, a name
// without a value, a stack too full for the operands) runs the code.
struct FastForm {
    enum Kind : uint8_t { None, Store, Jump } kind = None;
    Op op = Op::Add;                             // the operator
    Instr a{Op::PushNumber}, b{Op::PushNumber};  // the operands' pushes
    Symbol* target = nullptr;                    // the variable stored or the label
};

struct Statement {
    int line;  // where its ";" stood
    std::vector<Instr> code;
    FastForm fast;
};

// The fast form of a statement's code, or none.
FastForm FastFormOf(const std::vector<Instr>& code);

struct ScriptFile {
    ScriptFile(std::string fileName, SymbolTable& globalTable) : name(std::move(fileName)), globals(globalTable) {}

    std::string name;      // as the caller wrote it
    SymbolTable& globals;  // the "%" names, shared by every file
    SymbolTable symbols;
    std::deque<std::string> texts;
    std::vector<Statement> statements;
};

// Parses the bytes of a file into it; false when the file does not run (the
// messages have gone to the host).
bool ParseScript(std::string_view bytes, ScriptFile& file);

}  // namespace ll
