/*
 * Shows a still of the screen in a frameless top window and lets a left-button drag mark a
 * rectangle on it. Press, move and release track the drag in window points. Painting dims all but
 * the dragged rectangle and labels it with its size in still pixels. On release the rectangle is
 * scaled to the still's pixels and that cut-out is emitted, while a right click or Esc emits
 * cancelled instead.
 */
#include "TGrabOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TGrabOverlay::TGrabOverlay(QImage screen)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), FScreen(std::move(screen))
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

QRect TGrabOverlay::Dragged() const
{
    // From the press to the release point: a drag of 100 pixels keeps 100 pixels.
    return QRect(QPoint(qMin(FStart.x(), FEnd.x()), qMin(FStart.y(), FEnd.y())),
                 QSize(qAbs(FEnd.x() - FStart.x()), qAbs(FEnd.y() - FStart.y())));
}

QRect TGrabOverlay::Selection() const
{
    // Converts window points to still pixels: a 3840-pixel still on a 1920-wide window gives scale
    // 2, and a window of zero width keeps scale 1.
    const double scale = width() > 0 ? double(FScreen.width()) / width() : 1.0;
    const QRect logical = Dragged();
    // Clipping to the still's rectangle keeps a drag that runs past the window edge from asking
    // for pixels the still does not have.
    return QRect(QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
                 QSize(qRound(logical.width() * scale), qRound(logical.height() * scale)))
        .intersected(FScreen.rect());
}

void TGrabOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), FScreen);
    // Everything outside the selection is dimmed; the selection keeps its colours.
    const QRect selection = Dragged();
    QRegion dimmed(rect());
    if (FDragging)
        dimmed -= QRegion(selection);
    painter.setClipRegion(dimmed);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    painter.setClipping(false);
    if (FDragging) {
        painter.setPen(QPen(QColor(0, 160, 255), 1));
        painter.drawRect(selection.adjusted(0, 0, -1, -1));
        painter.drawText(selection.topLeft() + QPoint(4, -6),
                         QStringLiteral("%1 × %2").arg(Selection().width()).arg(Selection().height()));
    }
}

void TGrabOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit cancelled();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    FStart = FEnd = event->position().toPoint();
    FDragging = true;
    update();
}

void TGrabOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging)
        return;
    FEnd = event->position().toPoint();
    update();
}

void TGrabOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FDragging || event->button() != Qt::LeftButton)
        return;
    FEnd = event->position().toPoint();
    FDragging = false;
    const QRect selection = Selection();
    // A selection under 2 pixels on either side emits nothing, and the overlay stays up for
    // another drag.
    if (selection.width() < 2 || selection.height() < 2) {
        update(); // a click without a drag starts over
        return;
    }
    emit chosen(FScreen.copy(selection));
}

void TGrabOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        emit cancelled();
    else
        QWidget::keyPressEvent(event);
}
