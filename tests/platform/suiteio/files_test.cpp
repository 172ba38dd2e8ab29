// Files by handle and by name: open modes, positions and sizes, and the
// results the callers test (handles from 1 up, a delete never 0, a rename
// that never replaces, an install that does).
#include "platform/suiteio/files.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

using lltest::readFile;
using lltest::writeFile;

// Failures are the point of most of these tests; reports stay off.
class SuiteIoFiles : public lltest::SuiteHomeTest {
protected:
    // The switch is turned back on in TearDown, so silence does not spread to tests of other
    // fixtures.
    void SetUp() override { TOV_SetAutoLibErrors(0); }
    void TearDown() override { TOV_SetAutoLibErrors(1); }

    // Reads from the current position and leaves it at the end. The loop stops at 0 and at
    // negative results alike, so a failed read looks like the end of the file.
    static std::string readAll(int handle) {
        std::string text;
        char block[7];  // odd size: reads cross block ends
        int n;
        while ((n = TOV_Read(handle, block, sizeof block)) > 0) text.append(block, static_cast<std::size_t>(n));
        return text;
    }
};

struct ModeCase {
    int mode;
    bool existing;  // the file holds "abc" before the open
    bool opens;
    // Null when the open is refused; the loop moves on to the next case before it would build a
    // string from it.
    const char* after;  // what the file holds once opened
    bool writable;
};

TEST_F(SuiteIoFiles, OpenModesCreateEmptyOrKeepAsTheSuiteSaid) {
    // The read modes need an existing file and keep its contents, the create modes make or empty
    // one, and the mode numbers 0, 3 and 8 are refused even though the file exists.
    const ModeCase cases[] = {
        {TOV_MODE_READ, false, false, nullptr, false},
        {TOV_MODE_READ, true, true, "abc", false},
        {TOV_MODE_READWRITE, false, false, nullptr, false},
        {TOV_MODE_READWRITE, true, true, "abc", true},
        {TOV_MODE_CREATE, false, true, "", true},
        {TOV_MODE_CREATE, true, true, "", true},
        {TOV_MODE_CREATE_RW, false, true, "", true},
        {TOV_MODE_CREATE_RW, true, true, "", true},
        {0, true, false, nullptr, false},
        {3, true, false, nullptr, false},
        {8, true, false, nullptr, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.existing ? " on an existing file" : " on no file"));
        std::string path = homeFile("mode.dat");
        // The cases share one path, so the file left by the previous case has to go first.
        unlink(path.c_str());
        if (c.existing) writeFile(path, "abc");
        int h = TOV_Open(path.c_str(), c.mode);
        // A refused open must have no side effect: it neither creates the missing file nor touches
        // the bytes of an existing one.
        if (!c.opens) {
            EXPECT_LT(h, 0);
            EXPECT_EQ(access(path.c_str(), F_OK) == 0, c.existing);
            if (c.existing) {
                EXPECT_EQ(readFile(path), "abc");
            }
            continue;
        }
        ASSERT_GE(h, 1);
        EXPECT_EQ(readAll(h), c.after);  // mode 4 handles are read from too
        // The read above left the position at the end, so the write appends: "abc" becomes "abcZ"
        // and an emptied file becomes "Z". On a read-only handle the write must return something
        // other than 1.
        EXPECT_EQ(TOV_Write(h, "Z", 1) == 1, c.writable);
        TOV_Close(h);
        EXPECT_EQ(readFile(path), std::string(c.after) + (c.writable ? "Z" : ""));
    }
}

