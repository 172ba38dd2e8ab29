// The input prompt, the "Please Wait..." box and the directory chooser. Texts
// cross as Latin-1, the suite's 8-bit set; paths cross in the file system's
// own encoding.
#include "dbmanager/prompts.h"

#include "platform/suiteio/files.h"
#include "ui/dialogkit.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The prompt's edit: with the dialog's keep-caret flag on, taking the focus
// never leaves the text selected, so typing goes on after it.
class PromptEdit : public QLineEdit {
public:
    PromptEdit(const int& keepCaret, QWidget* parent) : QLineEdit(parent), keepCaret_(keepCaret) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (keepCaret_ && hasSelectedText()) {
            deselect();
            end(false);
        }
    }

private:
    const int& keepCaret_;
};

}  // namespace

CInputDlg::CInputDlg(QWidget* parent, const char* caption, const char* prompt, char* buffer, int size, int /*helpId*/)
    : CDialog(parent), buffer_(buffer), size_(size) {
    setObjectName("CInputDlg");
    setWindowTitle(QString::fromLatin1(caption ? caption : ""));
    label_ = new QLabel(QString::fromLatin1(prompt ? prompt : ""), this);
    label_->setObjectName(ll::ControlName(IDC_PROMPT));
    edit_ = new PromptEdit(keepCaret_, this);
    edit_->setObjectName(ll::ControlName(IDC_INPUT));
    SetUpperCase(edit_);
    edit_->setMaxLength(size_ > 1 ? size_ - 1 : 0);
    if (buffer_ && size_ > 0) edit_->setText(QString::fromLatin1(buffer_, static_cast<int>(strnlen(buffer_, size_))));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label_, 0, 0);
    layout->addWidget(edit_, 1, 0);
    layout->addLayout(DialogButtons(this), 0, 1, 3, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    resize(DialogUnits(199, 68));
}

void CInputDlg::SetKeepCaret(int on) { keepCaret_ = on; }

bool CInputDlg::OnInitDialog() {
    edit_->setFocus();
    if (keepCaret_)
        edit_->end(false);
    else
        edit_->selectAll();
    return true;
}

bool CInputDlg::Validate() {
    if (buffer_ && size_ > 0) {
        const QByteArray text = edit_->text().toLatin1().left(size_ - 1);
        std::memcpy(buffer_, text.constData(), static_cast<size_t>(text.size()));
        buffer_[text.size()] = '\0';
    }
    return true;
}

CPleaseWaitDlg::CPleaseWaitDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CPleaseWaitDlg");
    setWindowTitle("Please Wait...");
    setModal(false);
    line_ = new QLabel(this);
    line_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line_);
    setFixedSize(DialogUnits(148, 35));
}

void CPleaseWaitDlg::SetWaitText() { line_->setText("Indexing Master List"); }

// The caller works without returning to the event loop, so the box is
// exposed and painted here.
void CPleaseWaitDlg::ShowNow() {
    show();
    raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

CBrowsePathDlg::CBrowsePathDlg(const char* initialDirectory, QWidget* parent) : dialog_(parent) {
    dialog_.setObjectName("CBrowsePathDlg");
    dialog_.setOption(QFileDialog::DontUseNativeDialog);  // the label below is the dialog's own
    dialog_.setFileMode(QFileDialog::Directory);
    dialog_.setOption(QFileDialog::ShowDirsOnly);
    if (initialDirectory && *initialDirectory)
        dialog_.setDirectory(QFile::decodeName(TOV_ResolvePath(initialDirectory).c_str()));
}

void CBrowsePathDlg::SetCaption(const char* caption) { dialog_.setWindowTitle(QString::fromLatin1(caption)); }

void CBrowsePathDlg::SetLabel(const char* label) {
    dialog_.setLabelText(QFileDialog::LookIn, QString::fromLatin1(label));
}

int CBrowsePathDlg::DoModal() {
    if (dialog_.exec() != QDialog::Accepted || dialog_.selectedFiles().isEmpty()) return 2;
    // cleanPath drops a trailing separator except the root's.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(dialog_.selectedFiles().first()));
    const size_t n = std::min<size_t>(static_cast<size_t>(path.size()), sizeof chosen_ - 1);
    std::memcpy(chosen_, path.constData(), n);
    chosen_[n] = '\0';
    return 1;
}

const char* CBrowsePathDlg::ChosenDirectory() const { return chosen_; }
