// Drawing, scrolling and printing the viewer's lines. Screen rows and printed
// lines come from the same DrawLines, which starts each line at its index
// entry, so a line longer than 132 characters shows its first 132 only.
#include "viewers/tambur32/view.h"

#include "market/calendar.h"
#include "market/datetext.h"

#include "viewers/tambur32/printtarget.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Shows the document in a scroll area and prints it, sharing topLine_, the number of lines above
// the first row drawn. Scroll bar and wheel input goes through OnVScroll, which moves topLine_ and
// sets the bar from it. Printing goes from OnFilePrint or the preview through OnPreparePrinting,
// which measures afresh, to PrintPages and OnPrint, which borrows topLine_ for a page and then
// restores it. Screen and paper both end in DrawLines.
constexpr int kTabColumns = 8;
constexpr int kEndRows = 5;  // empty rows shown after the last line
constexpr int kWheelLines = 3;

// Draws text with its top at y, expanding tabs to every `tab` pixels.
void drawTabbed(QPainter& painter, const QFontMetrics& metrics, const QString& text, int y, int tab) {
    int x = 0;
    const QStringList parts = text.split('\t');
    for (int i = 0; i < parts.size(); ++i) {
        // Moves to the next stop strictly to the right: with stops every 64 pixels, x = 16 goes to
        // 64 and x = 64 goes to 128.
        if (i > 0) x = (x / tab + 1) * tab;
        painter.drawText(x, y + metrics.ascent(), parts[i]);
        x += metrics.horizontalAdvance(parts[i]);
    }
}

}  // namespace

CTamburView::CTamburView(CTamburDoc& document, const TamburCommandLine& program, QPrinter& printer, QWidget* parent)
    : QAbstractScrollArea(parent),
      document_(document),
      program_(program),
      printer_(printer),
      metrics_(printer),
      margins_(printer),
      pagination_(document.file(), margins_, metrics_) {
    setObjectName("view");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* bar = verticalScrollBar();
    // Qt emits this before it takes the slider position as the bar's value, so the position set in
    // SetScrollPosition replaces Qt's own step.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return OnVScroll(LineUp);
        case QAbstractSlider::SliderSingleStepAdd:
            return OnVScroll(LineDown);
        case QAbstractSlider::SliderPageStepSub:
            return OnVScroll(PageUp);
        case QAbstractSlider::SliderPageStepAdd:
            return OnVScroll(PageDown);
        case QAbstractSlider::SliderMove:
            return;  // the thumb follows the drag until released
        // Jumps to the minimum or maximum land here too; Other keeps topLine_ and only puts the
        // slider back to match it.
        default:
            return OnVScroll(Other);
        }
    });
    connect(bar, &QScrollBar::sliderReleased, this,
            [this] { OnVScroll(ThumbPosition, verticalScrollBar()->sliderPosition()); });
}

void CTamburView::OnInitialUpdate() {
    topLine_ = 0;
    scrollPosition_ = 0;
    metrics_.SetFont(font_);
    OnUpdate();
    // The log opens at its newest lines, a named report at its first.
    if (!program_.fileNamed) ScrollToEnd();
}

void CTamburView::SetScrollPosition() {
    int lines = document_.lineCount();
    QScrollBar* bar = verticalScrollBar();
    if (lines == 0) {
        scrollPosition_ = 0;
        bar->setRange(0, 0);
    } else {
        // The division is done in double; between integers it would give 0 for any topLine_ below
        // the line count.
        scrollPosition_ = static_cast<int>(static_cast<double>(topLine_) / lines * kScrollRange);
        bar->setRange(0, kScrollRange);
    }
    bar->setSliderPosition(scrollPosition_);
    bar->setValue(scrollPosition_);
}

void CTamburView::OnUpdate() {
    SetScrollPosition();
    viewport()->update();
}

void CTamburView::ScrollToEnd() {
    int lines = document_.lineCount();
    if (lines > 0) topLine_ = std::max(0, lines - LinesInWindow() + kEndRows);
    SetScrollPosition();
}

// The added row covers a line cut by the bottom edge; OnVScroll takes it off again to page by
// whole rows.
int CTamburView::LinesInWindow() { return viewport()->height() / std::max(1, metrics_.CharSize(false).height()) + 1; }

void CTamburView::OnVScroll(ScrollCode code, int thumbPosition) {
    const int lines = document_.lineCount();
    const int page = LinesInWindow() - 1;
    const int before = topLine_;
    int line = topLine_;
    switch (code) {
    case LineUp:
        line -= 1;
        break;
    case LineDown:
        line += 1;
        break;
    case PageUp:
        line -= page;
        break;
    case PageDown:
        line += page;
        break;
    case ThumbPosition:
        // The thumb's fraction of the document, cut to a whole line: position 3333 with 200 lines
        // gives 66.
        line = static_cast<int>(thumbPosition * 0.0001 * lines);
        break;
    case Other:
        break;
    }
    // The upper limit is the line count itself, so even the last line can be scrolled out of
    // sight.
    topLine_ = std::clamp(line, 0, lines);
    SetScrollPosition();
    if (code == LineUp || code == LineDown) {
        // Moves the pixels already drawn, so only the uncovered strip needs painting: one line
        // down shifts them up by one line height. At either end topLine_ does not change and
        // nothing moves.
        if (topLine_ != before) viewport()->scroll(0, (before - topLine_) * metrics_.LineExtent().height());
    } else if (code != Other) {
        viewport()->update();
    }
}

