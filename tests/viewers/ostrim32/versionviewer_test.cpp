// The version viewer: its version and flag formats, the list of programs
// then libraries, and the window showing the project's own binaries.
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "viewers/ostrim32/versiondlg.h"
#include "viewers/ostrim32/versiontexts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

using D = CVersionDlg;

// Each argument carries two numbers, the high 16 bits first. The last two are padded to four
// digits, so 519 becomes 0519, but wider numbers such as 65535 are not cut.
TEST(VersionViewerTexts, VersionsPadTheBuildNumbersAndEndWithATab) {
    EXPECT_EQ(FormatVersion(0x00040000, 1997u << 16 | 519), "4.0.1997.0519\t");
    EXPECT_EQ(FormatVersion(0x00010002, 0x00030004), "1.2.0003.0004\t");
    EXPECT_EQ(FormatVersion(0xFFFFFFFF, 0xFFFFFFFF), "65535.65535.65535.65535\t");
}

// The mask is applied before the flags are named: 0x09 under mask 0x08 leaves 0x08, PRIVATEBUILD
// alone. Each such name brings a trailing space. FINAL RELEASE stands for no bit left after
// masking, so 4 under 0x1F does not count as final though it has no name.
TEST(VersionViewerTexts, FlagsInsideTheMaskAreNamed) {
    struct Case {
        std::uint32_t flags, mask;
        const char* text;
    };
    const Case cases[] = {
        {0, 0x3F, "FINAL RELEASE"},
        {0, 0, "FINAL RELEASE"},
        {3, 63, "DEBUG PRERELEASE "},
        {4, 0x1F, ""},                  // patched only: no text
        {0x20, 0x1F, "FINAL RELEASE"},  // outside the mask
        {0x0B, 0x3F, "DEBUG PRERELEASE PRIVATEBUILD "},
        {0x09, 0x08, "PRIVATEBUILD "},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFlags(c.flags, c.mask), c.text) << c.flags << "/" << c.mask;
}