TEST_F(SuiteIoFiles, HandlesStartAtOneAndDieWithClose) {
    // With descriptor 0 free, a handle that were the descriptor would be 0.
    int savedInput = dup(0);
    // POSIX open returns the lowest free descriptor, so the next file opened can get number 0.
    close(0);
    int first = TOV_Open(homeFile("a").c_str(), TOV_MODE_CREATE);
    int second = TOV_Open(homeFile("b").c_str(), TOV_MODE_CREATE);
    // Standard input is restored before the checks, so that it is back whatever they find.
    dup2(savedInput, 0);
    close(savedInput);
    EXPECT_GE(first, 1);
    EXPECT_GE(second, 1);
    EXPECT_NE(first, second);

    TOV_Close(first);
    char c;
    // A closed handle has to be recognised as dead by reads, writes and seeks, just like the
    // numbers below that were never given out.
    EXPECT_LT(TOV_Read(first, &c, 1), 0);
    EXPECT_LT(TOV_Write(first, "x", 1), 0);
    EXPECT_EQ(TOV_Seek(first, 0, TOV_SEEK_SET), -1);
    for (int bogus : {0, -1, 9999}) EXPECT_LT(TOV_Read(bogus, &c, 1), 0);
    TOV_Close(second);
}

TEST_F(SuiteIoFiles, SeekOriginsGiveNewPositionsAndTheSize) {
    std::string path = homeFile("seek.dat");
    writeFile(path, "0123456789");
    int h = TOV_Open(path.c_str(), TOV_MODE_READWRITE);
    ASSERT_GE(h, 1);
    // A seek returns the new position counted from the start, so moving 0 bytes from the end
    // reports the size.
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_END), 10);
    EXPECT_EQ(TOV_Seek(h, 3, TOV_SEEK_SET), 3);
    EXPECT_EQ(TOV_Seek(h, 2, TOV_SEEK_CUR), 5);
    char c = 0;
    // Position 3 plus 2 gave 5, so this reads '5' and moves on to 6. The next seek counts from the
    // end: 10 - 1 = 9.
    EXPECT_EQ(TOV_Read(h, &c, 1), 1);
    EXPECT_EQ(c, '5');
    EXPECT_EQ(TOV_Seek(h, -1, TOV_SEEK_END), 9);
    // Refused seeks leave the position where it was.
    EXPECT_EQ(TOV_Seek(h, -20, TOV_SEEK_CUR), -1);
    // 3 is none of the three origins. The zero-length seek from the current position below then
    // serves as a query, and still reports 9.
    EXPECT_EQ(TOV_Seek(h, 0, 3), -1);
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_CUR), 9);
    EXPECT_EQ(TOV_Read(h, &c, 1), 1);
    EXPECT_EQ(c, '9');
    EXPECT_EQ(TOV_Read(h, &c, 1), 0);  // end of file
    TOV_Close(h);
}

TEST_F(SuiteIoFiles, WritingPastTheEndExtendsTheFile) {
    std::string path = homeFile("grow.dat");
    int h = TOV_Open(path.c_str(), TOV_MODE_CREATE);
    ASSERT_GE(h, 1);
    // Moving beyond the end is allowed. The write then starts at 6, so the size becomes 6 + 2 = 8
    // and the skipped bytes read as zeros.
    EXPECT_EQ(TOV_Seek(h, 6, TOV_SEEK_SET), 6);
    EXPECT_EQ(TOV_Write(h, "ab", 2), 2);
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_END), 8);
    TOV_Close(h);
    EXPECT_EQ(readFile(path), std::string(6, '\0') + "ab");
}

TEST_F(SuiteIoFiles, PositionedTransfersLeaveThePositionAlone) {
    std::string path = homeFile("at.dat");
    writeFile(path, "0123456789");
    int h = TOV_Open(path.c_str(), TOV_MODE_READWRITE);
    ASSERT_GE(h, 1);
    // Position 2 is the mark: the same value is expected after all the positioned reads and
    // writes, the refused ones included.
    EXPECT_EQ(TOV_Seek(h, 2, TOV_SEEK_SET), 2);
    char buf[8] = {};
    EXPECT_EQ(TOV_ReadAt(h, 7, buf, 8), 3);  // short only at the end of the file
    EXPECT_EQ(std::string(buf, 3), "789");
    // Starting exactly at the end gives 0, as at the end of a file, while a negative offset is an
    // error and gives a negative result.
    EXPECT_EQ(TOV_ReadAt(h, 10, buf, 8), 0);
    EXPECT_EQ(TOV_WriteAt(h, 12, "xy", 2), 2);  // past the end: the gap reads as zeros
    EXPECT_LT(TOV_ReadAt(h, -1, buf, 1), 0);
    // The two bytes would end past the largest 32-bit position, so the whole write is refused
    // rather than cut short.
    EXPECT_LT(TOV_WriteAt(h, INT32_MAX, "z", 2), 0);
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_CUR), 2);
    TOV_Close(h);
    EXPECT_LT(TOV_ReadAt(h, 0, buf, 1), 0);
    // Ten original bytes, two zeros for the gap at 10 and 11, then "xy" from 12; the refused write
    // left no trace.
    EXPECT_EQ(readFile(path), std::string("0123456789") + std::string(2, '\0') + "xy");
}

