// The viewer's view: the document's lines in a fixed-pitch font under a
// scroll bar of its own (positions 0 to 10000 stand for the top line's share
// of the document), and the printed pages: two header lines (title, today's
// date), the lines of the page, a "Page n" footer. The top line stays within
// 0 to the line count, and printing leaves it unchanged.
#pragma once

#include "viewers/tambur32/cmdline.h"
#include "viewers/tambur32/doc.h"
#include "viewers/tambur32/layout.h"

#include <QAbstractScrollArea>

class QPainter;
class QPrinter;

class CTamburView : public QAbstractScrollArea {
public:
    static constexpr int kScrollRange = 10000;

    CTamburView(CTamburDoc& document, const TamburCommandLine& program, QPrinter& printer, QWidget* parent = nullptr);

    void OnInitialUpdate();
    // Sets the scroll bar from the top line and repaints.
    void OnUpdate();
    // Shows the end of the document, followed by a few empty rows.
    void ScrollToEnd();

    // Print and Print Preview are enabled while the document has lines.
    bool PrintEnabled() const { return document_.lineCount() > 0; }
    // Prints every page: to the $TOV_PRINT_TO folder, straight to the
    // printer when printing at start, else after the print dialog.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Scroll steps; a thumb position (0 to 10000) counts for ThumbPosition.
    enum ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, Other };
    void OnVScroll(ScrollCode code, int thumbPosition = 0);

    // Rows the window shows, the last one possibly cut by its bottom edge.
    int LinesInWindow();
    int topLine() const { return topLine_; }
    int scrollPosition() const { return scrollPosition_; }
    int LinesPerPage() { return pagination_.LinesPerPage(); }
    int PageCount() { return pagination_.PageCount(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Invalidates the layout and returns the number of pages to print.
    int OnPreparePrinting();
    void PrintPages(QPrinter& printer, int first, int last);
    void OnPrint(QPainter& painter, int page);
    void DrawLines(QPainter& painter, int count, bool printing);
    int LinesForPage(int page);
    void InvalidateLayout();
    // The scroll position of the top line, set on the bar.
    void SetScrollPosition();

    CTamburDoc& document_;
    const TamburCommandLine& program_;
    QPrinter& printer_;
    TextMetrics metrics_;
    PrintMargins margins_;
    Pagination pagination_;
    FontDescription font_;
    int topLine_ = 0;
    int scrollPosition_ = 0;
    int currentPage_ = 0;
};
