// The file I/O driver on real files: bytes as the file holds them (line ends
// untouched, bit 7 cleared in seven-bit mode), the end of the file as error
// 19, one file at a time, and its set-up dialog run headless.
#include "comms/kindor32/kindor32.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

class FileDriver : public lltest::SuiteHomeTest {
protected:
    void TearDown() override { Close(); }
    std::string readAll(int chunk) {
        std::string out;
        char buffer[100000];
        for (int n; (n = Read(buffer, chunk)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }
};

TEST_F(FileDriver, ReadsTheFileAsItIsAndEndsWithErrorNineteenOnce) {
    std::string bytes = "LOGIN:\r\nok\n";
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>('a' + i % 26);
    lltest::writeFile(homeFile("capture.bin"), bytes);
    ASSERT_GE(Open(homeFile("capture.bin").c_str()), 0);
    for (int chunk : {1, 7, 65536, 100000}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(readAll(chunk), bytes);
        EXPECT_EQ(GetErrorNo(), ENODEV);
        EXPECT_EQ(GetErrorNo(), 0);
        EXPECT_EQ(IOCTL(5, nullptr), 1);
    }
    char c;
    EXPECT_EQ(Read(&c, 0), 0);
    EXPECT_EQ(Write("ATDT\r", 5), 5);
    EXPECT_EQ(Read(&c, 1), 1);
    EXPECT_EQ(c, 'L');
}

TEST_F(FileDriver, SevenBitModeClearsBitSevenUntilEightBitModeIsSet) {
    lltest::writeFile(homeFile("high.bin"), "\xC1\xC1\xC1");
    ASSERT_GE(Open(homeFile("high.bin").c_str()), 0);
    char c;
    ASSERT_EQ(Read(&c, 1), 1);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(IOCTL(4, nullptr), 1);
    ASSERT_EQ(Read(&c, 1), 1);
    EXPECT_EQ(static_cast<unsigned char>(c), 0xC1);
    EXPECT_EQ(IOCTL(3, nullptr), 1);
    ASSERT_EQ(Read(&c, 1), 1);
    EXPECT_EQ(c, 'A');
}

TEST_F(FileDriver, OneFileAtATimeAndCodesOutsideTheSetAreRefused) {
    char c;
    EXPECT_EQ(Read(&c, 1), -1);
    EXPECT_EQ(IOCTL(9, nullptr), 1);  // without a file, whatever the code
    EXPECT_EQ(Open(homeFile("missing.bin").c_str()), -1);
    EXPECT_EQ(GetErrorNo(), ENOENT);

    lltest::writeFile(homeFile("one.bin"), "1");
    lltest::writeFile(homeFile("two.bin"), "2");
    ASSERT_GE(Open(homeFile("one.bin").c_str()), 0);
    EXPECT_EQ(Open(homeFile("two.bin").c_str()), -1);
    EXPECT_EQ(GetErrorNo(), EBUSY);
    ASSERT_EQ(Read(&c, 1), 1);
    EXPECT_EQ(c, '1');
    for (int code : {1, 2, 3, 4, 5}) EXPECT_EQ(IOCTL(code, "x"), 1) << code;
    EXPECT_EQ(IOCTL(9, nullptr), -1);
    EXPECT_EQ(GetErrorNo(), EINVAL);
    EXPECT_EQ(Close(), 1);
    ASSERT_GE(Open(homeFile("two.bin").c_str()), 0);
    ASSERT_EQ(Read(&c, 1), 1);
    EXPECT_EQ(c, '2');
}

TEST_F(FileDriver, SetupRefusesAnEmptyNameAndStoresOneOwnerOnly) {
    ScriptDialog({{DialogStep::Click, IDOK, ""},
                  {DialogStep::Type, IDC_FILESETUP_NAME, "replay.bin"},
                  {DialogStep::Click, IDOK, ""}});
    EXPECT_EQ(::Setup(nullptr, 0, 0), 1);
    const std::vector<HeadlessMessage> boxes = TakeHeadlessMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No file name was specified");
    EXPECT_EQ(boxes[0].caption, "");
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OK | MB_ICONHAND));
    EXPECT_EQ(lltest::readFile(homeFile("sendar.ini")), "[kindor32]\r\nfilename=replay.bin\r\n");
    struct stat st;
    ASSERT_EQ(stat(homeFile("sendar.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // The stored name shows when the dialog opens again; Cancel writes nothing.
    ScriptDialog({{DialogStep::Type, IDC_FILESETUP_NAME, "other.bin"}, {DialogStep::Click, IDCANCEL, ""}});
    EXPECT_EQ(::Setup(nullptr, 0, 0), 0);
    const std::vector<HeadlessDialog> dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].caption, "File Setup");
    EXPECT_EQ(dialogs[0].focus, IDC_FILESETUP_NAME);
    EXPECT_EQ(dialogs[1].shown[1].text, "replay.bin");
    EXPECT_EQ(lltest::readFile(homeFile("sendar.ini")), "[kindor32]\r\nfilename=replay.bin\r\n");
}

}  // namespace