// Qt calls this when SetScrollPosition changes the bar's value; the base class would repaint the
// whole viewport each time.
void CTamburView::scrollContentsBy(int, int) {}  // the view scrolls itself in OnVScroll

void CTamburView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one usual wheel notch, so a delta of -240 makes 2 notches and 6 single
    // steps down.
    int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(notches) * kWheelLines; ++i) OnVScroll(notches > 0 ? LineUp : LineDown);
    event->accept();
}

void CTamburView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    DrawLines(painter, LinesInWindow(), false);
}

void CTamburView::DrawLines(QPainter& painter, int count, bool printing) {
    const QSize charSize = metrics_.CharSize(printing);
    const int height = std::max(1, charSize.height());
    const QFont font = MakeFont(font_, painter.device()->logicalDpiY());
    const QFontMetrics fm(font, painter.device());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    PageRect rect;
    int centre = 0;
    auto drawCentred = [&](const QString& text, int y) {
        painter.drawText(rect.left + centre - fm.horizontalAdvance(text) / 2, y + fm.ascent(), text);
    };
    int y = 0;
    if (printing) {
        rect = margins_.DrawRect();
        centre = (rect.right - rect.left) / 2 + rect.left;
        // The title is drawn whole; the page's clip cuts what does not fit.
        drawCentred(QString::fromLocal8Bit(program_.title.c_str()), 0);
        drawCentred(QString::fromLatin1(bdate2str(GetDosDate())), height);
        // Title and date fill two rows and the third stays blank; kHeaderAndFooterLines in the
        // layout counts on this.
        y = 3 * height;
    }
    const int tab = std::max(1, kTabColumns * charSize.width());
    // Each row is sought by its own index entry: a line past 132 characters
    // does not run on into the next row, and text after the last line feed,
    // which has no entry, is never drawn.
    char line[IndexedTextFile::kLineMax + 1];
    for (int i = 0; i < count; ++i) {
        // An empty line and a failed seek both return 0 and draw nothing, yet y still advances, so
        // blank lines keep their row and the page number its place.
        if (document_.file().ReadLineAt(topLine_ + 1 + i, line) > 0)
            drawTabbed(painter, fm, QString::fromLatin1(line), y, tab);
        y += height;
    }
    if (printing) drawCentred(QString("Page %1").arg(currentPage_), y + height);
    painter.restore();
}

void CTamburView::InvalidateLayout() {
    // All three must go together: Pagination recomputes from the other two, and would reuse their
    // old measurements if they stayed valid.
    metrics_.Invalidate();
    pagination_.Invalidate();
    margins_.Invalidate();
}

int CTamburView::OnPreparePrinting() {
    InvalidateLayout();
    return pagination_.PageCount();
}

int CTamburView::LinesForPage(int page) {
    // At 55 lines a page, page 3 sets topLine_ to 110, so its first line is 111. The caller has to
    // restore topLine_.
    topLine_ = pagination_.LinesPerPage() * (page - 1);
    return pagination_.LinesPerPage();
}

void CTamburView::OnPrint(QPainter& painter, int page) {
    const PageRect rect = margins_.DrawRect();
    painter.save();
    painter.setClipRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    painter.translate(rect.left, rect.top);
    // The screen draws from topLine_ too, so without the restore below printing would scroll the
    // window.
    const int saved = topLine_;
    const int lines = LinesForPage(page);
    currentPage_ = page;
    DrawLines(painter, lines, true);
    topLine_ = saved;
    painter.restore();
}

void CTamburView::PrintPages(QPrinter& printer, int first, int last) {
    QPainter painter;
    if (!painter.begin(&printer)) return;
    for (int page = first; page <= last; ++page) {
        // begin has already opened the first page; a call before it would leave that one blank.
        if (page > first) printer.newPage();
        OnPrint(painter, page);
    }
    painter.end();
}

void CTamburView::OnFilePrint() {
    if (!PrintEnabled()) return;
    // Comes before the measuring, so the pages are counted for the PDF output when there is one.
    const bool toFolder = PrintToFolder(printer_);
    int pages = OnPreparePrinting();
    int first = 1, last = pages;
    if (!toFolder && !program_.print) {
        QPrintDialog dialog(&printer_, this);
        dialog.setMinMax(1, pages);
        if (dialog.exec() != QDialog::Accepted) return;
        pages = OnPreparePrinting();  // measure the printer as chosen
        last = pages;
        if (printer_.printRange() == QPrinter::PageRange) {
            // Limits the chosen range to pages that exist: 2 to 9 of a 4-page document prints 2 to
            // 4.
            first = std::max(1, printer_.fromPage());
            last = std::min(pages, printer_.toPage());
        }
    }
    PrintPages(printer_, first, last);
}

void CTamburView::OnFilePrintPreview() {
    if (!PrintEnabled()) return;
    QPrintPreviewDialog preview(&printer_, this);
    preview.setObjectName("printPreview");
    // Each request paginates again, because the paper or orientation may have been changed in the
    // preview.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintPages(*printer, 1, OnPreparePrinting()); });
    preview.exec();
}

void CTamburView::OnFilePrintSetup() {
    QPageSetupDialog setup(&printer_, this);
    setup.exec();
}
