// Measuring the font on the screen and the printer, the printer's page, and
// the pagination that follows from both.
#include "viewers/tambur32/layout.h"

#include "viewers/tambur32/indexedfile.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns the font and the printer's page into line heights, a drawing rectangle and a page count.
// Pagination pulls its inputs from TextMetrics and PrintMargins, which measure on first use. Each
// object caches on its own and none invalidates another, so a caller must invalidate every object
// that a change affects.
constexpr int kLineChars = 132;
// Must match the rows CTamburView::DrawLines spends around the text: title, date and a blank
// above, a blank and the page number below.
constexpr int kHeaderAndFooterLines = 5;

int screenDpiY() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchY()))) : 96;
}

// (average width, line height) of a font as measured.
QSize measure(const QFontMetrics& metrics) {
    // A negative leading is ignored, so it cannot pull lines closer than the font's height.
    return QSize(metrics.averageCharWidth(), metrics.height() + std::max(0, metrics.leading()));
}

}  // namespace

QFont MakeFont(const FontDescription& description, int dpiY) {
    QFont font(description.face);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // 10 points at 96 dpi give 13.33, so 13 pixels; at 600 dpi, 83.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(description.points * dpiY / 72.0))));
    return font;
}

int LinesPerPageFor(int drawHeight, int lineHeight) {
    int lines = std::abs(drawHeight / std::max(1, lineHeight)) - kHeaderAndFooterLines;
    return std::max(1, lines);
}

int PageCountFor(int lineCount, int linesPerPage) {
    // The extra row can start a page: at 57 lines a page, 56 lines fit on one and 57 need two.
    // LinesPerPageFor never returns 0, which keeps the divisions valid.
    int rows = lineCount > 0 ? lineCount + 1 : 0;
    return rows / linesPerPage + (rows % linesPerPage ? 1 : 0);
}

void TextMetrics::SetFont(const FontDescription& description) {
    font_ = description;
    Invalidate();
}

void TextMetrics::Compute() {
    if (computed_) return;
    computed_ = true;
    QFont screenFont = MakeFont(font_, screenDpiY());
    QFontMetrics onScreen(screenFont);
    screen_ = measure(onScreen);
    extent_ = QSize(kLineChars * onScreen.horizontalAdvance('X'), screen_.height());
    // Passing the printer makes the metrics count in its pixels, not the screen's.
    QFontMetrics onPrinter(MakeFont(font_, printer_.logicalDpiY()), &printer_);
    printed_ = measure(onPrinter);
}

QSize TextMetrics::CharSize(bool printing) {
    Compute();
    return printing ? printed_ : screen_;
}

QSize TextMetrics::LineExtent() {
    Compute();
    return extent_;
}

void PrintMargins::Compute() {
    if (computed_) return;
    computed_ = true;
    int resolution = printer_.resolution();
    QRect paper = printer_.pageLayout().fullRectPixels(resolution);
    QRect printable = printer_.pageLayout().paintRectPixels(resolution);
    int offsetX = printable.left(), offsetY = printable.top();
    int leftMargin = offsetX, topMargin = offsetY;
    // What the printable area and the left offset leave: paper 5000 wide, printable 4800 starting
    // at 100, gives 100.
    int rightMargin = paper.width() - printable.width() - offsetX;
    int bottomMargin = paper.height() - printable.height() - offsetY;
    rect_ = {leftMargin, topMargin, printable.width() - leftMargin - rightMargin,
             printable.height() - topMargin - bottomMargin};
}

PageRect PrintMargins::DrawRect() {
    Compute();
    return rect_;
}

void Pagination::Compute() {
    if (computed_) return;
    computed_ = true;
    int lineHeight = metrics_.CharSize(true).height();
    PageRect rect = margins_.DrawRect();
    linesPerPage_ = LinesPerPageFor(rect.bottom - rect.top, lineHeight);
    // The count is frozen here; lines added to the file later change it only after Invalidate.
    pageCount_ = PageCountFor(file_.lineCount(), linesPerPage_);
}

int Pagination::LinesPerPage() {
    Compute();
    return linesPerPage_;
}

int Pagination::PageCount() {
    Compute();
    return pageCount_;
}