// Runs the body with the current directory set to dir.
class InDirectory {
public:
    // The old directory is saved before the body changes it. The current directory belongs to the
    // whole process, so the object has to live as long as the dialog or listing that depends on
    // it.
    explicit InDirectory(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // Going back in the destructor also covers a test that an ASSERT ends early.
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

class VersionViewer : public lltest::SuiteHomeTest {
protected:
    // The mode is set by chmod after writing, so the umask cannot alter it. The content just makes
    // it a file without a version block; the tests list it and do not run it.
    void makeFile(const std::string& name, mode_t mode) {
        lltest::writeFile(homeFile(name), "#!/bin/sh\n");
        ::chmod(homeFile(name).c_str(), mode);
    }
    static QString text(QWidget& dialog, int id) { return dialog.findChild<QLabel*>(ll::ControlName(id))->text(); }
    // Reads the names row by row, so the result keeps the order the window shows.
    static QStringList entries(QWidget& dialog) {
        QStringList names;
        auto* list = dialog.findChild<QListWidget*>(ll::ControlName(D::IDC_FILES));
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
};

// An executable file counts as a program and a .so file as a library whatever its mode: libB.so is
// listed without the execute bit, and liba.so is not listed twice. The text file and the directory
// are left out. Case is ignored in sorting, since plain byte order would put libB.so before
// liba.so.
TEST_F(VersionViewer, ListsProgramsThenLibrariesInListingOrder) {
    makeFile("zeta", 0755);
    makeFile("Alpha", 0700);
    makeFile("notes.txt", 0644);
    makeFile("libB.so", 0644);
    makeFile("liba.so", 0755);
    ::mkdir(homeFile("tools").c_str(), 0755);
    // The listing takes no argument and reads the current directory, so the change must come
    // before the call.
    InDirectory here(home());
    EXPECT_EQ(ListSuiteFiles(), (std::vector<std::string>{"Alpha", "zeta", "liba.so", "libB.so"}));
}

TEST_F(VersionViewer, AFileWithoutABlockShowsNoVersionInformation) {
    makeFile("plain", 0755);
    InDirectory here(home());
    CVersionDlg dialog;
    // No row is chosen by the test, so the description checked below shows that opening the dialog
    // already selects the first entry.
    dialog.OnInitDialog();
    EXPECT_EQ(entries(dialog), QStringList{"plain"});
    EXPECT_EQ(text(dialog, D::IDC_DESCRIPTION), "No Version Information");
    for (int id : {D::IDC_FILE_VERSION, D::IDC_FLAGS, D::IDC_PRODUCT_VERSION, D::IDC_COMMENTS})
        EXPECT_EQ(text(dialog, id), "") << id;
}

TEST_F(VersionViewer, AnEmptyFolderKeepsTheTemplateTexts) {
    InDirectory here(home());
    CVersionDlg dialog;
    // With no entry to select, nothing replaces the texts the labels were made with.
    dialog.OnInitDialog();
    EXPECT_TRUE(entries(dialog).isEmpty());
    EXPECT_EQ(text(dialog, D::IDC_DESCRIPTION), "desc");
    EXPECT_EQ(text(dialog, D::IDC_PRODUCT_VERSION), "product version");
    EXPECT_EQ(text(dialog, D::IDC_FILE_VERSION), "file version");
    EXPECT_EQ(text(dialog, D::IDC_FLAGS), "flags");
    EXPECT_EQ(text(dialog, D::IDC_COMMENTS), "comments");
}

TEST_F(VersionViewer, ShowsTheProjectsOwnBinariesWithTheirVersions) {
    InDirectory here(std::getenv("LL_BIN_DIR"));
    CVersionDlg dialog;
    dialog.OnInitDialog();
    QStringList names = entries(dialog);
    // indexOf gives -1 for a missing name; the two asserts stop the test before such a value is
    // used as a row.
    int viewer = names.indexOf("ostrim32"), library = names.indexOf("libtovversion.so");
    ASSERT_GE(viewer, 0);
    ASSERT_GE(library, 0);
    // From the first library on, every name must be a library, which proves the grouping without
    // knowing what else was built. The assert above ensures that there is at least one.
    auto firstLibrary = std::find_if(names.begin(), names.end(), [](const QString& n) { return n.endsWith(".so"); });
    EXPECT_TRUE(std::all_of(firstLibrary, names.end(), [](const QString& n) { return n.endsWith(".so"); }));

    // The patch number goes into the high half of the second argument and the last number stays 0:
    // version 1.2.3 would read "1.2.0003.0000" and a tab.
    const QString version = QString::fromStdString(
        FormatVersion(LL_VERSION_MAJOR << 16 | LL_VERSION_MINOR, std::uint32_t(LL_VERSION_PATCH) << 16));
    auto* list = dialog.findChild<QListWidget*>(ll::ControlName(D::IDC_FILES));
    // The labels are read straight after this call, with no event loop run between, so the window
    // has to refresh them while the row changes.
    list->setCurrentRow(viewer);
    EXPECT_EQ(text(dialog, D::IDC_DESCRIPTION), "TOV Version Information");
    EXPECT_EQ(text(dialog, D::IDC_FILE_VERSION), version);
    EXPECT_EQ(text(dialog, D::IDC_PRODUCT_VERSION), version);
    // Both kinds of build are accepted; the debug text ends with the space that follows each flag
    // name.
    EXPECT_TRUE(text(dialog, D::IDC_FLAGS) == "FINAL RELEASE" || text(dialog, D::IDC_FLAGS) == "DEBUG ");
    EXPECT_TRUE(text(dialog, D::IDC_COMMENTS).startsWith("Built with "));
    list->setCurrentRow(library);
    EXPECT_EQ(text(dialog, D::IDC_DESCRIPTION), "Version block reader");
    EXPECT_EQ(text(dialog, D::IDC_FILE_VERSION), version);
}

TEST_F(VersionViewer, OnlyOkEndsTheViewer) {
    InDirectory here(home());
    CVersionDlg dialog;
    dialog.show();
    // Esc reaches a dialog through reject(), which would hide a plain QDialog.
    dialog.reject();  // Esc
    EXPECT_TRUE(dialog.isVisible());
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(dialog.close());  // the close box
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
