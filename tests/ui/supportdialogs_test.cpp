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

class SupportDialogs : public lltest::SuiteHomeTest {
protected:
    static void grab(QWidget& dialog, const char* file) {
        dialog.show();
        QDir().mkpath(LL_ARTEFACT_DIR);
        EXPECT_TRUE(dialog.grab().save(QString(LL_ARTEFACT_DIR) + "/" + file));
    }
    static QString text(QWidget& dialog, const char* id) { return dialog.findChild<QLabel*>(id)->text(); }
};

TEST_F(SupportDialogs, AboutShowsALibrarysBlock) {
    CAboutDlg about(nullptr, reinterpret_cast<const void*>(&ReadSupportSetting));  // a function of tovui
    EXPECT_EQ(text(about, "1000"), "Ledgerline");
    EXPECT_TRUE(text(about, "1002").startsWith("1."));
    EXPECT_TRUE(text(about, "1001").startsWith("Copyright"));
    EXPECT_EQ(text(about, "1003"), " ");
    grab(about, "about.png");
}

TEST_F(SupportDialogs, AboutWithoutABlockLeavesTheTextsEmpty) {
    CAboutDlg about;  // the test program carries no block
    for (const char* id : {"1000", "1001", "1002"}) EXPECT_EQ(text(about, id), "") << id;
}

TEST_F(SupportDialogs, TechSupportUsesTheDefaultsWithoutSettings) {
    CTechSupportDlg dialog;
    EXPECT_EQ(dialog.LinkTarget(1023), QUrl(QString("mailto:") + kSupportEmail.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(1024), QUrl(kSupportHomePage.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(1025), QUrl(kSupportPage.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(1026), QUrl(kSupportUpdatesPage.defaultValue));
    EXPECT_EQ(dialog.LinkTarget(1022), QUrl());
    EXPECT_EQ(dialog.LinkTarget(1027), QUrl());
    grab(dialog, "techsupport.png");
}

TEST_F(SupportDialogs, TechSupportShowsAndOpensTheConfiguredDetails) {
    struct Row {
        const SupportSetting& setting;
        const char* value;
    };
    const Row rows[] = {{kSupportPhone, "+1 555 0100"}, {kSupportFax, "+1 555 0199"},
                        {kSupportEmail, "help@maker.test"}, {kSupportHomePage, "https://maker.test/"},
                        {kSupportPage, "https://maker.test/help"}, {kSupportUpdatesPage, "https://maker.test/new"}};
    for (const Row& r : rows)
        ASSERT_TRUE(WritePrivateProfileString(kSupportSection, r.setting.key, r.value, kSupportSettingsFile));

    CTechSupportDlg dialog;
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains("+1 555 0100"));
    EXPECT_TRUE(labels.contains("+1 555 0199"));
    EXPECT_EQ(dialog.findChild<QPushButton*>("1023")->text(), "help@maker.test");
    EXPECT_EQ(dialog.findChild<QPushButton*>("1024")->text(), "TOV Home Page");
    EXPECT_EQ(dialog.LinkTarget(1023), QUrl("mailto:help@maker.test"));
    EXPECT_EQ(dialog.LinkTarget(1026), QUrl("https://maker.test/new"));
}

TEST_F(SupportDialogs, TechSupportOpensOnlyMailAndWebLinks) {
    const struct {
        const char* page;
        bool opened;
    } cases[] = {{"http://maker.test/", true}, {"HTTPS://maker.test/", true},  {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},     {"vnd-app:run?x=1", false},     {"", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WritePrivateProfileString(kSupportSection, kSupportPage.key, c.page, kSupportSettingsFile));
        CTechSupportDlg dialog;
        EXPECT_EQ(dialog.LinkTarget(1025).isEmpty(), !c.opened) << c.page;
    }
}

}  // namespace
