// How a tree-pane item looks: the connecting lines of its ancestors, its own
// branch, the diamond glyph of its state and the symbol, drawn at fixed pixel
// offsets from the item's left edge (12 pixels a level). Items are one text
// line high and as wide as the pane's horizontal extent.
#pragma once

#include <QAbstractItemDelegate>

class QFont;

class HeirDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    // The height of every item: that of "X" in the pane's font.
    static int ItemHeight(const QFont& font);

    // The width the items report, the pane's horizontal extent.
    void setWidth(int width) { width_ = width; }

    // Draws an item of a HeirListModel.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int width_ = 0;
};
