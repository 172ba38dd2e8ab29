// The SIGFPE handler and the guard frames it jumps back to. Guards nest (a
// block computation may compute another indicator's block); the innermost
// one names the indicator.
#include "indicators/internal/fpguard.h"

#include "indicators/indicator.h"
#include "platform/winmsg/dialoghost.h"

#include <fenv.h>
#include <csetjmp>
#include <csignal>
#include <cstdlib>

namespace ll {

namespace {

// Turns a floating-point trap during an indicator's work into a message box naming that indicator,
// then ends the process with status 3. RunGuarded links a Frame into a list and runs the work; the
// handler jumps back to the innermost frame, which leads to ShowAndEnd. The list is one global
// rather than one per thread, so guarded work has to stay on one thread at a time.
constexpr int kTextSize = 132;

struct Frame {
    sigjmp_buf env;
    Frame* outer;
    Indicator* indicator;
};

Frame* innermost = nullptr;
Indicator* trappedIn = nullptr;
volatile sig_atomic_t trappedCode = 0;

void OnFloatingPointError(int, siginfo_t* info, void*) {
    // With no frame to jump to, the default action is restored and the signal raised again, so the
    // process ends as it would without this handler.
    if (!innermost) {
        signal(SIGFPE, SIG_DFL);
        raise(SIGFPE);
        return;
    }
    trappedCode = info ? info->si_code : 0;
    trappedIn = innermost->indicator;
    siglongjmp(innermost->env, 1);
}

void InstallHandlerOnce() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnFloatingPointError;
        // SA_NODEFER leaves SIGFPE unblocked in the handler, which is left by a jump that restores
        // no signal mask.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGFPE, &action, nullptr) == 0;
    }();
    (void)installed;
}

const char* KindText(int code) {
    switch (code) {
    case FPE_FLTINV:
        return ": Invalid";
    case FPE_INTDIV:
    case FPE_FLTDIV:
        return ": Divide by Zero";
    case FPE_FLTOVF:
        return ": Overflow";
    case FPE_FLTUND:
        return ": Underflow";
    case FPE_FLTRES:
        return ": Inexact";
    case SI_USER:
    case SI_TKILL:
    case SI_QUEUE:
        return ": Explicit";
    default:
        return "";
    }
}

[[noreturn]] void ShowAndEnd() {
    // Nothing may trap again while the box is up.
    innermost = nullptr;
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
    const std::string text = FpErrorText(trappedIn->GetClassNameA(), trappedCode);
    GetDialogHost().messageBox(nullptr, text.c_str(), "FP Error", MB_OK | MB_ICONHAND);
    std::_Exit(3);
}

}  // namespace

std::string FpErrorText(const char* name, int code) {
    std::string text = std::string("Floating Point Error in ") + (name ? name : "") + KindText(code);
    // Keeps at most 131 characters, which with a terminator fill 132.
    if (text.size() > kTextSize - 1) text.resize(kTextSize - 1);
    return text;
}

void RunGuarded(Indicator& indicator, void (*work)(void*), void* context) {
    InstallHandlerOnce();
    Frame frame;
    frame.outer = innermost;
    frame.indicator = &indicator;
    innermost = &frame;
    if (sigsetjmp(frame.env, 0) != 0) ShowAndEnd();
    work(context);
    // Unlinking the frame keeps a later trap from jumping into a stack frame that no longer
    // exists.
    innermost = frame.outer;
}

}  // namespace ll
