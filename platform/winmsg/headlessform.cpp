// The headless host's dialogs: the controls are values in memory, the queued
// script plays the user, and a record of what each dialog showed is kept for
// the tests. Hidden edits are kept but never written out.
#include "platform/winmsg/dialoghost.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>

namespace {

// Runs a dialog to its end inside one call, with no event loop. runDialog takes the oldest queued
// script, builds a HeadlessForm over the template and feeds the steps to the form and the dialog's
// procedure until a click gives a nonzero result. The procedure works on the form through
// DialogControls; typing, snapshots and printing are for the runner. The queue and the records are
// shared by the whole process, and TakeHeadlessDialogs empties both.
struct ControlState {
    const DialogControl* control;
    std::string text;
    std::vector<std::string> lines;
    bool checked = false, enabled = true;
};

class HeadlessForm : public DialogControls {
public:
    // The states point at the template's own controls instead of copying them, so the template
    // must outlive the form.
    explicit HeadlessForm(const DialogTemplate& dialog) : caption_(dialog.caption) {
        for (const DialogControl& c : dialog.controls)
            controls_.push_back({&c, c.text, {}, false, (c.style & kDlgDisabled) == 0});
    }

    std::string text(int id) const override {
        const ControlState* c = find(id);
        return c ? c->text : std::string();
    }
    void setText(int id, const std::string& text) override {
        if (ControlState* c = find(id)) c->text = text;
    }
    bool checked(int id) const override {
        const ControlState* c = find(id);
        return c && c->checked;
    }
    void setChecked(int id, bool on) override {
        if (ControlState* c = find(id)) c->checked = on;
    }
    void enable(int id, bool on) override {
        if (ControlState* c = find(id)) c->enabled = on;
    }
    void setFocus(int id) override {
        if (find(id)) focus_ = id;
    }
    void setLines(int id, const std::vector<std::string>& lines) override {
        if (ControlState* c = find(id)) c->lines = lines;
    }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    HWND window() const override { return nullptr; }

    // What the user's typing leaves in an edit: cut at its limit, capitals
    // where the edit makes them.
    void type(int id, const std::string& typed) {
        ControlState* c = find(id);
        if (!c || c->control->kind != DialogControlKind::Edit) return;
        // Typing replaces the old text instead of adding to it. Example: "abcdefg" in a capitals
        // edit with limit 5 leaves "ABCDE"; a limit of 0 or less cuts nothing. setText applies
        // neither rule, so a procedure's own text is stored as given.
        std::string text = typed;
        if (c->control->limit > 0 && static_cast<int>(text.size()) > c->control->limit)
            text.resize(static_cast<std::size_t>(c->control->limit));
        if (c->control->style & kDlgUpperCase)
            for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        c->text = text;
    }
    bool isCheckBox(int id) const {
        const ControlState* c = find(id);
        return c && c->control->kind == DialogControlKind::CheckBox;
    }
    bool exists(int id) const { return find(id) != nullptr; }

    std::vector<HeadlessControl> snapshot() const {
        std::vector<HeadlessControl> out;
        for (const ControlState& c : controls_) out.push_back({c.control->id, c.text, c.lines, c.checked, c.enabled});
        return out;
    }
    void print(FILE* out) const {
        std::fprintf(out, "%s:", caption_.c_str());
        for (const ControlState& c : controls_)
            if (c.control->kind != DialogControlKind::Button && !(c.control->style & kDlgPassword) && !c.text.empty())
                std::fprintf(out, " [%s]", c.text.c_str());
        std::fprintf(out, "\n");
    }
    const std::string& caption() const { return caption_; }
    int focus() const { return focus_; }

private:
    ControlState* find(int id) {
        // When several controls share an id, the first in template order is the one found.
        auto it = std::find_if(controls_.begin(), controls_.end(),
                               [id](const ControlState& c) { return c.control->id == id; });
        return it == controls_.end() ? nullptr : &*it;
    }
    const ControlState* find(int id) const { return const_cast<HeadlessForm*>(this)->find(id); }

