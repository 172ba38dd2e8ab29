// The code generator: a rule or user-defined function's body becomes one
// routine of the code area, in the 32-bit x86 encodings the decoder knows.
#pragma once

#include "rules/internal/areas.h"
#include "rules/internal/node.h"

namespace ll::rules {

// A diagnostic of the compile (the text without its line).
struct CompileError {
    std::string text;
};

class CodeGen {
public:
    CodeGen(CodeArea& code, DataArea& data, SymbolTable& symbols) : code_(code), data_(data), symbols_(symbols) {}

    // Compiles the body of `self` (its entry offset is the code length now)
    // and returns the format code it takes. Throws CompileError.
    uint8_t CompileBody(Node* body, bool rule, const RTTSymbol* self);

private:
    void Compile(Node* n);
    void CompileCall(Node* n);
    void CompileArgs(Node* n);
    void Convert(Node* n);
    void ToInteger(Node* n);
    void ToNumber(Node* n);
    void EvalField(Node* n);
    void PushByClass(Node* n);
    void RoutineAddress(RTTSymbol* s);
    int Jump(uint8_t condition);  // returns the placeholder's offset

    void Op(std::initializer_list<uint8_t> bytes);
    void OpImm(std::initializer_list<uint8_t> bytes, uint32_t imm);

    CodeArea& code_;
    DataArea& data_;
    SymbolTable& symbols_;
    int builtin_ = -1, letters_ = 0, argBytes_ = 0, callDepth_ = 0;
    uint8_t format_ = 161;
    RTTSymbol* pending_ = nullptr;  // a function whose format the body takes, not defined yet
};

}  // namespace ll::rules
