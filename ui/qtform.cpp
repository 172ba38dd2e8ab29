// Forms in Qt. Each field is a line edit named "field0", "field1" ... with
// its label as buddy (so the label's '&' letter moves to it); texts cross as
// the suite's 8-bit characters.
#include "ui/qtform.h"

#include "ui/hostwidgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int ShowQtForm(QWidget* owner, const char* caption, std::vector<FormField>& fields) {
    QDialog dialog;
    dialog.setObjectName("form");
    dialog.setWindowTitle(SuiteText(caption));
    auto* form = new QFormLayout;
    std::vector<QLineEdit*> edits;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto* edit = new QLineEdit(SuiteText(fields[i].value.c_str()));
        edit->setObjectName(QString("field%1").arg(i));
        if (fields[i].maxLength > 0) edit->setMaxLength(fields[i].maxLength);
        auto* label = new QLabel(SuiteText(fields[i].label.c_str()));
        label->setBuddy(edit);
        form->addRow(label, edit);
        edits.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    StackOverOwner(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].value = edits[i]->text().toLatin1().toStdString();
    return IDOK;
}
