// Chart annotations and their file: the bytes of a trend line, the stored
// form of prices, versions, damaged files kept beside, writes that fail or
// have nothing to write, copies, and the hit tests.
#include "indicators/tickerattrs.h"
#include "indicators/trendlines.h"
#include "platform/suiteio/files.h"
#include "tests/indicators/indicatorhome.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace lltest {
namespace {

// Fixture for the annotation files. A TickerAttributes list loads SYMBOL.atr from the notes
// directory when constructed and writes it back when destroyed, so the tests put a list in an
// inner scope and look at the file after the closing brace. The helpers work on the same files
// from outside the list.
class AnnotationFileTest : public IndicatorHome {
protected:
    // The directory has to exist before the first list writes. The path handed over ends in a
    // slash, matching the one NoteFile builds.
    AnnotationFileTest() {
        mkdir(homeFile("notes").c_str(), 0755);
        SetNotePaths(homeFile("notes/").c_str());
    }
    // An empty name gives the directory itself, which the failed-write test uses to change its
    // permissions.
    std::string NoteFile(const char* name) { return homeFile((std::string("notes/") + name).c_str()); }
    // A file that can't be opened reads as no bytes, so comparing with a non-empty expectation
    // also fails when the file is missing.
    std::vector<unsigned char> Bytes(const char* name) {
        std::ifstream in(NoteFile(name), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    // Opening for output truncates, so the bytes given become the whole file.
    void Put(const char* name, const std::vector<unsigned char>& bytes) {
        std::ofstream out(NoteFile(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Exists(const char* name) { return access(NoteFile(name).c_str(), F_OK) == 0; }

    // The line comes from the heap because AddAttribute hands it to the list, which frees it.
    // Fields not set here keep the constructor's values, among them auto-extend, which is written
    // as 0.
    static TrendLine* Line(short d0, float p0, short d1, float p1) {
        auto* line = new TrendLine;
        line->Date(0) = d0, line->Price(0) = p0, line->Date(1) = d1, line->Price(1) = p1;
        return line;
    }
    // TickerAttributes takes a plain char*. The cast lets string literals through and holds good
    // as long as nothing writes through the pointer.
    static char* S(const char* text) { return const_cast<char*>(text); }
};

// The 26 bytes are 2 of magic, 2 of type and version, and a body of 22: pane 2, day 2, price 4,
// reference 4, data class 2, day 2, price 4, auto-extend 2. Other tests here count on this size.
TEST_F(AnnotationFileTest, OneTrendLineIsTwentySixBytes) {
    {
        TickerAttributes list(S("IBM"));
        EXPECT_EQ(list.GetNumAttributes(), 0);
        EXPECT_EQ(list.GetNumRegAttributes(), 4);
        TrendLine* line = Line(1, 1.0f, 2, 3.0f);
        line->SetAutoExtend(1);
        // Nothing calls UpdateFile here; the file is written when the scope closes.
        list.AddAttribute(line);
    }
    // Numbers are little-endian: 1.0f is 0x3F800000 and appears as 00 00 80 3F, 3.0f is 0x40400000
    // and appears as 00 00 40 40.
    const std::vector<unsigned char> expected = {
        0x01, 0x41, 0x01, 0x01,                          // magic, type 1 version 1
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x80, 0x3F,  // pane 0, day 1, price 1.0
        0x00, 0x00, 0x80, 0x3F, 0x01, 0x00,              // reference 1.0, data class 1
        0x02, 0x00, 0x00, 0x00, 0x40, 0x40, 0x01, 0x00,  // day 2, price 3.0, auto-extend
    };
    EXPECT_EQ(Bytes("IBM.atr"), expected);
    TickerAttributes back(S("IBM"));
    ASSERT_EQ(back.GetNumAttributes(), 1);
    Attribute* a = back.GetFirstAttribute();
    ASSERT_EQ(a->isA(), 1);
    EXPECT_EQ(a->Date(1), 2);
    EXPECT_EQ(a->Price(1), 3.0f);
    EXPECT_EQ(static_cast<TrendLine*>(a)->GetAutoExtend(), 1);
}

// A caller's trend line that writes the handle itself, between lines of the
// library's own: every record stays in list order.
TEST_F(AnnotationFileTest, ACallersLineWritingTheHandleItselfKeepsItsPlace) {
    // The override appends two bytes straight to the handle after the base record. If records of
    // earlier lines were still held in memory at that moment, the mark would land ahead of them
    // and the byte comparison would fail.
    struct OwnLine : TrendLine {
        int Write(int handle) override {
            unsigned char mark[2] = {0xAB, 0xCD};
            return TrendLine::Write(handle) && TOV_Write(handle, mark, 2) == 2;
        }
    };
    {
        TickerAttributes list(S("OWN"));
        list.AddAttribute(Line(1, 1.0f, 2, 3.0f));
        auto* own = new OwnLine;
        // The same values as the two neighbours, so one expected record serves for all three
        // lines.
        own->Date(0) = 1, own->Price(0) = 1.0f, own->Date(1) = 2, own->Price(1) = 3.0f;
        list.AddAttribute(own);
        list.AddAttribute(Line(1, 1.0f, 2, 3.0f));
    }
    // One record without the magic: type, version and the 22-byte body, 24 bytes in all. The whole
    // file is then 2 + 3 * 24 + 2 = 76 bytes.
    const std::vector<unsigned char> line = {0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                                             0x80, 0x3F, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00};
    std::vector<unsigned char> expected = {0x01, 0x41};
    expected.insert(expected.end(), line.begin(), line.end());
    expected.insert(expected.end(), line.begin(), line.end());
    // The mark belongs directly after the second record and before the third.
    expected.insert(expected.end(), {0xAB, 0xCD});
    expected.insert(expected.end(), line.begin(), line.end());
    EXPECT_EQ(Bytes("OWN.atr"), expected);
}

// A version 0 record has no auto-extend field, so the reader must supply one: 1 for a line in pane
// 0, 0 for a line in pane 14.
TEST_F(AnnotationFileTest, AVersionZeroLineTakesAutoExtendFromItsPane) {
    struct Row {
        int16_t pane;
        int autoExtend;
    } rows[] = {{0, 1}, {14, 0}};
    for (const Row& r : rows) {
        // Only 24 bytes, two fewer than version 1, since the record ends with the second price.
        // The floats straddle the rows of this table: 00 00 20 41 is 10.0, 00 00 80 3F is the
        // reference 1.0 and 00 00 30 41 is 11.0.
        std::vector<unsigned char> file = {0x01, 0x41, 0x01, 0x00, static_cast<unsigned char>(r.pane),
                                           0,    5,    0,    0,    0,
                                           0x20, 0x41, 0,    0,    0x80,
                                           0x3F, 5,    0,    9,    0,
                                           0,    0,    0x30, 0x41};
        Put("OLD.atr", file);
        TickerAttributes list(S("OLD"));
        ASSERT_EQ(list.GetNumAttributes(), 1) << r.pane;
        auto* line = static_cast<TrendLine*>(list.GetFirstAttribute());
        // The object reports version 1 once loaded, although the file said 0.
        EXPECT_EQ(line->GetVersion(), 1);
        EXPECT_EQ(line->GetAutoExtend(), r.autoExtend);
        EXPECT_EQ(line->Price(0), 10.0f);
        EXPECT_EQ(line->Date(1), 9);
    }
}

// With price 10 and reference 2, class 1 stores the ratio 10 / 2 = 5, class 3 the difference 10 -
// 2 = 8, and class 5 the price itself. Reading must undo the same step and give 10 again.
TEST_F(AnnotationFileTest, PricesAreStoredByDataClass) {
    struct Row {
        int dataClass;
        float stored;
    } rows[] = {{1, 5.0f}, {3, 8.0f}, {5, 10.0f}};
    for (const Row& r : rows) {
        {
            TickerAttributes list(S("CLS"));
            while (Attribute* a = list.GetFirstAttribute()) list.DelAttribute(a);
            // The rows share one symbol, so from the second row on the list opened with the text
            // of the row before. It had to be emptied first for the file to hold a single record.
            auto* text = new Text;
            text->SetDataClass(r.dataClass);
            text->SetRefPrice(2.0f);
            text->Price(0) = 10.0f;
            text->SetText("note");
            list.AddAttribute(text);
            EXPECT_EQ(list.UpdateFile(), 1);
            EXPECT_EQ(text->Price(0), 10.0f);  // back after the write
        }
        const std::vector<unsigned char> bytes = Bytes("CLS.atr");
        // 2 of magic, 2 of type and version, 14 of pane, day, price, reference and data class,
        // then a fixed 64-byte text field whatever the length of the text: 82 bytes.
        ASSERT_EQ(bytes.size(), 2u + 2 + 14 + 64);
        float stored;
        // The price starts at offset 8, after magic, type and version, pane and day, two bytes
        // each. memcpy reads it without asking for float alignment.
        std::memcpy(&stored, &bytes[8], 4);
        EXPECT_EQ(stored, r.stored) << r.dataClass;
        TickerAttributes back(S("CLS"));
        ASSERT_EQ(back.GetNumAttributes(), 1);
        EXPECT_EQ(back.GetFirstAttribute()->Price(0), 10.0f);
        EXPECT_STREQ(static_cast<Text*>(back.GetFirstAttribute())->GetText(), "note");
    }
}

// Two kinds of damage. An unknown type in the second record keeps the first one loaded, while a
// wrong magic loads nothing. Either way the file moves to the .bad name with its bytes unchanged.
TEST_F(AnnotationFileTest, ADamagedFileIsKeptBesideAndWhatCameBeforeStays) {
    {
        TickerAttributes list(S("DMG"));
        list.AddAttribute(Line(1, 1, 2, 2));
        auto* news = new News;
        news->SetText("headline");
        list.AddAttribute(news);
        EXPECT_EQ(list.GetNumEditableAttributes(), 1);
    }
    std::vector<unsigned char> bytes = Bytes("DMG.atr");
    std::vector<unsigned char> unregistered = bytes;
    // Offset 26 is where the second record begins, as the magic and the first line fill bytes 0 to
    // 25.
    unregistered[26] = 0x80;  // the second object's type: a real-time text
    Put("DMG.atr", unregistered);
    {
        TickerAttributes list(S("DMG"));
        EXPECT_EQ(list.GetNumAttributes(), 1);
        EXPECT_FALSE(Exists("DMG.atr"));
        EXPECT_EQ(Bytes("DMG.atr.bad"), unregistered);
    }
    bytes[0] = 0x02;  // wrong magic
    Put("DMG.atr", bytes);
    TickerAttributes list(S("DMG"));
    EXPECT_EQ(list.GetNumAttributes(), 0);
    // The .bad file left by the first part is replaced by the newly damaged one.
    EXPECT_EQ(Bytes("DMG.atr.bad"), bytes);
    EXPECT_FALSE(Exists("DMG.atr"));
}

TEST_F(AnnotationFileTest, DeletingTheLastAnnotationRemovesTheFile) {
    {
        TickerAttributes list(S("DEL"));
        list.AddAttribute(Line(1, 1, 2, 2));
    }
    ASSERT_TRUE(Exists("DEL.atr"));
    {
        TickerAttributes list(S("DEL"));
        Attribute* a = list.GetFirstAttribute();
        // DelAttribute frees an attribute that belongs to the list and returns 1, so the pointer
        // is dead afterwards.
        EXPECT_EQ(list.DelAttribute(a), 1);
        // An attribute that isn't in the list is refused with 0 and stays the caller's, which is
        // why it is deleted by hand below.
        auto* stranger = new Text;
        EXPECT_EQ(list.DelAttribute(stranger), 0);
        delete stranger;
    }
    EXPECT_FALSE(Exists("DEL.atr"));
}

TEST_F(AnnotationFileTest, AFailedWriteKeepsTheOldFile) {
    {
        TickerAttributes list(S("RO"));
        list.AddAttribute(Line(1, 1, 2, 2));
    }
    const std::vector<unsigned char> before = Bytes("RO.atr");
    // The directory loses its write permission, not the file. That is enough to make UpdateFile
    // fail, because a write installs a new file in the directory instead of changing the old one
    // in place.
    chmod(NoteFile("").c_str(), 0555);
    {
        TickerAttributes list(S("RO"));
        list.AddAttribute(Line(3, 1, 4, 2));
        // Root passes permission checks, so the write would succeed there and the expectations are
        // left out.
        if (geteuid() != 0) {
            EXPECT_EQ(list.UpdateFile(), 0);
        }
    }
    // Permission returns after the list has gone, so the write at its destruction met the closed
    // directory as well.
    chmod(NoteFile("").c_str(), 0755);
    if (geteuid() != 0) {
        EXPECT_EQ(Bytes("RO.atr"), before);
    }
}

// The write when the list goes, after an UpdateFile of the same list: the
// file is written again unless it still is the one installed, holding the
// same bytes.
TEST_F(AnnotationFileTest, TheLastWriteRestoresWhatChangedSinceAnUpdate) {
    struct Row {
        const char* symbol;
        // Runs between a successful UpdateFile and the destruction of the list, the moment at
        // which the file or the line may differ from what was installed.
        std::function<void(const std::string& file, TrendLine* line)> change;
        float price;  // of anchor 1, read back
        bool kept;    // the file the update installed stays in place
    } rows[] = {
        {"SAME", [](const std::string&, TrendLine*) {}, 2, true},
        {"GONE", [](const std::string& file, TrendLine*) { unlink(file.c_str()); }, 2, false},
        {"OVER",
         [](const std::string& file, TrendLine*) {
             // 26 bytes is exactly the size of a file with one line, so a comparison of sizes
             // alone would miss this change.
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(26, '\x01');
         },
         2, false},
        {"GREW", [](const std::string& file, TrendLine*) { std::ofstream(file, std::ios::app) << 'x'; }, 2, false},
        {"EDIT", [](const std::string&, TrendLine* line) { line->Price(1) = 9; }, 9, false},
    };
    for (const Row& r : rows) {
        const std::string name = std::string(r.symbol) + ".atr";
        const std::string file = NoteFile(name.c_str());
        struct stat installed {};
        std::vector<unsigned char> bytes;
        {
            TickerAttributes list(S(r.symbol));
            TrendLine* line = Line(1, 1, 2, 2);
            list.AddAttribute(line);
            ASSERT_EQ(list.UpdateFile(), 1);
            ASSERT_EQ(stat(file.c_str(), &installed), 0);
            bytes = Bytes(name.c_str());
            r.change(file, line);
        }
        // In the rows that leave the line alone, the file must end up with the bytes the update
        // wrote. The edited line has price 9 and is checked by reading it back below.
        if (r.price == 2) {
            EXPECT_EQ(Bytes(name.c_str()), bytes) << r.symbol;
        }
        struct stat after {};
        ASSERT_EQ(stat(file.c_str(), &after), 0) << r.symbol;
        // An unchanged inode shows that the file was not replaced. The other rows make no demand
        // on it, since a file system may hand a freed number out again.
        if (r.kept) {
            EXPECT_EQ(after.st_ino, installed.st_ino) << r.symbol;
        }
        TickerAttributes back(S(r.symbol));
        ASSERT_EQ(back.GetNumAttributes(), 1) << r.symbol;
        EXPECT_EQ(back.GetFirstAttribute()->Price(1), r.price) << r.symbol;
    }
}

// 26 bytes means the magic and the ordinary line alone. A real-time record in the file would also
// be refused on reading, as type 0x80 is in the damaged-file test, and would leave a .bad file
// behind.
TEST_F(AnnotationFileTest, RealTimeAnnotationsAreNotWritten) {
    {
        TickerAttributes list(S("RT"));
        list.AddAttribute(Line(1, 1, 2, 2));
        list.AddAttribute(new RTTrendLine);
        list.AddAttribute(new RTText);
    }
    EXPECT_EQ(Bytes("RT.atr").size(), 26u);
    TickerAttributes back(S("RT"));
    EXPECT_EQ(back.GetNumAttributes(), 1);
    EXPECT_FALSE(Exists("RT.atr.bad"));
    {
        // A list with nothing but real-time annotations counts as having nothing to write, so no
        // file appears.
        TickerAttributes only(S("RTO"));
        only.AddAttribute(new RTBitmap);
    }
    EXPECT_FALSE(Exists("RTO.atr"));
}

// The symbol becomes part of a file name, so separators and parent references must not reach the
// file system. Such a list still accepts annotations in memory, but UpdateFile returns 0.
TEST_F(AnnotationFileTest, AnUnsafeSymbolNamesNoFile) {
    for (const char* symbol : {"", "..", "a/b", "c:d"}) {
        TickerAttributes list(S(symbol));
        EXPECT_EQ(list.GetNumAttributes(), 0);
        list.AddAttribute(Line(1, 1, 2, 2));
        EXPECT_EQ(list.UpdateFile(), 0) << symbol;
    }
    EXPECT_FALSE(Exists(".atr"));
}

// The assignment must copy the attributes themselves. With shared pointers the read after the
// delete would touch freed memory, and the line would be freed twice.
TEST_F(AnnotationFileTest, ACopyHasItsOwnAttributes) {
    auto* first = new TickerAttributes(S("CPY"));
    first->AddAttribute(Line(1, 1, 2, 2));
    TickerAttributes second(S("OTHER"));
    second = *first;
    delete first;  // frees and writes its own line
    ASSERT_EQ(second.GetNumAttributes(), 1);
    EXPECT_EQ(second.GetFirstAttribute()->Date(1), 2);
    EXPECT_TRUE(Exists("CPY.atr"));
}

// The limit holds both for setting a text, where 70 characters are cut to 63, and for adding one
// to a full text, which changes nothing. With the terminator that fills the 64 bytes stored in the
// file.
TEST(TextAttribute, EditingKeepsAtMost63Characters) {
    Text text;
    text.SetText(std::string(70, 'x').c_str());
    EXPECT_EQ(std::strlen(text.GetText()), 63u);
    char y[] = "y";
    text.AddChar(y);
    EXPECT_EQ(std::strlen(text.GetText()), 63u);
    text.SetText("ab");
    text.AddChar(y);
    EXPECT_STREQ(text.GetText(), "aby");
    // Backspace leaves the text as it is, while Delete empties all of it.
    text.Backspace();
    EXPECT_STREQ(text.GetText(), "aby");
    text.Delete();
    EXPECT_STREQ(text.GetText(), "");
}

// The rows sit on both sides of each limit. A vertical line at x 50 is hit at 55 but not at 56, a
// horizontal one at y 50 is hit at 60 but not at 61, and a point beyond the ends misses.
TEST(HitTest, TrendLinesByTheirShape) {
    struct Row {
        POINT p0, p1, at;
        int hit;
    } rows[] = {
        {{50, 10}, {50, 100}, {55, 500}, 1},  // vertical: any height
        {{50, 10}, {50, 100}, {56, 50}, 0},
        {{10, 50}, {100, 50}, {60, 60}, 1},  // horizontal: 10 across, between the ends
        {{10, 50}, {100, 50}, {60, 61}, 0},
        {{10, 50}, {100, 50}, {101, 50}, 0},
        {{0, 0}, {100, 100}, {50, 53}, 1},  // sloped: within the offsets
        {{0, 0}, {100, 100}, {50, 60}, 1},  // 10 up: on the vertical pair's edge
        {{0, 0}, {100, 100}, {50, 62}, 0},
        {{0, 0}, {10, 100}, {5, 58}, 1},      // steep: the horizontal pair
        {{0, 0}, {100, 100}, {150, 150}, 0},  // outside the extents
    };
    for (const Row& r : rows) {
        TrendLine line;
        line.Point(0) = r.p0;
        line.Point(1) = r.p1;
        POINT at = r.at;
        EXPECT_EQ(line.HitTest(0, at), r.hit) << at.x << "," << at.y;
    }
    Text text;
    RECT box{10, 10, 20, 20};
    text.Scale(&box);
    // The box is half open: its left and top edges count as inside, its right and bottom edges do
    // not. So 10 and 19 hit, and 20 misses.
    for (auto [p, hit] : {std::pair{POINT{10, 10}, 1}, {POINT{19, 19}, 1}, {POINT{20, 15}, 0}, {POINT{15, 20}, 0}}) {
        EXPECT_EQ(text.HitTest(0, p), hit) << p.x << "," << p.y;
    }
}

TEST(TrendLines, ValidityAndOrder) {
    TrendLine line;
    line.Date(0) = line.Date(1) = 5;
    line.Price(0) = line.Price(1) = 2;
    EXPECT_EQ(IsValidTrendLine(&line), 0);
    // Two anchors on one day give no slope, so the fit moves the second a day on, from 5 to 6.
    FitTrendLine(&line, 0, 100, 1000, 0, 0);
    EXPECT_EQ(line.Date(1), 6);
    // Day 9 now comes before day 6, which is invalid until the anchors are swapped. The screen
    // points must move with their dates, and the return value tells whether a swap took place.
    line.Date(0) = 9, line.Point(0) = {9, 9};
    EXPECT_EQ(IsValidTrendLine(&line), 0);
    EXPECT_EQ(NormalizeTrendLine(&line), 1);
    EXPECT_EQ(line.Date(0), 6);
    EXPECT_EQ(line.Point(1).x, 9);
    EXPECT_EQ(NormalizeTrendLine(&line), 0);

    // On a single day the times decide the order, so equal dates are valid here once 300 comes
    // before 600.
    RTTrendLine rt;
    rt.Date(0) = rt.Date(1) = 5;
    rt.Time(0) = 600, rt.Time(1) = 300;
    EXPECT_EQ(IsValidTrendLine(&rt), 0);
    EXPECT_EQ(NormalizeRTTrendLine(&rt), 1);
    EXPECT_EQ(rt.Time(0), 300);
    EXPECT_EQ(IsValidTrendLine(&rt), 1);
}

// Extending stops at the first whole day on or past the bound, with the price held at the bound.
// The second line needs 99995 / 17500 = 5.71 days, so it ends on day 6 at 100000, not at the
// 105005 its slope would give.
TEST(TrendLines, ARisingLineEndsOnTheCeilDayOfTheBound) {
    TrendLine line;
    line.Date(0) = 0, line.Price(0) = 0;
    line.Date(1) = 3, line.Price(1) = 30000;  // 10000 a day: 100000 on day 10
    FitTrendLine(&line, 0, 20, 100000.0f, 0.0f, 1);
    EXPECT_EQ(line.Date(1), 10);
    EXPECT_EQ(line.Price(1), 100000.0f);
    line.Date(0) = 0, line.Price(0) = 5;
    line.Date(1) = 2, line.Price(1) = 35005;  // 17500 a day: past the bound on day 5.71
    FitTrendLine(&line, 0, 20, 100000.0f, 0.0f, 1);
    EXPECT_EQ(line.Date(1), 6);
    EXPECT_EQ(line.Price(1), 100000.0f);
}

// One path runs from the first number to the second, the other from the third to the fourth, and
// both ends count. From 10 to 12 against a flat 11 they meet at t = 1 / 2; from 10 to 10.5 they
// would meet at t = 2, which is outside.
TEST(TrendLines, PathsCrossBetweenZeroAndOne) {
    struct Row {
        double pb, pc, lb, lc;
        bool cross;
    } rows[] = {
        {10, 12, 11, 11, true},  {10, 10.5, 11, 11, false}, {11, 12, 11, 11, true},  // t = 0
        {10, 11, 11, 12, false}, {10, 10, 11, 11, false},                            // parallel, flat
        {12, 10, 11, 11, true},  {10, 11, 11, 11, true},                             // t = 1
    };
    for (const Row& r : rows) EXPECT_EQ(ll::PathsCross(r.pb, r.pc, r.lb, r.lc), r.cross) << r.pb << " " << r.pc;
}

// Adds price data and stored lines to the annotation fixture. TrendCrossover is given a ticker and
// no list, so the lines have to reach it through the symbol's file.
class CrossoverTest : public AnnotationFileTest {
protected:
    const short first = Bday(4, 1, 2010);
    // Takes over the lines and writes them when the list goes out of scope. Lines already in the
    // symbol's file are loaded first and stay ahead of the new ones, which matters where list
    // order decides.
    void Lines(const char* symbol, std::vector<TrendLine*> lines) {
        TickerAttributes list(S(symbol));
        for (TrendLine* l : lines) list.AddAttribute(l);
    }
};

TEST_F(CrossoverTest, ACrossedPriceLineAfterSkippedLinesIsFound) {
    std::vector<float> closes;
    for (int i = 0; i < 40; ++i) closes.push_back(i < 20 ? 10.0f : 14.0f);
    db.Closes("STK", first, closes);
    TrendLine* indicatorPane = Line(first, 12, static_cast<short>(first + 30), 12);
    // At the same level as the price line, but in an indicator's pane, so the closes must not be
    // tested against it.
    indicatorPane->SetIndClass(14);
    // Starts on day 39, after the window ends on day 30, so it is passed over too.
    TrendLine* late = Line(static_cast<short>(first + 39), 12, static_cast<short>(first + 45), 12);
    TrendLine* price = Line(first, 12, static_cast<short>(first + 30), 12);
    Lines("STK", {indicatorPane, late, price});
    TickerPtr t = Open("STK", true);
    ASSERT_TRUE(t->isWeekly());
    short day = 0;
    float linePrice = -1;
    EXPECT_EQ(TrendCrossover(t.get(), first, static_cast<short>(first + 30), &day, &linePrice), 1);
    // The close jumps from 10 to 14 at index 20. The answer is that day and not the Friday of its
    // week, though the ticker is weekly; the weekly setting must be back in place afterwards.
    EXPECT_EQ(day, first + 20);
    EXPECT_FLOAT_EQ(linePrice, 12);
    EXPECT_TRUE(t->isWeekly());
}

// The first line in list order that the closes cross decides, even when a
// later line is crossed sooner; with none crossed the line price is the last
// line's.
TEST_F(CrossoverTest, TheFirstCrossedLineInListOrderDecides) {
    std::vector<float> closes;
    for (int i = 0; i < 40; ++i) closes.push_back(10.0f + 4.0f * static_cast<float>(i / 10));  // 10, 14, 18, 22
    db.Closes("STK", first, closes);
    TickerPtr t = Open("STK");
    // The close of a bar index, a holiday's included, shows on the next trading day.
    auto tradingDay = [&](int index) {
        short day = static_cast<short>(first + index);
        while (t->GetPriceArray()[day].weekday == 7) ++day;
        return day;
    };
    struct Row {
        // Closes rise to 14 at index 10, to 18 at 20 and to 22 at 30. In the first row, 16 is
        // crossed at 20 and wins over 12, which is crossed at 10 but stands later in the list.
        std::vector<float> levels;  // flat lines, in list order
        int crossed;
        short day;
        float price;
    } rows[] = {
        {{30, 16, 12, 40, 20}, 1, tradingDay(20), 16},
        {{30, 40, 50, 60, 20, 12}, 1, tradingDay(30), 20},
        {{30, 40, 50, 60, 70, 35}, 0, kNoDate, 35},
        {{200000}, 0, kNoDate, 200000},  // a flat line past the band keeps its price
    };
    for (const Row& r : rows) {
        {
            // Removes the lines of the row before; otherwise Lines would add the new ones behind
            // them and the old ones would decide.
            TickerAttributes old(S("STK"));
            while (Attribute* a = old.GetFirstAttribute()) old.DelAttribute(a);
        }
        std::vector<TrendLine*> lines;
        // The second anchor is on day 5, yet crossings are expected around days 20 and 30: a line
        // is followed past its anchors even with auto-extend off.
        for (float level : r.levels) lines.push_back(Line(first, level, static_cast<short>(first + 5), level));
        Lines("STK", lines);
        short day = 0;
        float linePrice = -1;
        EXPECT_EQ(TrendCrossover(t.get(), first, static_cast<short>(first + 39), &day, &linePrice), r.crossed);
        EXPECT_EQ(day, r.day) << r.levels.size();
        EXPECT_FLOAT_EQ(linePrice, r.price) << r.levels.size();
    }
}

// The two empty bars at 10 and 11 push the start of the first window to day 12, where it also
// ends, so there is no pair of closes to compare.
TEST_F(CrossoverTest, WindowsWithoutACrossing) {
    std::vector<Bar> bars(30, Flat(10));
    bars[10] = bars[11] = kNoBar;
    db.Bars("HOL", ctStock, first, bars);
    Lines("HOL", {Line(first, 12, static_cast<short>(first + 30), 12)});
    TickerPtr t = Open("HOL");
    short day = 0;
    // -1 marks the price as untouched, which tells "no line examined" apart from "examined but not
    // crossed".
    float linePrice = -1;
    // From and to meet after the holidays.
    EXPECT_EQ(TrendCrossover(t.get(), static_cast<short>(first + 10), static_cast<short>(first + 12), &day, &linePrice),
              0);
    EXPECT_EQ(day, static_cast<short>(0x8000));
    EXPECT_EQ(linePrice, -1);  // no line examined
    // Flat closes under a flat line never cross; the line price is the last looked at.
    EXPECT_EQ(TrendCrossover(t.get(), first, static_cast<short>(first + 25), &day, &linePrice), 0);
    EXPECT_FLOAT_EQ(linePrice, 12);
    // A ticker without annotations.
    db.Closes("NONE", first, std::vector<float>(30, 10));
    TickerPtr none = Open("NONE");
    // The previous call left 12 here, so the mark is set again before the ticker without
    // annotations is tried.
    linePrice = -1;
    EXPECT_EQ(TrendCrossover(none.get(), first, static_cast<short>(first + 25), &day, &linePrice), 0);
    EXPECT_EQ(linePrice, -1);
}

}  // namespace
}  // namespace lltest
