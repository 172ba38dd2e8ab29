// The connection dialog: a one-line window without Cancel (cancelling is the
// host's business) that a script's texts fill, unless the host answers
// HM_DIALOG_TEXT with nonzero and shows them itself. It lives from the start
// to the end of a connect or disconnect run; the scripts' tty statements hide
// and show it.
#include "comms/records.h"
#include "comms/tamrix32/internal/messages.h"
#include "comms/tamrix32/internal/state.h"
#include "comms/tamrix32/tamrix32.h"

using ll::State;

void StartConnectionDialog() {
    ll::CommState& s = State();
    if (s.dialog || ll::SendHostMessage(HM_DIALOG_TEXT, nullptr) != 0) return;
    s.dialog = GetDialogHost().createProgressWindow(s.owner, 1, [] {});
    if (!s.dialog) return;
    s.dialog->setTitle("Communications");
    s.dialog->hideCancelButton();
    s.dialog->show();
    s.dialogVisible = true;
}

int ShowConnectionDialog(int showCommand) {
    ll::CommState& s = State();
    if (!s.dialog) return 0;
    const bool wasVisible = s.dialogVisible;
    if (showCommand == 0)
        s.dialog->hide();
    else
        s.dialog->show();
    s.dialogVisible = showCommand != 0;
    return wasVisible ? 1 : 0;
}

int EndConnectionDialog() {
    ll::CommState& s = State();
    if (!s.dialog) return 0;
    s.dialog.reset();
    s.dialogVisible = false;
    return 1;
}

int CDlgShow(const char* text) {
    if (int answer = ll::SendHostMessage(HM_DIALOG_TEXT, text ? text : ""); answer != 0) return answer;
    ll::CommState& s = State();
    if (!s.dialog) return 0;
    s.dialog->setLine(0, text ? text : "");
    return 1;
}
