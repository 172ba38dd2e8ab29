// The About and Technical Support dialogs: the About texts come from a
// binary's version block, the support details and links from tov32.ini with
// neutral defaults; pictures of both land under artefacts/.
#include "platform/profile/profile.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "ui/aboutdlg.h"
#include "ui/supportsettings.h"
#include "ui/techsupportdlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixture shared by these tests: one helper saves a picture of a dialog, the other reads a label
// by control id. Each test runs in a suite home, so the settings file it writes stays apart from a
// user's own.
class SupportDialogs : public lltest::SuiteHomeTest {
protected:
    // The directory is made first because saving a picture does not create missing folders; a
    // failed save fails the test.
    static void grab(QWidget& dialog, const char* file) {
        dialog.show();
        QDir().mkpath(LL_ARTEFACT_DIR);
        EXPECT_TRUE(dialog.grab().save(QString(LL_ARTEFACT_DIR) + "/" + file));
    }
    // Finds the label by the object name that ControlName gives for the id. The result is used
    // unchecked, so the id must belong to a QLabel; the link buttons need a QPushButton lookup
    // instead.
    static QString text(QWidget& dialog, int id) { return dialog.findChild<QLabel*>(ll::ControlName(id))->text(); }
};

TEST_F(SupportDialogs, AboutShowsALibrarysBlock) {
    // The function is not called here: its address tells the dialog which loaded module's version
    // block to show, so it must be one that lives in the library.
    CAboutDlg about(nullptr, reinterpret_cast<const void*>(&ReadSupportSetting));  // a function of tovui
    ASSERT_TRUE(about.OnInitDialog());
    EXPECT_EQ(text(about, CAboutDlg::IDC_PRODUCT), "Ledgerline");
    EXPECT_TRUE(text(about, CAboutDlg::IDC_VERSION).startsWith("1."));
    EXPECT_TRUE(text(about, CAboutDlg::IDC_COPYRIGHT).startsWith("Copyright"));
    EXPECT_EQ(text(about, CAboutDlg::IDC_BLANK), " ");
    grab(about, "about.png");
}

TEST_F(SupportDialogs, AboutWithoutABlockLeavesTheTextsEmpty) {
    CAboutDlg about;  // the test program carries no block
    ASSERT_TRUE(about.OnInitDialog());
    for (int id : {CAboutDlg::IDC_PRODUCT, CAboutDlg::IDC_COPYRIGHT, CAboutDlg::IDC_VERSION})
        EXPECT_EQ(text(about, id), "") << id;
}

TEST_F(SupportDialogs, TechSupportUsesTheDefaultsWithoutSettings) {
    CTechSupportDlg dialog;
    // The default setting holds a bare address, and LinkTarget puts "mailto:" in front of it. The
    // page settings are used as links unchanged.
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_EMAIL), QUrl(QString("mailto:") + kSupportEmail.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_HOMEPAGE), QUrl(kSupportHomePage.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_SUPPORT), QUrl(kSupportPage.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_UPDATES), QUrl(kSupportUpdatesPage.defaultValue));
    // Ids just below the mail link and just above the updates link have no target and give an
    // empty QUrl.
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_EMAIL - 1), QUrl());
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_UPDATES + 1), QUrl());
    grab(dialog, "techsupport.png");
}

TEST_F(SupportDialogs, TechSupportShowsAndOpensTheConfiguredDetails) {
    struct Row {
        const SupportSetting& setting;
        const char* value;
    };
    const Row rows[] = {{kSupportPhone, "+1 555 0100"},
                        {kSupportFax, "+1 555 0199"},
                        {kSupportEmail, "help@maker.test"},
                        {kSupportHomePage, "https://maker.test/"},
                        {kSupportPage, "https://maker.test/help"},
                        {kSupportUpdatesPage, "https://maker.test/new"}};
    // The settings are all written before the dialog is made, and a failed write stops the test
    // here.
    for (const Row& r : rows)
        ASSERT_TRUE(WritePrivateProfileString(kSupportSection, r.setting.key, r.value, kSupportSettingsFile));

    CTechSupportDlg dialog;
    QStringList labels;
    // Phone and fax are looked for among the texts of all labels, so the test does not depend on
    // their control ids.
    for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains("+1 555 0100"));
    EXPECT_TRUE(labels.contains("+1 555 0199"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(ll::ControlName(CTechSupportDlg::IDC_EMAIL))->text(), "help@maker.test");
    // The mail button shows the configured address, while the home page button keeps its fixed
    // caption although its link was changed too.
    EXPECT_EQ(dialog.findChild<QPushButton*>(ll::ControlName(CTechSupportDlg::IDC_HOMEPAGE))->text(), "TOV Home Page");
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_EMAIL), QUrl("mailto:help@maker.test"));
    EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_UPDATES), QUrl("https://maker.test/new"));
}

TEST_F(SupportDialogs, TechSupportOpensOnlyMailAndWebLinks) {
    const struct {
        const char* page;
        bool opened;
    } cases[] = {{"http://maker.test/", true}, {"HTTPS://maker.test/", true}, {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},    {"vnd-app:run?x=1", false},    {"", false}};
    for (const auto& c : cases) {
        // Each round overwrites the same key and then makes a new dialog, so no case sees the page
        // of the one before.
        ASSERT_TRUE(WritePrivateProfileString(kSupportSection, kSupportPage.key, c.page, kSupportSettingsFile));
        CTechSupportDlg dialog;
        EXPECT_EQ(dialog.LinkTarget(CTechSupportDlg::IDC_SUPPORT).isEmpty(), !c.opened) << c.page;
    }
}

}  // namespace
