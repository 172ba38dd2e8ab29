/*
 * Turns a body's tree into x86 code in a single depth-first walk. Compile emits a node and records
 * in cls where its value now is: pending, in EAX, on the FPU stack or pushed. ToInteger and
 * ToNumber then move it to where its user needs it, and CompileCall has Convert check and push
 * each argument against the built-in's letters. The emitted code reaches the data area through
 * ESI, with slot 0 as scratch, and adds EDI to routine offsets.
 */
#include "rules/internal/codegen.h"

#include "rules/internal/builtins.h"
#include "rules/internal/encoding.h"

#include <cstring>

namespace ll::rules {
namespace {

// Optional letters count too, so the tree must already hold a node for each optional argument.
int LetterCount(int builtin) { return static_cast<int>(std::strlen(g_builtins[builtin].argLetters)); }

}  // namespace

void CodeGen::Op(std::initializer_list<uint8_t> bytes) { code_.Emit(bytes.begin(), static_cast<int>(bytes.size())); }

void CodeGen::OpImm(std::initializer_list<uint8_t> bytes, uint32_t imm) {
    uint8_t buf[8];
    int n = 0;
    for (uint8_t b : bytes) buf[n++] = b;
    for (int i = 0; i < 4; ++i) buf[n++] = static_cast<uint8_t>(imm >> (8 * i));
    code_.Emit(buf, n);
}

// Emits a conditional near jump with a zero displacement, and returns where that displacement sits
// so Patch32 can fill it in.
int CodeGen::Jump(uint8_t condition) {
    OpImm({0x0F, condition}, 0);
    return code_.length() - 4;
}

uint8_t CodeGen::CompileBody(Node* body, bool rule, const RTTSymbol* self) {
    builtin_ = -1;
    letters_ = argBytes_ = callDepth_ = 0;
    format_ = kRTTFormatNumberUdf;
    pending_ = nullptr;
    code_.Emit(kPrologue, sizeof kPrologue);
    if (rule) Op({0xC7, 0x46, 0x04, 0, 0, 0, 0});
    const bool bareField = body->type == kFieldToken;
    Compile(body);
    // Saved before the conversions below, which overwrite cls; otherwise a date or text body would
    // look like a plain number.
    const int valueClass = body->cls;
    if (rule) {
        ToInteger(body);
        Op({0x0B, 0xC0});
        // Any nonzero value becomes 1. The displacement 8 skips the 5-byte load and the 3-byte XOR
        // with slot 1, so it must change if either instruction does. Slot 1 was cleared at entry,
        // so the XOR leaves the 1 as it is.
        OpImm({0x0F, 0x84}, 8);
        OpImm({0xB8}, 1);
        Op({0x33, 0x46, 0x04});
    } else {
        ToNumber(body);
    }
    code_.Emit(kEpilogue, sizeof kEpilogue);
    if (rule) return kRTTFormatRule;
    if (valueClass == kDateInEax) return kRTTFormatDateUdf;
    if (valueClass == kTextInEax) return kRTTFormatTextUdf;
    if (bareField) return kRTTFormatNumberUdf;
    // The format depends on a function not compiled yet, so the pair of names is recorded as a
    // link instead.
    if (pending_) {
        symbols_.links.push_back({self->name, pending_->name});
        return kRTTFormatNumberUdf;
    }
    return format_;
}

void CodeGen::RoutineAddress(RTTSymbol* s) {
    // A value of -1 marks a routine without an offset yet. The fixup has to be recorded before
    // emitting: length + 1 skips the opcode byte and points at the operand.
    if (s->value == -1) symbols_.fixups.push_back({s, code_.length() + 1});
    OpImm({0xB8}, static_cast<uint32_t>(s->value));
    Op({0x03, 0xC7});
}

void CodeGen::Compile(Node* n) {
    switch (n->type) {
    case kAndToken:
    case kOrToken: {
        Compile(n->left);
        ToInteger(n->left);
        Op({0x0B, 0xC0});
        // AND jumps on zero and OR on nonzero, so the right side does not run once the left
        // decides, and the left value in EAX is the result.
        const int at = Jump(n->type == kAndToken ? 0x84 : 0x85);
        Compile(n->right);
        ToInteger(n->right);
        // Displacements count from the end of their own four bytes, hence at + 4.
        code_.Patch32(at, static_cast<uint32_t>(code_.length() - (at + 4)));
        n->cls = kInEax;
        break;
    }
    case kNotToken:
        Compile(n->left);
        ToInteger(n->left);
        Op({0x0B, 0xC0});
        // Zero jumps 8 bytes, over the XOR (2) and the second jump (6), to load 1. Otherwise the
        // XOR clears EAX and sets the zero flag, so the second jump is always taken and 0 remains.
        OpImm({0x0F, 0x84}, 8);
        Op({0x33, 0xC0});
        OpImm({0x0F, 0x84}, 5);
        OpImm({0xB8}, 1);
        n->cls = kInEax;
        break;
    case kThenToken:
        Compile(n->left);
        // Pops the unused left result, which would otherwise stay on the FPU stack. A pending left
        // side emits no code.
        if (n->left->cls == kOnFpu) OpImm({0xD9, 0x9E}, 0);
        Compile(n->right);
        ToNumber(n->right);
        n->cls = n->right->cls;
        break;
    case kNameToken:
        RoutineAddress(n->symbol);
        Op({0xFF, 0xD0});
        break;
    case kStringToken: {
        // Rounds up with room for the terminator: 3 characters take 7 / 4 = 1 slot, 5 take 9 / 4 =
        // 2.
        const int slots = static_cast<int>(n->text.size() + 4) / 4;
        const int first = data_.Reserve(slots);
        std::memcpy(data_.slots() + first, n->text.c_str(), n->text.size() + 1);
        OpImm({0xB8}, static_cast<uint32_t>(first * 4));
        Op({0x03, 0xC6});
        n->cls = kTextInEax;
        break;
    }
    case kFunctionToken:
        CompileCall(n);
        break;
    default:  // numbers, integer constants, fields and references wait for their conversion
        break;
    }
}

void CodeGen::CompileCall(Node* n) {
    if (callDepth_ == 0) format_ = kRTTFormatNumberUdf;
    // Arguments may contain calls themselves, so the state of the outer call is saved here and
    // restored at the end.
    const int savedBuiltin = builtin_, savedLetters = letters_, savedBytes = argBytes_;
    builtin_ = n->value;
    letters_ = LetterCount(builtin_);
    argBytes_ = 0;
    ++callDepth_;
    if (Node* args = n->left) {
        if (args->type == kArgPair) {
            CompileArgs(args);
        } else {
            Compile(args);
            if (args->cls != kPushed) Convert(args);
        }
    }
    // Letters left over mean too few arguments; too many are caught in Convert.
    if (letters_ > 0) throw CompileError{std::string("incorrect arguments for ") + g_builtins[builtin_].name + ")"};
    // EAX carries the table index, not an address.
    OpImm({0xB8}, static_cast<uint32_t>(builtin_));
    Op({0xFF, 0xD0});
    // The operand is one signed byte; the longest argument lists in the table need 16.
    if (argBytes_) Op({0x83, 0xC4, static_cast<uint8_t>(argBytes_)});
    switch (g_builtins[builtin_].resultLetter) {
    case 'B':
    case 'I':
        n->cls = kInEax;
        break;
    case 'D':
        n->cls = kDateInEax;
        break;
    case 'S':
        n->cls = kTextInEax;
        break;
    case 'F':
        format_ = kRTTFormatNumberUdf;
        n->cls = kOnFpu;
        break;
    default:
        n->cls = kOnFpu;
        break;
    }
    --callDepth_;
    builtin_ = savedBuiltin;
    letters_ = savedLetters;
    argBytes_ = savedBytes;
}

void CodeGen::CompileArgs(Node* pair) {
    // Right before left puts the first argument at the lowest address, where the routines read
    // a[0]. Convert takes letters from the end to match.
    for (Node* part : {pair->right, pair->left}) {
        if (part->type == kArgPair) {
            CompileArgs(part);
            continue;
        }
        Compile(part);
        if (part->cls != kPushed) Convert(part);
    }
    pair->cls = kPushed;
}

void CodeGen::Convert(Node* n) {
    const std::string incorrect = std::string("incorrect arguments for ") + g_builtins[builtin_].name + ")";
    if (letters_ == 0) throw CompileError{incorrect};
    const char letter = static_cast<char>(g_builtins[builtin_].argLetters[--letters_] & 0x7F);
    switch (letter) {
    case 'F':
        if (n->type == kNumberToken && n->cls == kConstPending) {
            // A number constant's value already holds its float bits, so it can be pushed
            // directly.
            OpImm({0x68}, static_cast<uint32_t>(n->value));
        } else {
            ToNumber(n);
            PushByClass(n);
        }
        break;
    case 'I':
        if (n->type == kIntConst && n->cls == kConstPending) {
            OpImm({0x68}, static_cast<uint32_t>(n->value));
        } else {
            ToInteger(n);
            Op({0x50});
        }
        break;
    case 'O':
        if (!n->field) throw CompileError{incorrect};
        // The field is passed by its numbers, not read, so the built-in can choose the days. The
        // index goes first so that the id lands below it.
        OpImm({0x68}, static_cast<uint32_t>(n->field->valueIndex));
        OpImm({0x68}, static_cast<uint32_t>(n->field->indicatorId));
        argBytes_ += 4;
        break;
    case 'C':
    case 'K':
        if (!n->symbol) throw CompileError{incorrect};
        // Pushes the routine's address rather than its result, letting the built-in run it at days
        // of its choosing.
        RoutineAddress(n->symbol);
        Op({0x50});
        // Arguments convert from last to first, so for IFF the first function is handled last and
        // decides the format.
        if (letter == 'K' && g_builtins[builtin_].resultLetter == 'X') {
            if (n->symbol->value == -1) {
                pending_ = n->symbol;
            } else {
                pending_ = nullptr;
                format_ = n->symbol->format;
            }
        }
        break;
    default:  // B, D, S
        ToInteger(n);
        Op({0x50});
        break;
    }
    argBytes_ += 4;
    n->cls = kPushed;
}

void CodeGen::PushByClass(Node* n) {
    // Moves the float's bits through slot 0 into EAX without converting them; the value must be on
    // the FPU stack.
    OpImm({0xD9, 0x9E}, 0);
    OpImm({0x8B, 0x86}, 0);
    Op({0x50});
    n->cls = kPushed;
}

void CodeGen::EvalField(Node* n) {
    OpImm({0x68}, static_cast<uint32_t>(n->field->valueIndex));
    OpImm({0x68}, static_cast<uint32_t>(n->field->indicatorId));
    OpImm({0xB8}, kGetFieldVal);
    Op({0xFF, 0xD0});
    // This call bypasses CompileCall, so it drops its own two words and leaves argBytes_ alone.
    Op({0x83, 0xC4, 0x08});
    n->cls = kOnFpu;
}

void CodeGen::ToInteger(Node* n) {
    if (n->cls == kFieldPending) EvalField(n);
    if (n->cls == kConstPending) {
        OpImm({0xB8}, static_cast<uint32_t>(n->value));
        n->cls = kInEax;
        if (n->type == kNumberToken) {
            // A number constant is loaded as a float first so that the step below converts its
            // value; its raw bits would be a wrong integer.
            OpImm({0x89, 0x86}, 0);
            OpImm({0xD9, 0x86}, 0);
            n->cls = kOnFpu;
        }
    }
    if (n->cls == kOnFpu) {
        OpImm({0xDB, 0x9E}, 0);
        OpImm({0x8B, 0x86}, 0);
        n->cls = kInEax;
    } else if (n->cls == kDateInEax) {
        // A date becomes 0 or 1 here, whereas ToNumber turns it into its day number.
        Op({0x50});
        OpImm({0xB8}, kValidDate);
        Op({0xFF, 0xD0});
        Op({0x83, 0xC4, 0x04});
        n->cls = kInEax;
    }
}

void CodeGen::ToNumber(Node* n) {
    if (n->cls == kFieldPending) {
        EvalField(n);
        return;
    }
    if (n->cls == kConstPending) {
        OpImm({0xB8}, static_cast<uint32_t>(n->value));
        if (n->type == kNumberToken) {
            OpImm({0x89, 0x86}, 0);
            OpImm({0xD9, 0x86}, 0);
            n->cls = kOnFpu;
            return;
        }
        n->cls = kInEax;
    }
    if (n->cls == kInEax || n->cls == kDateInEax || n->cls == kTextInEax) {
        OpImm({0x89, 0x86}, 0);
        // Loads slot 0 as an integer, so 7500 in EAX becomes 7500.0.
        OpImm({0xDB, 0x86}, 0);
        n->cls = kOnFpu;
    }
}

}  // namespace ll::rules
