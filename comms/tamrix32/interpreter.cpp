// The script runtime: a file's statements run in order, each as a loop over
// its postfix code on the value stack of 50 that all nested files share. A
// runtime error is reported with the file and line of the running statement
// and ends that file alone with "ERROR"; its caller goes on. A file never
// pops below the stack depth it started at, so a "return" without a pending
// return address of its own is skipped.
#include "comms/records.h"
#include "comms/tamrix32/internal/code.h"
#include "comms/tamrix32/internal/messages.h"
#include "comms/tamrix32/internal/script.h"
#include "comms/tamrix32/internal/state.h"
#include "comms/tamrix32/tamrix32.h"

#include "platform/base/asciicase.h"
#include "platform/suiteio/clock.h"
#include "platform/suiteio/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ll {

namespace {

constexpr int kStackSize = 50;
constexpr int kDeepestCall = 16;
constexpr std::size_t kWaitItems = 20;
constexpr int kNoTarget = -1;
constexpr char kError[] = "ERROR";
constexpr char kHiddenText[] = "Decrypted item in string -- Cannot display.";

// Ends the running file: after a runtime error (reported where thrown) or
// with a result of its own.
struct FileEnd {
    std::string result;
};

// The bytes of a script file as a text-mode read gives them: CR LF becomes
// LF. False when it cannot be read.
bool ReadScript(std::string_view name, std::string& bytes) {
    const int fd = open(TOV_ResolvePath(std::string(name).c_str()).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::string raw;
    char block[512];
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) > 0) raw.append(block, static_cast<std::size_t>(n));
    close(fd);
    if (n < 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i] != '\r' || i + 1 >= raw.size() || raw[i + 1] != '\n') bytes += raw[i];
    return true;
}

std::string Decimal(int32_t n) { return std::to_string(n); }

class Runtime {
public:
    std::string run(std::string_view name) {
        ScriptFile file{std::string(name), globals()};
        std::string bytes;
        if (!ReadScript(name, bytes)) {
            ReportOutsideScript(ScriptErrorText(ScriptError::UnableToOpenFile, name));
            return kError;
        }
        return execute(file, bytes, 0);
    }

private:
    // The context of one running file.
    struct Frame {
        ScriptFile& file;
        int entryDepth;
        int nesting;  // files calling this one
        int line = 1;
        int cancelTarget = kNoTarget, failureTarget = kNoTarget;
    };

    static SymbolTable& globals() {
        CommState& s = State();
        if (!s.globals) s.globals = std::make_unique<SymbolTable>();
        return *s.globals;
    }

    std::string execute(ScriptFile& file, std::string_view bytes, int nesting) {
        if (!ParseScript(bytes, file)) return kError;
        Frame frame{file, depth_, nesting};
        std::string result;
        try {
            result = statements(frame);
        } catch (FileEnd& end) {
            result = std::move(end.result);
        }
        depth_ = frame.entryDepth;
        return result;
    }

    [[noreturn]] void fail(Frame& f, ScriptError error, std::string_view detail = {}) {
        ReportAtLine(f.file.name, f.line, ScriptErrorText(error, detail));
        throw FileEnd{kError};
    }

    Value& push(Frame& f) {
        if (depth_ == kStackSize) fail(f, ScriptError::StackOverflow);
        return stack_[depth_++];
    }
    Value& pushNumber(Frame& f, int32_t n) {
        Value& v = push(f);
        v.kind = ValueKind::Number;
        v.decrypted = false;
        v.number = n;
        return v;
    }
    Value& pushText(Frame& f, std::string_view text) {
        Value& v = push(f);
        v.kind = ValueKind::Text;
        v.decrypted = false;
        v.text.assign(text);
        return v;
    }
    Value& top() { return stack_[depth_ - 1]; }
    Value& pop(Frame& f) {
        if (depth_ <= f.entryDepth) fail(f, ScriptError::StackUnderflow);
        return stack_[--depth_];
    }

