// A library's dialog as a QDialog. Controls sit where the template puts them,
// in dialog units of the dialog's font; clicks and focus changes go to the
// procedure, which alone decides when the dialog ends. The dialog has no Qt
// parent (a disabled owner would disable it) and is kept above its owner.
#include "ui/qtdialogform.h"

#include "platform/winmsg/dialoghost.h"
#include "ui/dialogkit.h"
#include "ui/hostwidgets.h"
#include "ui/qtwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <map>
#include <memory>

namespace {

// Builds a dialog from a template and runs it modally for a library's procedure. RunQtDialog makes
// the form, lets OnInitDialog fill it, places it and enters exec(). Button clicks, Escape and the
// close box all meet in command(), which calls OnCommand and ends the dialog on a nonzero code;
// focus changes reach OnFocus through an event filter. The procedure works on the controls by id
// through the DialogControls methods, and one flag keeps its command and focus callbacks from
// nesting.
std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

class FormDialog : public QDialog, public DialogControls {
public:
    FormDialog(const DialogTemplate& dialog, DialogProcedure& procedure)
        : procedure_(procedure), handle_(std::make_unique<QtWindow>(this)) {
        setObjectName("dialog");
        setWindowTitle(SuiteText(dialog.caption.c_str()));
        const QFont font = QApplication::font();
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The dialog and its controls are measured in the same font, so they scale together; a
        // fixed-font control changes its face but not its place or size.
        setFixedSize(DialogUnits(dialog.width, dialog.height, font));
        for (const DialogControl& c : dialog.controls) {
            QWidget* w = make(c);
            w->setObjectName(QString::number(c.id));
            if (c.style & kDlgFixedFont) w->setFont(fixed);
            w->setGeometry(DialogUnitRect(c.x, c.y, c.width, c.height, font));
            w->setEnabled((c.style & kDlgDisabled) == 0);
            // Controls with id -1 cannot be reached by id and report no focus. When an id occurs
            // twice, the later control takes it.
            if (c.id != -1) controls_[c.id] = w;
            w->installEventFilter(this);
        }
    }

    std::string text(int id) const override {
        // An unknown id gives a null widget, which fails each cast, so the result is an empty
        // string. List boxes give the same.
        QWidget* w = control(id);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return FromQt(e->text());
        if (auto* l = qobject_cast<QLabel*>(w)) return FromQt(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return FromQt(b->text());
        return {};
    }
    void setText(int id, const std::string& text) override {
        const QString t = SuiteText(text.c_str());
        QWidget* w = control(id);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(t);
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(t);
    }
    bool checked(int id) const override {
        auto* b = qobject_cast<QCheckBox*>(control(id));
        return b && b->isChecked();
    }
    void setChecked(int id, bool on) override {
        // setChecked() does not emit clicked, so a procedure can set a box without receiving a
        // command for it.
        if (auto* b = qobject_cast<QCheckBox*>(control(id))) b->setChecked(on);
    }
    void enable(int id, bool on) override {
        if (QWidget* w = control(id)) w->setEnabled(on);
    }
    void setFocus(int id) override {
        QWidget* w = control(id);
        if (!w) return;
        w->setFocus();
        // Selecting the whole entry lets the user's next typing replace it.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
    void setLines(int id, const std::vector<std::string>& lines) override {
        auto* list = qobject_cast<QListWidget*>(control(id));
        if (!list) return;
        list->clear();
        for (const std::string& line : lines) list->addItem(SuiteText(line.c_str()));
    }
    void setCaption(const std::string& caption) override { setWindowTitle(SuiteText(caption.c_str())); }
    HWND window() const override { return handle_->handle(); }

    // Escape and the close box are the Cancel command; the procedure may keep the dialog.
    void reject() override { command(IDCANCEL); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // While a procedure callback runs, focus changes are not reported, so a setFocus() made
        // inside OnCommand does not call OnFocus. The event itself still goes on to the control.
        if (event->type() == QEvent::FocusIn && !running_)
            for (const auto& [id, w] : controls_)
                if (w == watched) {
                    running_ = true;
                    procedure_.OnFocus(*this, id);
                    running_ = false;
                }
        return QDialog::eventFilter(watched, event);
    }
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event stops Qt from closing the window by itself; it goes away only if the
        // command returns a nonzero code.
        event->ignore();
        command(IDCANCEL);
    }

private:
    QWidget* make(const DialogControl& c) {
        const QString text = SuiteText(c.text.c_str());
        switch (c.kind) {
        case DialogControlKind::Edit: {
            auto* e = new QLineEdit(text, this);
            // Without a positive limit the edit keeps Qt's own maximum. A limit shorter than the
            // template's text cuts that text.
            if (c.limit > 0) e->setMaxLength(c.limit);
            if (c.style & kDlgUpperCase) SetUpperCase(e);
            if (c.style & kDlgPassword) e->setEchoMode(QLineEdit::Password);
            return e;
        }
        case DialogControlKind::ListBox:
            return new QListWidget(this);
        case DialogControlKind::Button: {
            auto* b = new QPushButton(text, this);
            b->setDefault(c.style & kDlgDefault);
            // Push buttons in a QDialog are auto-default, so the focused one would take Enter.
            // Turning this off leaves Enter to the button the template marks as default.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, id = c.id] { command(id); });
            return b;
        }
        case DialogControlKind::CheckBox: {
            auto* b = new QCheckBox(text, this);
            connect(b, &QCheckBox::clicked, this, [this, id = c.id] { command(id); });
            return b;
        }
        case DialogControlKind::Text:
            break;
        }
        auto* l = new QLabel(text, this);
        // Plain text keeps Qt from reading markup in a template's text as formatting.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        // Centring wins when a style has both the centre and the right bits.
        l->setAlignment((c.style & kDlgCentre)       ? Qt::AlignHCenter | Qt::AlignTop
                        : (c.style & kDlgRightAlign) ? Qt::AlignRight | Qt::AlignTop
                                                     : Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
    QWidget* control(int id) const {
        auto it = controls_.find(id);
        return it == controls_.end() ? nullptr : it->second;
    }
    void command(int id) {
        // A procedure may run an event loop of its own, for instance by showing a message box;
        // commands arriving meanwhile are dropped, not queued.
        if (running_) return;
        running_ = true;
        const int code = procedure_.OnCommand(*this, id);
        running_ = false;
        // Code 0 keeps the dialog open. done() is called directly because reject() is overridden
        // to come back here.
        if (code != 0) done(code);
    }

    DialogProcedure& procedure_;
    std::unique_ptr<QtWindow> handle_;
    std::map<int, QWidget*> controls_;
    bool running_ = false;
};

}  // namespace

int RunQtDialog(QWidget* owner, const DialogTemplate& dialog, DialogProcedure& procedure) {
    FormDialog form(dialog, procedure);
    // When the procedure declines at this point, the dialog is never shown and the caller gets the
    // same answer as for Cancel.
    if (!procedure.OnInitDialog(form)) return IDCANCEL;
    RECT ownerRect{};
    const RECT* reference = nullptr;
    if (owner) {
        const QRect r = owner->window()->frameGeometry();
        // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
        // pixel itself. Left 100 and width 400 must give 500, not 499.
        ownerRect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        reference = &ownerRect;
    }
    QRect screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    const QSize size = form.frameGeometry().size();
    const RECT at = CentredRect(reference, {0, 0, screen.width(), screen.height()}, size.width(), size.height());
    form.move(at.left, at.top);
    form.setWindowModality(Qt::ApplicationModal);
    StackOverOwner(&form, owner);
    // exec() returns the code that command() passed to done().
    return form.exec();
}
