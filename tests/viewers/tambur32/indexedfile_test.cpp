// The line index: its bytes, what a line reads as, and how it grows when the
// file is appended to. Each test works in its own suite home, which is also
// the current directory (where the index file is made).
#include "viewers/tambur32/indexedfile.h"

#include "tests/support/testhome.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class IndexedTextFileTest : public lltest::SuiteHomeTest {
protected:
    // The names in the home that look like index files.
    std::vector<std::string> indexFiles() const {
        // The prefix test is rfind at position 0. A directory that cannot be opened gives an empty
        // list.
        std::vector<std::string> names;
        DIR* dir = opendir(home().c_str());
        while (dirent* entry = dir ? readdir(dir) : nullptr)
            if (std::string(entry->d_name).rfind("~tov", 0) == 0) names.push_back(entry->d_name);
        if (dir) closedir(dir);
        return names;
    }

    std::string line(int n) {
        char buffer[IndexedTextFile::kLineMax + 1];
        return file.ReadLineAt(n, buffer) > 0 ? std::string(buffer) : std::string("<none>");
    }

    // Members are destroyed in reverse order, so this must stay declared before file: the index
    // file is made in the current directory and has to be removed while that is still the home.
    lltest::InDirectory inHome_{home()};  // closed before it is left
    IndexedTextFile file;
};

TEST_F(IndexedTextFileTest, IndexesCompleteLinesOnlyAndDropsCarriageReturns) {
    lltest::writeFile(homeFile("r.txt"), "a\r\nbb\nccc");
    ASSERT_EQ(file.Open("r.txt"), 1);
    EXPECT_EQ(file.lineCount(), 2);
    // The index holds 4-byte little-endian offsets, one for each line start and one for where the
    // next line would begin. "a" with its CR and LF takes 3 bytes and "bb" with its LF 3 more,
    // giving 0, 3 and 6. The length 12 is passed because the bytes include NULs.
    EXPECT_EQ(lltest::readFile(home() + file.indexName()),
              std::string("\x00\x00\x00\x00\x03\x00\x00\x00\x06\x00\x00\x00", 12));
    EXPECT_EQ(line(1), "a");
    EXPECT_EQ(line(2), "bb");
    EXPECT_EQ(file.SeekLine(3), 0);  // "ccc" has no line feed: never shown
    EXPECT_EQ(file.SeekLine(0), 0);
}

// The single entry is the place where a first line would start, so the line count is one less than
// the number of entries.
TEST_F(IndexedTextFileTest, EmptyFileHasOneZeroEntryAndNoLines) {
    lltest::writeFile(homeFile("empty.txt"), "");
    ASSERT_EQ(file.Open("empty.txt"), 1);
    EXPECT_EQ(file.lineCount(), 0);
    EXPECT_EQ(lltest::readFile(home() + file.indexName()), std::string(4, '\0'));
    EXPECT_EQ(file.SeekLine(1), 0);
}

TEST_F(IndexedTextFileTest, LongLineReadsAsItsFirst132Characters) {
    std::string longLine;
    // A repeating alphabet rather than one letter, so a read from the wrong place in the line
    // would show.
    for (int i = 0; i < 200; ++i) longLine += static_cast<char>('a' + i % 26);
    lltest::writeFile(homeFile("r.txt"), longLine + "\nx\ry\n");
    ASSERT_EQ(file.Open("r.txt"), 1);
    EXPECT_EQ(line(1), longLine.substr(0, 132));
    EXPECT_EQ(line(2), "xy");  // the next line starts at its own offset
}

TEST_F(IndexedTextFileTest, LinesCrossingBlockBoundariesReadWhole) {
    std::string text, expected(700, 'q');
    text = std::string(500, 'p') + "\n" + expected.substr(0, 100) + "\n";
    lltest::writeFile(homeFile("r.txt"), text);
    ASSERT_EQ(file.Open("r.txt"), 1);
    EXPECT_EQ(file.lineCount(), 2);
    EXPECT_EQ(line(2), expected.substr(0, 100));
}

