// Recognising the statements that have a fast form: two pushes of a name or
// a number, a binary operator other than "&", and an assignment or an "if".
#include "comms/tamrix32/internal/code.h"

namespace ll {

namespace {

bool IsOperand(const Instr& in) { return in.op == Op::PushNumber || in.op == Op::PushSymbol; }

bool IsNumberOperator(Op op) {
    switch (op) {
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual:
    case Op::Add:
    case Op::Subtract:
    case Op::Multiply:
    case Op::Divide:
    case Op::And:
    case Op::Or:
        return true;
    default:
        return false;
    }
}

}  // namespace

FastForm FastFormOf(const std::vector<Instr>& code) {
    if (code.size() != 4 || !IsOperand(code[0]) || !IsOperand(code[1]) || !IsNumberOperator(code[2].op)) return {};
    const Instr& last = code[3];
    if (last.op != Op::Assign && last.op != Op::Define && last.op != Op::If) return {};
    return {last.op == Op::If ? FastForm::Jump : FastForm::Store, code[2].op, code[0], code[1], last.symbol};
}

}  // namespace ll
