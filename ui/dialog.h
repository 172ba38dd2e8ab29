// CDialog: the base of the programs' modal dialogs. DoModal runs
// OnInitDialog first, which may refuse (2 comes back and no window shows);
// the dialog then runs until EndDialog gives its code: 1 from OK once
// Validate takes the entry, 2 from Cancel, Escape or the close box, or any
// other code a dialog ends with (a button that starts another command).
#pragma once

#include "ui/api.h"

#include <QDialog>
#include <QString>

namespace ll {
// The object name of a dialog's control: its id, as each dialog declares
// them in an IDC_* enum; tests find controls by it.
inline QString ControlName(int id) { return QString::number(id); }
}  // namespace ll

class TOVUI_API CDialog : public QDialog {
public:
    explicit CDialog(QWidget* parent = nullptr);

    // OnInitDialog, then the dialog; the code it ended with.
    int DoModal();
    // Ends the dialog with the code.
    void EndDialog(int code);

    // OK: Validate, and when it takes the entry, EndDialog(1).
    void accept() override;
    // Cancel, Escape and the close box: EndDialog(2).
    void reject() override;

protected:
    // Fills the controls before the window shows; false refuses the dialog
    // (the reason has been shown).
    virtual bool OnInitDialog() { return true; }
    // The checks of OK; true when the entry is taken, false keeps the dialog
    // open (the refusal has been shown).
    virtual bool Validate() { return true; }
};
