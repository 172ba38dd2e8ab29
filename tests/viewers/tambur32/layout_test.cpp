// Pagination arithmetic: lines per page from the page and line heights, and
// the page count, including the degenerate pages that must still paginate.
#include "viewers/tambur32/layout.h"

#include <gtest/gtest.h>

namespace {

TEST(TamburPaginationTest, LinesPerPageLeavesRoomForHeaderAndFooter) {
    struct Case {
        int drawHeight, lineHeight, lines;
    } cases[] = {
        {550, 10, 50},                   // 55 rows, five for the header and footer
        {555, 10, 50},  {-550, 10, 50},  // an inverted rectangle measures the same
        {40, 10, 1},                     // a tiny page or a huge font: still one line a page
        {0, 10, 1},     {550, 0, 545},   // failed metrics count as a line height of 1
        {550, -5, 545},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawHeight << "/" << c.lineHeight);
        EXPECT_EQ(LinesPerPageFor(c.drawHeight, c.lineHeight), c.lines);
    }
}

TEST(TamburPaginationTest, PageCountCountsOneRowMoreThanTheLines) {
    struct Case {
        int lineCount, linesPerPage, pages;
    } cases[] = {
        {0, 50, 0}, {1, 50, 1}, {49, 50, 1}, {50, 50, 2}, {99, 50, 2}, {100, 50, 3}, {3, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineCount << " at " << c.linesPerPage);
        EXPECT_EQ(PageCountFor(c.lineCount, c.linesPerPage), c.pages);
    }
}

}  // namespace
