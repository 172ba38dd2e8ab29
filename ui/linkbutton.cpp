// The link button paints only its text; the platform's button face is not drawn.
#include "ui/linkbutton.h"

#include <QPainter>

CLinkButton::CLinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void CLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
