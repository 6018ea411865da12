/*
 * Paints a check box into a given rectangle: unchecked as an outlined box on the base colour,
 * otherwise as a filled accent box with a white tick or dash.
 */
#include "widgets/TCheckMark.h"

#include <QPainter>
#include <QPainterPath>

void TCheckMark::paint(QPainter* painter, const QRectF& box, Qt::CheckState state, const QPalette& palette)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The selection colour of a style sheet may be pale; check marks keep the accent colour.
    const QColor accent(0x1E, 0x88, 0xE5);
    if (state == Qt::Unchecked) {
        painter->setPen(QPen(palette.color(QPalette::PlaceholderText), 1.2));
        painter->setBrush(palette.color(QPalette::Base));
        painter->drawRoundedRect(box, 3, 3);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(accent);
        painter->drawRoundedRect(box, 3, 3);
        painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's points are fractions of the box, so it scales with the box; in a 20×20 box it
        // runs from (4.6,10) to (8.6,14.6) to (15.4,5.4).
        if (state == Qt::Checked) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.23, box.center().y());
            tick.lineTo(box.left() + box.width() * 0.43, box.bottom() - box.height() * 0.27);
            tick.lineTo(box.right() - box.width() * 0.23, box.top() + box.height() * 0.27);
            painter->drawPath(tick);
        } else {
            painter->drawLine(QPointF(box.left() + 4, box.center().y()), QPointF(box.right() - 4, box.center().y()));
        }
    }
    painter->restore();
}