    static int32_t number(const Value& v) { return v.kind == ValueKind::Text ? TextNumber(v.text) : v.number; }
    static std::string& text(Value& v) {
        if (v.kind != ValueKind::Text) {
            v.text = Decimal(v.number);
            v.kind = ValueKind::Text;
        }
        return v.text;
    }
    static void setNumber(Value& v, int32_t n) {
        v.kind = ValueKind::Number;
        v.decrypted = false;
        v.number = n;
    }
    static int32_t wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(n)); }

    // The statement a label stands for; the end of the file is the statement
    // after the jump.
    int target(Frame& f, const Symbol* label) {
        if (label->kind != Symbol::Kind::Label) fail(f, ScriptError::NotAJumpLabel, label->name);
        return label->number;
    }
    static int landing(const Frame& f, int to, int next) {
        return to < static_cast<int>(f.file.statements.size()) ? to : next;
    }

    std::string statements(Frame& f) {
        const std::vector<Statement>& list = f.file.statements;
        for (int pc = 0; pc < static_cast<int>(list.size());) {
            const Statement& st = list[pc];
            f.line = st.line;
            int32_t a, b;
            if (st.fast.kind != FastForm::None && depth_ + 2 <= kStackSize && operand(st.fast.a, a) &&
                operand(st.fast.b, b)) {
                // Sums and "less than" make most loops: a plain branch, not the table.
                const Op op = st.fast.op;
                const int32_t result = op == Op::Add    ? wrap(static_cast<int64_t>(a) + b)
                                       : op == Op::Less ? a < b
                                                        : arithmetic(op, a, b);
                if (st.fast.kind == FastForm::Store) {
                    st.fast.target->assignNumber(result);
                    ++pc;
                } else {
                    pc = result != 0 ? landing(f, target(f, st.fast.target), pc + 1) : pc + 1;
                }
                continue;
            }
            pc = statement(f, st, pc);
        }
        fail(f, ScriptError::NoExitStatement);
    }

    // A fast form's operand, when it is a number.
    static bool operand(const Instr& in, int32_t& value) {
        if (in.op == Op::PushNumber) {
            value = in.number;
            return true;
        }
        value = in.symbol->number;
        return in.symbol->kind == Symbol::Kind::Number;
    }

    // Runs one statement's code; the index of the statement to go on with.
    [[gnu::noinline]] int statement(Frame& f, const Statement& st, int pc) {
        const int next = pc + 1;
        for (const Instr& in : st.code) {
            switch (in.op) {
            case Op::PushNumber:
                pushNumber(f, in.number);
                break;
            case Op::PushText:
                pushText(f, *in.text);
                break;
            case Op::PushSymbol: {
                const Symbol& s = *in.symbol;
                if (!s.hasValue()) fail(f, ScriptError::UsedBeforeAssignment, s.name);
                Value& v = s.kind == Symbol::Kind::Text ? pushText(f, s.text) : pushNumber(f, s.number);
                v.decrypted = s.decrypted;
                break;
            }
            case Op::PushDate:
            case Op::PushTime: {
                const std::tm t = TOV_LocalNow();
                char out[32];
                if (in.op == Op::PushDate)
                    std::snprintf(out, sizeof out, "%02d/%02d/%02d", t.tm_mon + 1, t.tm_mday, t.tm_year % 100);
                else
                    std::snprintf(out, sizeof out, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
                pushText(f, out);
                break;
            }
            case Op::Decrypt: {
                Value& v = top();
                if (v.kind != ValueKind::Text) fail(f, ScriptError::InvalidAssignment);
                Crypto(v.text.data(), 0);
                v.text.resize(std::strlen(v.text.c_str()));
                v.decrypted = true;
                break;
            }
            case Op::Not:
                setNumber(top(), number(top()) == 0);
                break;
            case Op::Negate:
                setNumber(top(), wrap(-static_cast<int64_t>(number(top()))));
                break;
            case Op::Equal:
            case Op::NotEqual: {
                Value& b = pop(f);
                Value& a = top();
                bool same;
                if (a.kind == ValueKind::Text || b.kind == ValueKind::Text)
                    same = SameText(text(a), text(b));
                else
                    same = a.number == b.number;
                setNumber(a, same == (in.op == Op::Equal));
                break;
            }
            case Op::Concat: {
                Value& b = pop(f);
                Value& a = top();
                if (a.kind != ValueKind::Text && b.kind != ValueKind::Text) fail(f, ScriptError::InvalidAssignment);
                text(a) += text(b);
                a.decrypted = a.decrypted || b.decrypted;
                break;
            }
            case Op::Less:
            case Op::LessEqual:
            case Op::Greater:
            case Op::GreaterEqual:
            case Op::Add:
            case Op::Subtract:
            case Op::Multiply:
            case Op::Divide:
            case Op::And:
            case Op::Or: {
                const int64_t b = number(pop(f));
                Value& a = top();
                setNumber(a, arithmetic(in.op, number(a), b));
                break;
            }
            case Op::RunScript:
                callFile(f, top());
                break;
            case Op::WaitBegin:
                waits_.clear();
                break;
            case Op::WaitItem: {
                Value& v = pop(f);
                if (v.kind == ValueKind::Text && waits_.size() < kWaitItems) {
                    for (char& c : v.text) c = AsciiUpper(c);
                    waits_.push_back({v.text, target(f, in.symbol)});
                }
                break;
            }
            default:
                return act(f, in, next);
            }
        }
        return next;
    }

    // A binary operator other than "&" on two numbers.
    static int32_t arithmetic(Op op, int64_t a, int64_t b) {
        switch (op) {
        case Op::Equal:
            return a == b;
        case Op::NotEqual:
            return a != b;
        case Op::Less:
            return a < b;
        case Op::LessEqual:
            return a <= b;
        case Op::Greater:
            return a > b;
        case Op::GreaterEqual:
            return a >= b;
        case Op::Add:
            return wrap(a + b);
        case Op::Subtract:
            return wrap(a - b);
        case Op::Multiply:
            return wrap(a * b);
        case Op::Divide:
            return b == 0 ? 0 : wrap(a / b);
        case Op::And:
            return a != 0 && b != 0;
        default:
            return a != 0 || b != 0;
        }
    }

    // The value of a call: runs the named file nested and leaves its result.
    void callFile(Frame& f, Value& name) {
        if (name.kind != ValueKind::Text) fail(f, ScriptError::InvalidAssignment);
        std::string result = kError;
        if (!name.decrypted) {
            if (f.nesting + 1 >= kDeepestCall) fail(f, ScriptError::StackOverflow);
            std::string bytes;
            if (!ReadScript(name.text, bytes)) fail(f, ScriptError::UnableToOpenFile, name.text);
            ScriptFile called{name.text, f.file.globals};
            result = execute(called, bytes, f.nesting + 1);
        }
        name.kind = ValueKind::Text;
        name.decrypted = false;
        name.text = std::move(result);
    }

    // A statement's own operation, last in its code.
    int act(Frame& f, const Instr& in, int next) {
        switch (in.op) {
        case Op::Send: {
            Value& v = pop(f);
            const std::string& bytes = text(v);
            Comm_Write(bytes.data(), static_cast<int>(bytes.size()));
            if (const int error = Comm_GetErrorNo(); error != 0) {
                ReportLineError(error);
                return failure(f, next);
            }
            return next;
        }
        case Op::SendModem:
            Comm_Ioctl(1, text(pop(f)).c_str());
            return next;
        case Op::Show: {
            Value& v = pop(f);
            CDlgShow(v.decrypted ? kHiddenText : text(v).c_str());
            return next;
        }
        case Op::Log: {
            Value& v = pop(f);
            if (!v.decrypted) SendMessageLine(text(v), "");
            return next;
        }
        case Op::Exit: {
            Value& v = pop(f);
            throw FileEnd{v.kind == ValueKind::Text && !v.decrypted ? v.text : std::string(kError)};
        }
        case Op::Init: {
            Symbol& opened = f.file.globals.enter("%_init");
            opened.assignNumber(0);
            Value& v = pop(f);
            if (v.kind != ValueKind::Text) return next;
            if (Comm_Open(v.text.c_str()) < 0)
                ReportLineError(Comm_GetErrorNo());
            else
                opened.assignNumber(1);
            return next;
        }
        case Op::Reset:
            Comm_GetErrorNo();
            Comm_Close();
            return next;
        case Op::Goto:
            return landing(f, target(f, in.symbol), next);
        case Op::Gosub: {
            Value& address = push(f);
            address.kind = ValueKind::ReturnAddress;
            address.decrypted = false;
            address.number = next;
            return landing(f, target(f, in.symbol), next);
        }
        case Op::Return: {
            if (depth_ <= f.entryDepth) return next;
            const Value& v = pop(f);
            return v.kind == ValueKind::ReturnAddress ? v.number : next;
        }
        case Op::If:
            return number(pop(f)) != 0 ? landing(f, target(f, in.symbol), next) : next;
        case Op::OnCancel:
            f.cancelTarget = target(f, in.symbol);
            return next;
        case Op::OnFailure:
            f.failureTarget = target(f, in.symbol);
            return next;
        case Op::WaitUntil:
            return wait(f, pop(f), next);
        case Op::ModeBinary:
        case Op::ModeText:
            Comm_Ioctl(in.op == Op::ModeBinary ? 4 : 3, nullptr);
            return next;
        case Op::StartTimer:
        case Op::EndTimer:
            SendHostMessage(HM_TIMER, reinterpret_cast<void*>(static_cast<intptr_t>(in.op == Op::StartTimer)));
            return next;
        case Op::EnableTty:
        case Op::DisableTty: {
            const bool enable = in.op == Op::EnableTty;
            ShowConnectionDialog(enable ? 0 : 5);
            SendHostMessage(HM_TERMINAL_SHOWN, reinterpret_cast<void*>(static_cast<intptr_t>(enable)));
            return next;
        }
        case Op::Define:
        case Op::Assign:
            in.symbol->assign(pop(f));
            return next;
        case Op::Ifndef: {
            Value& v = pop(f);
            if (!in.symbol->hasValue()) in.symbol->assign(v);
            return next;
        }
        default:
            fail(f, ScriptError::UnknownNodeType);
        }
    }

    int failure(Frame& f, int next) {
        if (f.failureTarget == kNoTarget) throw FileEnd{kError};
        return landing(f, f.failureTarget, next);
    }

    int wait(Frame& f, Value& limit, int next) {
        std::vector<std::pair<std::string, int>> waits;
        waits.swap(waits_);
        if (limit.kind == ValueKind::Text) return next;
        std::vector<const char*> patterns;
        for (const auto& w : waits) patterns.push_back(w.first.c_str());
        const int found = Comm_WaitFor(limit.number, static_cast<int>(patterns.size()), patterns.data());
        if (found >= 0) return landing(f, waits[static_cast<std::size_t>(found)].second, next);
        if (found == -1) return f.cancelTarget == kNoTarget ? next : landing(f, f.cancelTarget, next);
        if (found == -3) return failure(f, next);
        return next;
    }

    std::array<Value, kStackSize> stack_;
    int depth_ = 0;
    std::vector<std::pair<std::string, int>> waits_;
};

}  // namespace

std::string RunConnectionScript(std::string_view file) {
    static Runtime runtime;
    return runtime.run(file);
}

}  // namespace ll
