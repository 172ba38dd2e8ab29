// Draws the lines of the master-list pane: each item's record, read raw when
// it is painted, laid out in the chosen columns. Widths are counted in units
// of the width of "X" in the pane's font; a line is as high as that font.
#pragma once

#include <QAbstractItemDelegate>

#include <functional>

struct SymDesc;

// The horizontal extent of a line with these column bits, x the width of "X".
int MasterLineExtent(int columns, int x);

class MasterDelegate : public QAbstractItemDelegate {
public:
    // Reads record `number` into *record; false when it cannot be read.
    using RecordReader = std::function<bool(long number, SymDesc* record)>;

    MasterDelegate(RecordReader reader, QObject* parent);

    void SetColumns(int bits) { columns_ = bits; }

    // Grey text marks an inactive record unless the line is selected in the
    // focused pane; a selected line of an unfocused pane gets a highlight frame.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    RecordReader reader_;
    int columns_ = 0;
};
