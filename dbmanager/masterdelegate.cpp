// The columns are drawn left to right, each filling its background from its
// own left edge to the line's right edge before its text, so a text running
// past its column is covered by the next one, as the suite's owner-drawn
// list showed it.
#include "dbmanager/masterdelegate.h"

#include "dbmanager/masterlist.h"
#include "dbmanager/mastermodel.h"
#include "market/classtype.h"
#include "market/datetext.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <cstring>
#include <utility>

namespace {

// A text field of the record, which need not be terminated within its width.
template <size_t N>
QString Field(const char (&text)[N]) {
    return QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, N)));
}

}  // namespace

int MasterLineExtent(int columns, int x) {
    int extent = columns & COL_TICKER ? 10 * x + 2 : 2;
    if (columns & COL_DESCRIPTION) extent += 37 * x;
    if (columns & COL_CLASS) extent += 10 * x;
    if (columns & COL_MARKET) extent += 4 * x;
    if (columns & COL_CUSIP) extent += 10 * x;
    if (columns & COL_FIRSTDATE) extent += 10 * x;
    if (columns & COL_LASTDATE) extent += 10 * x;
    if (columns & COL_USERCODE) extent += 8 * x;
    return extent;
}

MasterDelegate::MasterDelegate(RecordReader reader, QObject* parent)
    : QAbstractItemDelegate(parent), reader_(std::move(reader)) {}

QSize MasterDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics metrics(option.font);
    return {MasterLineExtent(columns_, metrics.horizontalAdvance(QLatin1Char('X'))), metrics.height()};
}

void MasterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    SymDesc record;
    const long number = index.data(MasterListModel::RecordRole).toLongLong();
    if (!reader_(number, &record) || !record.ticker[0]) return;

    const bool selected = option.state & QStyle::State_Selected;
    const bool paneFocused = option.widget && option.widget->hasFocus();
    const QPalette& palette = option.palette;
    QColor background = palette.color(QPalette::Base);
    // Inactive records in grey: the suite took the button face, a mid grey on
    // white; the button colour of today's palettes is nearly white, so the
    // palette's grey for disabled text stands in for it.
    QColor text = record.active ? palette.color(QPalette::Text) : palette.color(QPalette::Disabled, QPalette::Text);
    if (selected && paneFocused) {
        background = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::HighlightedText);
    }

    painter->save();
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    const int x = metrics.horizontalAdvance(QLatin1Char('X'));
    const QRect& line = option.rect;
    const int baseline = line.top() + metrics.ascent();
    int left = line.left();
    auto column = [&](int bit, const QString& value, int indent, int advance) {
        if (!(columns_ & bit)) return;
        painter->fillRect(QRect(left, line.top(), line.right() + 1 - left, line.height()), background);
        painter->setPen(text);
        painter->drawText(left + indent, baseline, value);
        left += advance;
    };
    column(COL_TICKER, Field(record.ticker), 2, 10 * x + 2);
    column(COL_DESCRIPTION, Field(record.description), 0, 30 * x);
    column(COL_CLASS, QString::fromLatin1(ClassToString(static_cast<ClassType>(record.classType))), 0, 10 * x);
    column(COL_MARKET, Field(record.market), 0, 5 * x);
    column(COL_FIRSTDATE, QString::fromLatin1(bdate2str(record.FirstDate)), 0, 10 * x);
    column(COL_LASTDATE, QString::fromLatin1(bdate2str(record.LastData)), 0, 10 * x);
    column(COL_CUSIP, Field(record.cusip), 0, 10 * x);
    column(COL_USERCODE, Field(record.urc), 0, 10 * x);

    if (selected && !paneFocused) {
        painter->setPen(palette.color(QPalette::Highlight));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(line.adjusted(0, 0, -1, -1));
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        QStyle* style = option.widget ? option.widget->style() : nullptr;
        if (style) style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
    painter->restore();
}