TEST_F(SuiteIoFiles, PositionsStayWithinThirtyTwoBits) {
    int h = TOV_Open(homeFile("far.dat").c_str(), TOV_MODE_CREATE);
    ASSERT_GE(h, 1);
    // Only the position moves, nothing is written, so the file does not grow to this size.
    EXPECT_EQ(TOV_Seek(h, INT32_MAX, TOV_SEEK_SET), INT32_MAX);
    // One step beyond INT32_MAX no longer fits the result, so the seek fails instead of wrapping
    // round to a negative position.
    EXPECT_EQ(TOV_Seek(h, 1, TOV_SEEK_CUR), -1);
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_CUR), INT32_MAX);
    TOV_Close(h);
}

TEST_F(SuiteIoFiles, ChangeFileSizeEmptiesAnOpenFileForRewriting) {
    std::string path = homeFile("size.dat");
    int h = TOV_Open(path.c_str(), TOV_MODE_CREATE);
    ASSERT_GE(h, 1);
    ASSERT_EQ(TOV_Write(h, "hello world", 11), 11);
    // Nonzero means success and 0 failure here, the reverse of rename and install, where 0 is
    // success.
    EXPECT_NE(TOV_ChangeFileSize(h, 0), 0);
    EXPECT_EQ(TOV_Seek(h, 0, TOV_SEEK_END), 0);
    // The position went back with the end: no gap of zeros before new bytes.
    EXPECT_EQ(TOV_Write(h, "hi", 2), 2);
    // Sizes can grow as well: from 2 to 4 bytes adds two zeros. The negative size that follows is
    // refused and leaves the file at 4 bytes.
    EXPECT_NE(TOV_ChangeFileSize(h, 4), 0);
    EXPECT_EQ(TOV_ChangeFileSize(h, -1), 0);
    TOV_Close(h);
    // The length is given because the text holds zero bytes; without it the string would end after
    // "hi".
    EXPECT_EQ(readFile(path), std::string("hi\0\0", 4));
}

TEST_F(SuiteIoFiles, AccessIsPositiveForFilesAndFoldersNegativeOtherwise) {
    writeFile(homeFile("here.dat"), "x");
    mkdir(homeFile("Folder").c_str(), 0755);
    // Names match in any case, a folder may carry a trailing slash, and the empty path counts as
    // absent.
    const std::pair<std::string, bool> cases[] = {
        {homeFile("here.dat"), true}, {homeFile("HERE.DAT"), true},  {homeFile("Folder"), true},
        {homeFile("folder/"), true},  {homeFile("gone.dat"), false}, {"", false},
    };
    for (const auto& [path, present] : cases) {
        SCOPED_TRACE(path);
        int r = TOV_Access(path.c_str());
        // Tested apart from the sign, because a 0 for an absent file would pass the check below
        // unnoticed.
        EXPECT_NE(r, 0);
        EXPECT_EQ(r > 0, present);
    }
    EXPECT_LT(TOV_Access(nullptr), 0);
}

