// The page layout of the viewer: three small measuring objects that measure
// the font and the printer once and keep the results until invalidated (by a
// font change, a new print job or a settings change). Every query measures
// first when needed, so a stale value is never returned.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class IndexedTextFile;
class QPrinter;

// The viewer's font: Courier New (any fixed-pitch face where it is missing),
// kept in points between uses.
struct FontDescription {
    int points = 10;
    QString face = "Courier New";
};

// The font at a device's vertical resolution: the character height in
// pixels is points x dpi / 72, to the nearest whole number (at least 1).
QFont MakeFont(const FontDescription& description, int dpiY);

// Lines of text on a page of that drawing height: three header and two
// footer lines take their share; at least one line is left, and a line
// height of 0 (failed metrics) counts as 1.
int LinesPerPageFor(int drawHeight, int lineHeight);
// Pages for a document of lineCount lines: the lines and one more row for a
// non-empty document, at linesPerPage a page; 0 for an empty one.
int PageCountFor(int lineCount, int linesPerPage);

// A rectangle as edges, right and bottom exclusive.
struct PageRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class LayoutPart {
public:
    virtual ~LayoutPart() = default;
    virtual void Invalidate() { computed_ = false; }
    virtual void Compute() { computed_ = true; }

protected:
    bool computed_ = false;
};

class TextMetrics : public LayoutPart {
public:
    explicit TextMetrics(QPrinter& printer) : printer_(printer) {}
    void SetFont(const FontDescription& description);
    void Compute() override;
    // (average character width, line height) on the printer or the screen.
    QSize CharSize(bool printing);
    // (width of 132 characters, screen line height).
    QSize LineExtent();

private:
    QPrinter& printer_;
    FontDescription font_;
    QSize screen_, printed_, extent_;
};

class PrintMargins : public LayoutPart {
public:
    explicit PrintMargins(QPrinter& printer) : printer_(printer) {}
    void Compute() override;
    // The drawing rectangle on the page, in printer pixels.
    PageRect DrawRect();

private:
    QPrinter& printer_;
    PageRect rect_;
};

class Pagination : public LayoutPart {
public:
    Pagination(const IndexedTextFile& file, PrintMargins& margins, TextMetrics& metrics)
        : file_(file), margins_(margins), metrics_(metrics) {}
    void Compute() override;
    int LinesPerPage();
    int PageCount();

private:
    const IndexedTextFile& file_;
    PrintMargins& margins_;
    TextMetrics& metrics_;
    int linesPerPage_ = 1, pageCount_ = 0;
};
