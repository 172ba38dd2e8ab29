// The file driver's set-up dialog on the Qt dialog host, as a user fills it:
// an empty name is refused with a box, a typed one is stored.
#include "comms/kindor32/kindor32.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class FileSetupOnQt : public lltest::SuiteHomeTest {};

TEST_F(FileSetupOnQt, AnEmptyNameIsRefusedAndATypedOneStored) {
    InstallQtDialogHost();
    bool refused = false;
    lltest::WhenShown("dialog", [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "File Setup");
        auto* edit = w->findChild<QLineEdit*>(QString::number(IDC_FILESETUP_NAME));
        auto* ok = w->findChild<QPushButton*>("1");
        ASSERT_TRUE(edit && ok);
        EXPECT_EQ(edit->maxLength(), 63);
        lltest::WhenShown("messagebox", [&](QWidget* box) {
            auto* text = box->findChild<QLabel*>("qt_msgbox_label");
            refused = text && text->text() == "No file name was specified";
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        QApplication::setActiveWindow(w);
        edit->setFocus();
        QTest::keyClicks(edit, "capture.bin");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(::Setup(nullptr, 0, 0), 1);
    EXPECT_TRUE(refused);
    EXPECT_EQ(lltest::readFile(homeFile("sendar.ini")), "[kindor32]\r\nfilename=capture.bin\r\n");
}

}  // namespace
