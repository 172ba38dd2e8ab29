#include "dbmanager/heirdelegate.h"

#include "dbmanager/heirmodel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kLevelWidth = 12;  // one level of indentation
constexpr int kGlyphWidth = 10;  // the diamond and the gap after it

// The connecting lines left of the glyph; returns the glyph's left edge.
// Lines end one pixel short of their end point, as the pane always drew them.
int DrawLines(QPainter& painter, const QRect& rect, const HeirNode& node, int y) {
    const int depth = static_cast<int>(node.flags & HEIR_DEPTH);
    int x = rect.left();
    for (int level = 1; level < depth; ++level, x += kLevelWidth)
        if (node.lines & (1u << level)) painter.drawLine(x + 4, rect.top(), x + 4, rect.bottom());
    if (depth > 0) {
        painter.drawLine(x + 4, rect.top(), x + 4, (node.flags & HEIR_LAST) ? y - 1 : rect.bottom());
        painter.drawLine(x + 4, y, x + 10, y);
        x += kLevelWidth;
    }
    return x;
}

// The diamond: empty for a leaf, a plus when collapsed with children, a
// minus when expanded.
void DrawGlyph(QPainter& painter, int x, int y, uint32_t flags) {
    const QPoint diamond[] = {{x, y}, {x + 4, y - 4}, {x + 8, y}, {x + 4, y + 4}};
    painter.drawPolygon(diamond, 4);
    const int kind = ((flags & HEIR_CHILDREN) ? 1 : 0) + ((flags & HEIR_EXPANDED) ? 1 : 0);
    if (kind == 1) painter.drawLine(x + 4, y - 2, x + 4, y + 2);
    if (kind >= 1) painter.drawLine(x + 2, y, x + 6, y);
}

}  // namespace

int HeirDelegate::ItemHeight(const QFont& font) {
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("X")).height();
}

void HeirDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The pane's delegate serves only its own model.
    const HeirNode& node = static_cast<const HeirListModel*>(index.model())->node(index.row());
    const QRect& rect = option.rect;
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const bool focused = option.widget && option.widget->hasFocus();

    QColor background = palette.color(QPalette::Base), text = palette.color(QPalette::Text);
    if (selected && focused) {
        background = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::HighlightedText);
    } else if (!(node.flags & HEIR_ACTIVE)) {
        text = palette.color(QPalette::Disabled, QPalette::Text);  // an inactive link shows grey
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(rect, background);
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::NoBrush);
    const int y = rect.top() + rect.height() / 2;
    const int x = DrawLines(*painter, rect, node, y);
    DrawGlyph(*painter, x, y, node.flags);

    painter->setFont(option.font);
    painter->setPen(text);
    const QRect textRect(x + kGlyphWidth + 2, rect.top(), rect.right() - (x + kGlyphWidth + 2) + 1, rect.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromLatin1(node.text));
    if (selected && !focused) {
        painter->setPen(palette.color(QPalette::Highlight));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize HeirDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {width_, ItemHeight(option.font)};
}