TEST_F(IndexedTextFileTest, ExtendTakesInAppendedLinesAndTheFinishedPartialLine) {
    lltest::writeFile(homeFile("log.txt"), "one\ntw");
    ASSERT_EQ(file.Open("log.txt"), 1);
    ASSERT_EQ(file.lineCount(), 1);
    // The file is written anew with the same beginning, which to the open index looks like an
    // append. Extend resumes at the last entry, offset 4, so "two" is read from its start and not
    // from the "o" that finished it. The entries become 0, 4, 8 and 14.
    lltest::writeFile(homeFile("log.txt"), "one\ntwo\nthree\n");
    EXPECT_EQ(file.Extend(), 1);
    EXPECT_EQ(file.lineCount(), 3);
    EXPECT_EQ(line(2), "two");
    EXPECT_EQ(line(3), "three");
    EXPECT_EQ(lltest::readFile(home() + file.indexName()),
              std::string("\x00\x00\x00\x00\x04\x00\x00\x00\x08\x00\x00\x00\x0e\x00\x00\x00", 16));
}

TEST_F(IndexedTextFileTest, ExtendIndexesFromTheStartWhenNoLineWasComplete) {
    for (const char* start : {"", "partial"}) {
        SCOPED_TRACE(start);
        lltest::writeFile(homeFile("log.txt"), start);
        ASSERT_EQ(file.Open("log.txt"), 1);
        ASSERT_EQ(file.lineCount(), 0);
        // No line was complete, so the last entry is still 0 and the new text joins the old:
        // "partial" becomes the line "partial done".
        lltest::writeFile(homeFile("log.txt"), std::string(start) + " done\nnext\n");
        EXPECT_EQ(file.Extend(), 1);
        EXPECT_EQ(file.lineCount(), 2);
        EXPECT_EQ(line(1), std::string(start) + " done");
        EXPECT_EQ(line(2), "next");
        // Both rounds share the fixture's file, so it is closed before the next Open.
        file.Close();
    }
}

TEST_F(IndexedTextFileTest, IndexFileLivesAsLongAsTheOpenFile) {
    lltest::writeFile(homeFile("r.txt"), "a\n");
    ASSERT_EQ(file.Open("r.txt"), 1);
    EXPECT_EQ(indexFiles().size(), 1u);
    EXPECT_EQ(file.Close(), 1);
    EXPECT_TRUE(indexFiles().empty());
    // After Close, Extend reports 0 and the line count is back at 0.
    EXPECT_EQ(file.Extend(), 0);
    EXPECT_EQ(file.lineCount(), 0);
}

// A viewer killed with a file open leaves its index; the first index the
// next viewer makes in the directory sweeps it.
TEST_F(IndexedTextFileTest, TheIndexOfAViewerThatDiedIsSweptByTheNext) {
    lltest::writeFile(homeFile("r.txt"), "a\n");
    // Collects every name in the home rather than just index files, so that anything else left
    // behind would show as well.
    auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(home()))
            found.insert(entry.path().filename().string());
        return found;
    };
    const std::set<std::string> before = names();
    // Plays a viewer in a child process, because a real kill must not take the test down with it.
    // Returns the raw wait status.
    auto viewer = [](bool dies) {
        const pid_t child = fork();
        if (child == 0) {
            // The inner block destroys the object before _exit, which runs no destructors itself;
            // opened is declared outside so that it outlives the block. With dies set, SIGKILL
            // ends the child while the file is open, so no cleanup runs.
            int opened;
            {
                IndexedTextFile viewed;
                opened = viewed.Open("r.txt");
                if (dies) raise(SIGKILL);
            }
            // The child leaves by _exit so that it does not go on to run the rest of the test
            // program; the result of Open travels in the exit code.
            _exit(opened == 1 ? 0 : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        return status;
    };
    viewer(true);
    // The killed viewer leaves exactly one extra name, its index.
    EXPECT_EQ(names().size(), before.size() + 1);
    const int status = viewer(false);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The second viewer swept the leftover when it made its own index and removed that one on
    // closing, so the home is as it was.
    EXPECT_EQ(names(), before);
}

TEST_F(IndexedTextFileTest, MissingFileOpensNothing) {
    EXPECT_EQ(file.Open("absent.txt"), 0);
    EXPECT_FALSE(file.isOpen());
    // A failed Open must not leave an index file behind.
    EXPECT_TRUE(indexFiles().empty());
}

}  // namespace
