// The headless dialog host: serves programs and tests without a display.
// Message boxes are written to standard error and answered from a script or
// by their default button; forms take a scripted answer or are confirmed as
// they stand; progress windows only keep their texts.
#include "platform/winmsg/dialoghost.h"

#include <cstdio>
#include <deque>
#include <iterator>

namespace {

// Answers dialog requests without a display, through a single HeadlessHost built on first use.
// Message boxes draw on two containers of that host: scripted answers are taken from the front,
// and each box shown is appended until TakeHeadlessMessages collects it. Scripting and collecting
// address this host directly, so they do not reach a host installed through SetDialogHost.
class HeadlessProgress : public ProgressWindow {
public:
    explicit HeadlessProgress(int lines) : lines_(lines) {}
    void setTitle(const char* text) override { title_ = text ? text : ""; }
    void setLine(int line, const char* text) override {
        if (line >= 0 && line < static_cast<int>(lines_.size())) lines_[line] = text ? text : "";
    }
    void hideCancelButton() override {}
    RECT rect() const override { return rect_; }
    void move(int x, int y) override {
        int w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
        rect_ = {x, y, x + w, y + h};
    }
    void show() override {}

private:
    std::string title_;
    std::vector<std::string> lines_;
    RECT rect_{0, 0, 370, 146};  // the suite's progress template at the usual dialog-unit scale
};

int defaultAnswer(unsigned type) {
    // Rows follow the low bits of the type, columns its default-button bits. Example: type 0x104
    // (yes/no, second button default) gives row 4, column 1, hence IDNO. Rows with fewer than
    // three buttons repeat their last one.
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},      {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO},        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    unsigned kind = type & MB_TYPEMASK;
    if (kind > 5) kind = 0;
    unsigned which = ((type & MB_DEFMASK) >> 8);
    if (which > 2) which = 0;
    return buttons[kind][which];
}

class HeadlessHost : public DialogHost {
public:
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int lines, std::function<void()>) override {
        if (lines < 0) return nullptr;
        return std::make_unique<HeadlessProgress>(lines);
    }
    int messageBox(HWND, const char* text, const char* caption, unsigned type) override {
        shown.push_back({caption ? caption : "", text ? text : "", type});
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        if (!answers.empty()) {
            int answer = answers.front();
            // The answer is taken off the queue, so one scripted answer serves one box; it is
            // returned whatever buttons the type asks for.
            answers.pop_front();
            return answer;
        }
        return defaultAnswer(type);
    }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override { return 0; }
    RECT screenRect() const override { return {0, 0, 1024, 768}; }
    std::deque<int> answers;
    std::vector<HeadlessMessage> shown;
};

HeadlessHost& headless() {
    static HeadlessHost host;
    return host;
}

DialogHost* installed = nullptr;

}  // namespace

DialogHost& GetDialogHost() { return installed ? *installed : headless(); }

// Ownership stays with the caller. Passing null brings the headless host back, and the returned
// pointer lets the caller restore what was there before.
DialogHost* SetDialogHost(DialogHost* host) {
    DialogHost* previous = installed;
    installed = host;
    return previous;
}

void ScriptMessageBoxAnswers(std::vector<int> answers) { headless().answers.assign(answers.begin(), answers.end()); }

std::vector<HeadlessMessage> TakeHeadlessMessages() {
    std::vector<HeadlessMessage> shown;
    // The swap leaves the host's record empty, so the next call returns only boxes shown after
    // this one.
    shown.swap(headless().shown);
    return shown;
}