    std::string caption_;
    std::vector<ControlState> controls_;
    int focus_ = 0;
};

std::deque<std::vector<DialogStep>>& scripts() {
    static std::deque<std::vector<DialogStep>> queued;
    return queued;
}
std::vector<HeadlessDialog>& records() {
    static std::vector<HeadlessDialog> kept;
    return kept;
}

}  // namespace

int DialogHost::runDialog(HWND, const DialogTemplate& dialog, DialogProcedure& procedure) {
    std::vector<DialogStep> steps;
    if (!scripts().empty()) {
        // The script leaves the queue before the procedure runs, so a dialog opened from inside
        // this one takes the next script, not the same steps again.
        steps = std::move(scripts().front());
        scripts().pop_front();
    }
    HeadlessForm form(dialog);
    HeadlessDialog record{dialog.caption, {}, {}, IDCANCEL, 0};
    int result = 0;
    // A false return ends the dialog at once: no step is played, the record's shown list stays
    // empty and the result is IDCANCEL. The script has been used up all the same.
    if (!procedure.OnInitDialog(form)) {
        result = IDCANCEL;
    } else {
        record.shown = form.snapshot();
        form.print(stderr);
        // A check box flips before the command is delivered, so OnCommand already sees the new
        // state. Its return value decides the rest: 0 keeps the dialog open, anything else closes
        // it with that result.
        auto click = [&](int id) {
            if (form.isCheckBox(id)) form.setChecked(id, !form.checked(id));
            return procedure.OnCommand(form, id);
        };
        for (const DialogStep& step : steps) {
            if (step.kind == DialogStep::Type) {
                form.type(step.id, step.text);
            } else if (step.kind == DialogStep::Focus) {
                form.setFocus(step.id);
                procedure.OnFocus(form, step.id);
            } else if ((result = click(step.id)) != 0) {
                // Steps left after the closing click are dropped with the local script.
                break;
            }
        }
        // A script that ends with the dialog still open is finished by pressing OK, then Cancel.
        // Example: with no script and a procedure that returns 0 for OK and 2 for Cancel, the
        // result is 2. If both return 0, IDCANCEL is forced, so the call ends.
        if (result == 0) result = click(IDOK);
        if (result == 0) result = click(IDCANCEL);
        if (result == 0) result = IDCANCEL;
    }
    // The caption is read again because the procedure may have changed it since the record was
    // made. The record is stored only now, so a dialog opened from inside this one appears before
    // it in the list.
    record.caption = form.caption();
    record.ended = form.snapshot();
    record.result = result;
    record.focus = form.focus();
    records().push_back(std::move(record));
    return result;
}

void ScriptDialog(std::vector<DialogStep> steps) { scripts().push_back(std::move(steps)); }

std::vector<HeadlessDialog> TakeHeadlessDialogs() {
    std::vector<HeadlessDialog> kept;
    kept.swap(records());
    // Unused scripts go too, so steps left by one test cannot drive a dialog of the next.
    scripts().clear();
    return kept;
}

RECT CentredRect(const RECT* reference, RECT screen, int width, int height) {
    const RECT r = reference ? *reference : screen;
    auto place = [](int lo, int hi, int size, int screenSize) {
        // Centres on the reference's midpoint, then pushes the box back inside the screen.
        // Example: a reference from 100 to 500 and a width of 300 give 300 - 150 = 150. With a
        // reference from 900 to 1000 on a 1024-wide screen, 800 would end at 1100, so the box
        // moves to 724.
        int at = (lo + hi) / 2 - size / 2;
        if (at < 0)
            at = 0;
        else if (at + size > screenSize)
            at = screenSize - size;
        return at;
    };
    const int x = place(r.left, r.right, width, screen.right - screen.left);
    const int y = place(r.top, r.bottom, height, screen.bottom - screen.top);
    return {x, y, x + width, y + height};
}
