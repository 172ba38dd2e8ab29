// Chart colours: the built-in palette and system colours, what the two
// profile sections change, and the in-memory choice of a current entry.
#include "market/colors.h"
#include "market/attach.h"
#include "market/paths.h"
#include "tests/support/testhome.h"

#include <string>

namespace {

using lltest::readFile;
using lltest::writeFile;

class MarketColors : public lltest::SuiteHomeTest {};

TEST_F(MarketColors, BuiltInColorsAreTheSuitesTables) {
    AttachMarketLibrary();
    const COLORREF palette[16] = {
        RGB(0, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(128, 0, 0), RGB(128, 0, 128),
        RGB(128, 128, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(0, 0, 255),     RGB(0, 255, 0), RGB(0, 255, 255),
        RGB(255, 0, 0),   RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
    };
    for (int entry = 0; entry < 16; ++entry) EXPECT_EQ(GetTOVColor(entry), palette[entry]) << entry;

    // The entries count from 0 here, while the profile counts from 1: entry 15 of "Opens" is
    // written there as 16.
    struct {
        const char* name;
        int entry;
    } system[14] = {
        {"Background", 0},
        {"Scales/Text", 8},
        {"HiLo Bars", 12},
        {"Closes", 15},
        {"Opens", 15},
        {"Grids", 1},
        {"Bands", 7},
        {"Positive Barometer", 2},
        {"Negative Barometer", 12},
        {"Neutral Barometer", 14},
        {"Indicator Color 1", 2},
        {"Indicator Color 2", 8},
        {"Indicator Color 3", 14},
        {"Trendlines", 2},
    };
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(system[i].name);
        EXPECT_STREQ(GetTOVSysColorName(i), system[i].name);
        EXPECT_EQ(GetTOVSysColorIndex(i), system[i].entry);
        EXPECT_EQ(GetDefTOVSysColorIndex(i), system[i].entry);
        EXPECT_EQ(GetTOVSysColor(i), palette[system[i].entry]);
    }
    EXPECT_STREQ(GetTOVSysColorName(14), "");
    // An entry out of range gives 0, the same value as black, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(GetTOVColor(-1), 0u);
    EXPECT_EQ(GetTOVColor(16), 0u);
    EXPECT_EQ(GetTOVSysColor(-1), 0u);
}

TEST_F(MarketColors, ProfileValuesOverrideOnlyWhenInRange) {
    // The file has to be in place before AttachMarketLibrary, which takes the colours from it.
    // Valid system colour numbers run from 1 to 16; 0, 17 and text that is no number leave the
    // built-in entry.
    writeFile(homeFile("tov32.ini"),
              "[DEFAULT COLORS]\r\nBackground=0\r\nScales/Text=17\r\nHiLo Bars=5\r\nCloses=abc\r\n"
              "[DEFAULT PALETTE]\r\n1=10,20,30\r\n2=7\r\n3=,,\r\n4=1,2,3,4\r\n5= 9 , 8 ,7\r\n");
    AttachMarketLibrary();
    EXPECT_EQ(GetTOVSysColorIndex(0), 0) << "0 is ignored";
    EXPECT_EQ(GetTOVSysColorIndex(1), 8) << "17 is ignored";
    EXPECT_EQ(GetTOVSysColorIndex(2), 4);
    EXPECT_EQ(GetDefTOVSysColorIndex(2), 4);
    EXPECT_EQ(GetTOVSysColorIndex(3), 15);

    // A number the text lacks keeps the one parsed for the entry before.
    EXPECT_EQ(GetTOVColor(0), RGB(10, 20, 30));
    // Key 2 holds only a red value, so green 20 and blue 30 come from key 1. Key 3 has no number
    // at all and repeats all three, and the fourth number of key 4 is dropped.
    EXPECT_EQ(GetTOVColor(1), RGB(7, 20, 30));
    EXPECT_EQ(GetTOVColor(2), RGB(7, 20, 30));
    EXPECT_EQ(GetTOVColor(3), RGB(1, 2, 3));
    EXPECT_EQ(GetTOVColor(4), RGB(9, 8, 7));
    EXPECT_EQ(GetTOVColor(5), RGB(128, 0, 128)) << "absent: the built-in value, now written";
    // A system colour is looked up through the palette: HiLo Bars=5 means entry 4, whose colour
    // the profile also changed.
    EXPECT_EQ(GetTOVSysColor(2), RGB(9, 8, 7));

    std::string ini = readFile(homeFile("tov32.ini"));
    // Keys that were absent are added after those present, and values that were ignored keep their
    // text.
    EXPECT_NE(ini.find("Background=0\r\nScales/Text=17\r\nHiLo Bars=5\r\nCloses=abc\r\nOpens=16\r\n"),
              std::string::npos);
    EXPECT_NE(ini.find("5= 9 , 8 ,7\r\n6=128,0,128\r\n"), std::string::npos);
}

TEST_F(MarketColors, SettingACurrentEntryChangesMemoryOnly) {
    AttachMarketLibrary();
    // Read only after attaching, because attaching itself writes the absent keys and would show up
    // as a difference.
    const std::string before = readFile(homeFile("tov32.ini"));
    SetTOVSysColor(0, 9);
    EXPECT_EQ(GetTOVSysColorIndex(0), 9);
    EXPECT_EQ(GetDefTOVSysColorIndex(0), 0);
    EXPECT_EQ(GetTOVSysColor(0), GetTOVColor(9));
    // Both requests are one past the end: 16 of the palette, 14 of the system colours.
    SetTOVSysColor(0, 16);
    SetTOVSysColor(14, 1);
    EXPECT_EQ(GetTOVSysColorIndex(0), 9) << "out-of-range requests are ignored";
    EXPECT_EQ(readFile(homeFile("tov32.ini")), before);
}

}  // namespace
