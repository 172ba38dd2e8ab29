// The Qt progress window. Controls sit where the suite's templates put them
// (dialog units scaled two pixels each way), so the window looks as it did:
// the four-line template of the task framework, or the three-line one of the
// computations, extended a line at a time for other counts. Escape and a
// close request from the user mean Cancel, as in a dialog whose Cancel has
// the id of the cancel command; the window stays up until its owner deletes it.
#include "ui/qtprogress.h"

#include "ui/hostwidgets.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace {

constexpr int kPixelsPerUnit = 2;

struct Box {
    int x, y, width, height;  // dialog units
};

struct Template {
    int width, height;
    std::vector<Box> lines;
    Box cancel;
};

Template templateFor(int lines) {
    if (lines == 4)
        return {185, 73, {{8, 8, 172, 10}, {8, 20, 172, 10}, {7, 30, 173, 10}, {5, 40, 175, 8}}, {66, 55, 50, 14}};
    Template t{185, 0, {}, {}};
    for (int i = 0; i < lines; ++i) t.lines.push_back({8, 8 + 12 * i, 169, 10});
    t.cancel = {68, 8 + 12 * lines + 8, 50, 14};
    t.height = t.cancel.y + t.cancel.height + 8;
    return t;
}

QRect pixels(const Box& b) {
    return {b.x * kPixelsPerUnit, b.y * kPixelsPerUnit, b.width * kPixelsPerUnit, b.height * kPixelsPerUnit};
}

class ProgressDialog : public QDialog {
public:
    ProgressDialog(int lines, std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {
        setObjectName("progress");
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setModal(false);
        const Template t = templateFor(lines);
        setFixedSize(t.width * kPixelsPerUnit, t.height * kPixelsPerUnit);
        for (int i = 0; i < lines; ++i) {
            auto* label = new QLabel(this);
            label->setObjectName(QString("line%1").arg(i + 1));
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setGeometry(pixels(t.lines[i]));
            lines_.push_back(label);
        }
        cancel_ = new QPushButton("Cancel", this);
        cancel_->setObjectName("cancel");
        cancel_->setGeometry(pixels(t.cancel));
        connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
    }

    void setLine(int line, const char* text) {
        if (line >= 0 && line < static_cast<int>(lines_.size())) lines_[line]->setText(SuiteText(text));
    }
    void hideCancel() { cancel_->hide(); }

    void reject() override { cancel(); }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The user's close is a Cancel; the program closing its windows
        // (a quit request) is let through.
        if (event->spontaneous()) {
            cancel();
            event->ignore();
        } else {
            event->accept();
        }
    }

private:
    void cancel() {
        if (onCancel_) onCancel_();
    }

    std::function<void()> onCancel_;
    std::vector<QLabel*> lines_;
    QPushButton* cancel_;
};

class QtProgressWindow : public ProgressWindow {
public:
    QtProgressWindow(QWidget* owner, int lines, std::function<void()> onCancel)
        : dialog_(new ProgressDialog(lines, std::move(onCancel))), owner_(owner) {}
    ~QtProgressWindow() override { delete dialog_.data(); }

    void setTitle(const char* text) override {
        if (dialog_) dialog_->setWindowTitle(SuiteText(text));
    }
    void setLine(int line, const char* text) override {
        if (dialog_) dialog_->setLine(line, text);
    }
    void hideCancelButton() override {
        if (dialog_) dialog_->hideCancel();
    }
    RECT rect() const override {
        if (!dialog_) return {0, 0, 0, 0};
        QRect r = dialog_->frameGeometry();
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    void move(int x, int y) override {
        if (dialog_) dialog_->move(x, y);
    }
    void show() override {
        if (!dialog_) return;
        StackOverOwner(dialog_, owner_);
        dialog_->show();
        dialog_->raise();
        dialog_->repaint();
    }
    void hide() override {
        if (dialog_) dialog_->hide();
    }

private:
    QPointer<ProgressDialog> dialog_;
    QPointer<QWidget> owner_;
};

}  // namespace

std::unique_ptr<ProgressWindow> MakeQtProgressWindow(QWidget* owner, int lines, std::function<void()> onCancel) {
    if (lines < 0) return nullptr;
    return std::make_unique<QtProgressWindow>(owner, lines, std::move(onCancel));
}
