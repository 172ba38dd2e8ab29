/*
 * Parses rule text by recursive descent and compiles it as it goes. Statement reads a name and its
 * body, Expression builds the tree by operator level, and DefineBody hands the finished tree to
 * the code generator. Operators other than THEN, AND, OR and NOT become calls of built-ins, so
 * they share the argument checks of written calls. Those checks also settle whether a name not yet
 * defined is a rule or a function. An argument that must be a routine is compiled at once as a
 * temporary, ahead of the statement that holds it.
 */
#include "rules/internal/parser.h"

#include "rules/internal/builtins.h"

#include <cmath>
#include <cstring>

namespace ll::rules {
namespace {

constexpr int kStackStates = 150;
constexpr int kStatementStates = 4;  // the start state, the statements, the name and IF or IS
constexpr char kSyntaxError[] = "Syntax error";

// A higher level binds tighter. Level 0 means the token is no binary operator, which is what ends
// an expression.
int Level(int token) {
    switch (token) {
    case kThenToken:
        return 1;
    case kAndToken:
    case kOrToken:
        return 2;
    case kEq:
    case kNe:
    case kLt:
    case kLe:
    case kGt:
    case kGe:
        return 3;
    case kPlus:
    case kMinus:
        return 4;
    case kTimes:
    case kDivide:
    case kModulo:
        return 5;
    default:
        return 0;
    }
}

const char* TypeWord(char letter) {
    switch (letter) {
    case 'O':
        return "FIELD";
    case 'B':
        return "BOOLEAN";
    case 'D':
        return "DATE";
    case 'C':
        return "RULE";
    case 'K':
        return "UDF";
    case 'S':
        return "TICKER NAME";
    default:
        return "NUMBER";
    }
}

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

float FromBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// A value of -1 marks a name that has been used but has no code offset or constant yet.
bool Defined(const RTTSymbol* s) { return s->value != -1; }

}  // namespace

// Only a count is kept, but it bounds the real recursion too: deeply nested parentheses end in a
// CompileError rather than exhausting the call stack.
void Parser::Push(int states) {
    depth_ += states;
    if (depth_ > kStackStates) throw CompileError{"Parser stack overflow"};
}

// Tests the current token without consuming it; the caller advances.
void Parser::Expect(int token) {
    if (tok_.token != token) throw CompileError{kSyntaxError};
}

void Parser::Run() {
    Advance();
    while (tok_.token != kEnd) Statement();
}

void Parser::Statement() {
    depth_ = 0;
    Push(kStatementStates);
    if (tok_.token == kDefine) {
        Advance();
        Expect(kNameToken);
        RTTSymbol* s = tok_.symbol;
        Advance();
        const bool negative = tok_.token == kMinus;
        if (negative) Advance();
        Expect(kNumberToken);
        // The sign arrives as a token of its own, so the constant is negated here and stored as
        // float bits.
        const uint32_t bits = negative ? Bits(-FromBits(tok_.number)) : tok_.number;
        Advance();
        Expect('.');
        DefineConstant(s, bits);
        Advance();
        return;
    }
    Expect(kNameToken);
    RTTSymbol* s = tok_.symbol;
    Advance();
    if (tok_.token != kIf && tok_.token != kIs) throw CompileError{kSyntaxError};
    const bool rule = tok_.token == kIf;
    Advance();
    Node* body = Expression(1);
    Expect('.');
    // The full stop is still the current token here, so the line recorded for the symbol is that
    // of the statement's end, and no name of the next statement has been entered yet.
    DefineBody(s, rule, body);
    Advance();
}

void Parser::DefineConstant(RTTSymbol* s, uint32_t bits) {
    if (s->subkind != kUnknown && Defined(s))
        throw CompileError{std::string("Constant ") + s->name + " already defined"};
    // Code compiled before may already call the name: it cannot become a number.
    for (const auto& f : symbols_.fixups) {
        if (f.symbol == s) {
            throw CompileError{std::string(s->name) + (s->subkind == kFunction
                                                           ? " already assumed to be an User Defined Function"
                                                           : " already assumed to be a RULE")};
        }
    }
    s->kind = kConstant;
    s->subkind = 0;
    s->value = static_cast<int>(bits);
    s->line = lexer_.line();
}

void Parser::DefineBody(RTTSymbol* s, bool rule, Node* body) {
    const std::string name = s->name;
    if (rule) {
        if (s->subkind == kFunction) throw CompileError{name + " already assumed to be an User Defined Function"};
        if (s->subkind == kRule && Defined(s)) throw CompileError{"Rule " + name + " already defined"};
    } else {
        if (s->subkind == kRule) throw CompileError{name + " already assumed to be a RULE"};
        if (s->subkind == kFunction && Defined(s))
            throw CompileError{"User Defined Function " + name + " already defined"};
    }
    s->subkind = rule ? kRule : kFunction;
    s->line = lexer_.line();
    // Read only after the body is parsed, since temporaries met on the way have already added
    // their code. It is set before CompileBody, so the symbol has its offset while its own body is
    // compiled.
    s->value = code_.length();
    s->format = gen_.CompileBody(body, rule, s);
    // Temporaries last for one statement: their symbols go and numbering restarts at 0. The nodes
    // are cleared last, after the code generator has finished with the tree.
    for (int i = 0; i < symbols_.temporaries; ++i) symbols_.Delete(("t[]" + std::to_string(i)).c_str());
    symbols_.temporaries = 0;
    nodes_.Clear();
}

Node* Parser::Expression(int minLevel) {
    Node* left = Unary();
    for (;;) {
        const int level = Level(tok_.token);
        if (level == 0 || level < minLevel) return left;
        const int op = tok_.token;
        Push(2);
        Advance();
        // Asking for a higher level on the right makes equal operators group to the left. In a - b
        // - c the right side is parsed from level 5, stops at the second minus (level 4), and
        // gives (a - b) - c. In a + b * c the right side takes in the whole product.
        Node* right = Expression(level + 1);
        Pop(2);
        left = Binary(op, left, right);
    }
}

Node* Parser::Binary(int op, Node* left, Node* right) {
    switch (op) {
    case kThenToken:
        return nodes_.Make(kThenToken, left, right);
    case kAndToken:
    case kOrToken:
        CheckArgument(left, 'B', nullptr);
        CheckArgument(right, 'B', nullptr);
        return nodes_.Make(op, left, right);
    default: {
        // The operator's token number travels as the first argument: a + b becomes kMathOp with
        // kPlus, a and b.
        Node* code = nodes_.Make(kIntConst);
        code->value = op;
        code->cls = kConstPending;
        return MakeCall(Level(op) == 3 ? kLogicalOp : kMathOp, {code, left, right});
    }
    }
}

// Binds tighter than every binary operator: -a * b is (-a) * b, and NOT a = b is (NOT a) = b. A
// minus is compiled as a multiplication, so -x becomes kMathOp with kTimes, x and -1.
Node* Parser::Unary() {
    if (tok_.token == kNotToken || tok_.token == kMinus) {
        const bool isNot = tok_.token == kNotToken;
        Push(1);
        Advance();
        Node* operand = Unary();
        Pop(1);
        if (isNot) return nodes_.Make(kNotToken, operand);
        Node* code = nodes_.Make(kIntConst);
        code->value = kTimes;
        code->cls = kConstPending;
        Node* minusOne = nodes_.Make(kNumberToken);
        minusOne->value = static_cast<int>(Bits(-1.0f));
        minusOne->cls = kConstPending;
        return MakeCall(kMathOp, {code, operand, minusOne});
    }
    return Primary();
}

Node* Parser::Primary() {
    Push(1);
    Node* n = nullptr;
    switch (tok_.token) {
    case '(':
        Advance();
        n = Expression(1);
        Expect(')');
        break;
    case kNumberToken:
        n = nodes_.Make(kNumberToken);
        n->value = static_cast<int>(tok_.number);
        n->cls = kConstPending;
        break;
    case kStringToken:
        n = nodes_.Make(kStringToken);
        n->text = tok_.text;
        n->cls = kConstPending;
        break;
    case kFieldToken:
        n = nodes_.Make(kFieldToken);
        n->field = tok_.symbol->field;
        n->cls = kFieldPending;
        break;
    case kNameToken:
        n = nodes_.Make(kNameToken);
        n->symbol = tok_.symbol;
        // A name of unknown kind stays kNowhere until CheckArgument settles it from the place it
        // is used.
        n->cls = n->symbol->subkind == kFunction ? kOnFpu : n->symbol->subkind == kRule ? kInEax : kNowhere;
        break;
    case kFunctionToken:
        n = Call(tok_.symbol);
        break;
    default:
        throw CompileError{kSyntaxError};
    }
    Pop(1);
    // Skips the operand's last token, which is the closing parenthesis for a group or a call.
    Advance();
    return n;
}

// After the call's ")" (the caller scans on).
Node* Parser::Call(RTTSymbol* function) {
    Advance();
    std::vector<Node*> args;
    if (tok_.token != ')') {
        for (;;) {
            args.push_back(Expression(1));
            if (tok_.token != ',') break;
            Push(2);
            Advance();
        }
        // Gives back the 2 states held for each comma: three arguments pushed 4.
        Pop(2 * static_cast<int>(args.size() - 1));
    }
    Expect(')');
    return MakeCall(function->value, std::move(args));
}

Node* Parser::MakeCall(int builtin, std::vector<Node*> args) {
    const RTTBuiltin& b = g_builtins[builtin];
    const std::size_t letters = std::strlen(b.argLetters);
    const std::string name = b.name;
    if (args.size() == 1 && letters >= 2) throw CompileError{"Too few arguments to " + name + ")"};
    if (args.size() > letters) throw CompileError{"Too many arguments for " + name + ")"};
    // Omitted optional arguments are filled with zeros only from two arguments on. With four
    // letters and two arguments given, the third and fourth must both carry kOptional. A single
    // argument to a function of two or more letters has already been refused, optional or not.
    if (args.size() >= 2) {
        for (std::size_t i = args.size(); i < letters; ++i) {
            if (!(b.argLetters[i] & kOptional)) throw CompileError{"Too few arguments for " + name + ")"};
            Node* zero = nodes_.Make(kIntConst);
            zero->cls = kConstPending;
            args.push_back(zero);
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) CheckArgument(args[i], b.argLetters[i], b.name);
    Node* list = args.empty() ? nullptr : args.back();
    // Builds the list from the right: a, b, c becomes pair(a, pair(b, c)). A lone argument hangs
    // directly under the call, and no arguments leave null.
    for (std::size_t i = args.size(); i-- > 1;) list = nodes_.Make(kArgPair, args[i - 1], list);
    Node* call = nodes_.Make(kFunctionToken, list);
    call->value = builtin;
    return call;
}

Node* Parser::Temporary(Node* body, bool rule) {
    const std::string name = "t[]" + std::to_string(symbols_.temporaries++);
    RTTSymbol* s = symbols_.Insert(name.c_str(), true, lexer_.line());
    s->kind = kNamed;
    s->subkind = rule ? kRule : kFunction;
    s->value = code_.length();
    // A provisional format, in place while the body is compiled; CompileBody's answer then
    // replaces it.
    s->format = rule ? kRTTFormatRule : kRTTFormatNumberUdf;
    s->format = gen_.CompileBody(body, rule, s);
    Node* ref = nodes_.Make(kReference);
    ref->symbol = s;
    return ref;
}

// Does more than check: it may convert a constant, fix the kind of a name or replace the node,
// which is why arg is a reference to the caller's pointer.
void Parser::CheckArgument(Node*& arg, char letter, const char* function) {
    const char l = static_cast<char>(letter & 0x7F);
    bool fits = false;
    if (l == 'C' || l == 'K') {
        const int kind = l == 'C' ? kRule : kFunction;
        if (arg->type != kNameToken) {
            arg = Temporary(arg, l == 'C');
            return;
        }
        RTTSymbol* s = arg->symbol;
        // The first use decides: a name passed where a rule is wanted is a rule from then on, and
        // DefineBody refuses to define it as a function.
        if (s->subkind == kUnknown) s->subkind = kind;
        fits = s->subkind == kind;
        if (fits) arg->type = kReference;
    } else {
        switch (arg->type) {
        case kNumberToken:
            if (l == 'I') {
                arg->type = kIntConst;
                // Cuts toward zero: 2.7 becomes 2 and -2.7 becomes -2.
                arg->value = static_cast<int>(std::trunc(FromBits(static_cast<uint32_t>(arg->value))));
            }
            fits = l == 'F' || l == 'I';
            break;
        case kIntConst:
            if (l == 'F') {
                arg->type = kNumberToken;
                arg->value = static_cast<int>(Bits(static_cast<float>(arg->value)));
            }
            fits = l == 'F' || l == 'I';
            break;
        case kFieldToken:
            fits = l == 'O' || l == 'F';
            break;
        case kFunctionToken:
            fits = g_builtins[arg->value].resultLetter == 'S' ? l == 'S' : l != 'O' && l != 'S';
            break;
        case kNameToken: {
            RTTSymbol* s = arg->symbol;
            if (s->subkind == kUnknown) {
                // Only a boolean place makes an unknown name a rule; elsewhere it is taken for a
                // function with its number on the FPU.
                s->subkind = l == 'B' ? kRule : kFunction;
                arg->cls = s->subkind == kRule ? kInEax : kOnFpu;
            }
            fits = l == 'B' || l == 'F' || l == 'I';
            break;
        }
        case kStringToken:
            fits = l == 'S';
            break;
        default:  // AND, OR, NOT, THEN: never a field, and never a ticker name's text
            fits = l != 'O' && l != 'S';
            break;
        }
    }
    if (fits) return;
    std::string text = std::string("Expected ") + TypeWord(l) + " as argument";
    if (function) text += std::string(" to ") + function + ")";
    throw CompileError{text};
}

}  // namespace ll::rules