TEST_F(SuiteIoFiles, DeleteIsPositiveOrNegativeNeverZero) {
    std::string file = homeFile("victim.dat"), folder = homeFile("keep");
    writeFile(file, "x");
    mkdir(folder.c_str(), 0755);
    EXPECT_GT(TOV_Delete(file.c_str()), 0);
    EXPECT_NE(access(file.c_str(), F_OK), 0);
    EXPECT_LT(TOV_Delete(file.c_str()), 0);  // already gone
    // Deleting is for files only; a folder, even an empty one, is refused and stays.
    EXPECT_LT(TOV_Delete(folder.c_str()), 0);
    EXPECT_EQ(access(folder.c_str(), F_OK), 0);
    EXPECT_LT(TOV_Delete(nullptr), 0);
}

TEST_F(SuiteIoFiles, RenameMovesButNeverReplaces) {
    writeFile(homeFile("a.dat"), "A");
    writeFile(homeFile("b.dat"), "B");
    // Here 0 is success and a negative result failure, unlike delete, which reports success with a
    // positive number.
    EXPECT_EQ(TOV_Rename(homeFile("a.dat").c_str(), homeFile("c.dat").c_str()), 0);
    EXPECT_EQ(readFile(homeFile("c.dat")), "A");
    EXPECT_NE(access(homeFile("a.dat").c_str(), F_OK), 0);

    // An existing target, whatever its case, is refused and both files stay.
    for (const char* target : {"b.dat", "B.DAT"}) {
        SCOPED_TRACE(target);
        // On a file system that keeps case, B.DAT is a free name and a plain rename would create
        // it beside b.dat. The refusal shows that the target is looked up without regard to case
        // first.
        EXPECT_LT(TOV_Rename(homeFile("c.dat").c_str(), homeFile(target).c_str()), 0);
        EXPECT_EQ(readFile(homeFile("c.dat")), "A");
        EXPECT_EQ(readFile(homeFile("b.dat")), "B");
    }
    EXPECT_LT(TOV_Rename(homeFile("none.dat").c_str(), homeFile("d.dat").c_str()), 0);
}

TEST_F(SuiteIoFiles, InstallReplacesTheTargetWithTheScratchFile) {
    writeFile(homeFile("prices.dat"), "old");
    writeFile(homeFile("prices.tmp"), "new");
    chmod(homeFile("prices.dat").c_str(), 0640);
    EXPECT_EQ(TOV_Install(homeFile("prices.tmp").c_str(), homeFile("prices.dat").c_str()), 0);
    EXPECT_EQ(readFile(homeFile("prices.dat")), "new");
    struct stat st;
    ASSERT_EQ(stat(homeFile("prices.dat").c_str(), &st), 0);
    // The mask drops the file type bits and leaves only the permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the original's permissions
    EXPECT_NE(access(homeFile("prices.tmp").c_str(), F_OK), 0);

    // The scratch file was used up by the first install, so this one has no source; it must fail
    // without harming the installed target.
    EXPECT_LT(TOV_Install(homeFile("prices.tmp").c_str(), homeFile("prices.dat").c_str()), 0);
    EXPECT_EQ(readFile(homeFile("prices.dat")), "new");
}

TEST_F(SuiteIoFiles, StatSetsTheReadOnlyBit) {
    std::string path = homeFile("attr.dat");
    writeFile(path, "x");
    unsigned char attributes[4];
    // The filler makes writes visible: a byte that still holds 0xAA was not touched, so the 0
    // expected in the last byte must come from the call.
    std::memset(attributes, 0xAA, sizeof attributes);
    ASSERT_NE(TOV_Stat(path.c_str(), attributes), 0);
    EXPECT_EQ(attributes[0] & 1, 0);
    EXPECT_EQ(attributes[3], 0);  // all four bytes are written

    chmod(path.c_str(), 0444);
    // With no write permission left, bit 0 is set. The upper-case spelling must reach the same
    // file.
    ASSERT_NE(TOV_Stat(homeFile("ATTR.DAT").c_str(), attributes), 0);
    EXPECT_EQ(attributes[0] & 1, 1);

    std::memset(attributes, 0xAA, sizeof attributes);
    // A missing file gives 0 and leaves the caller's first byte as it was.
    EXPECT_EQ(TOV_Stat(homeFile("none.dat").c_str(), attributes), 0);
    EXPECT_EQ(attributes[0], 0xAA);
}

}  // namespace
