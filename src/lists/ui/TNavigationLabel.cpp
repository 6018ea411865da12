/*
 * Implements the toggle label. The tag holds the selection, and each change of selection or text
 * colour repaints the font and palette through paintState.
 */
#include "lists/ui/TNavigationLabel.h"

#include <QMouseEvent>

TNavigationLabel::TNavigationLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click becomes menuRequested, with the click point mapped to global coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit menuRequested(mapToGlobal(pos)); });
    paintState();
}

void TNavigationLabel::SetSelected(bool selected)
{
    FTag = selected ? 1 : 0;
    paintState();
}

void TNavigationLabel::SetTextColor(const QColor& color)
{
    FTextColor = color;
    paintState();
}

void TNavigationLabel::paintState()
{
    QFont f = font();
    f.setBold(IsSelected());
    setFont(f);
    QPalette p = palette();
    // A selected label uses the highlight colour. An unselected one uses the set text colour, or
    // the palette's window-text colour while no valid colour has been set.
    const QColor color = IsSelected() ? palette().color(QPalette::Highlight)
                                      : (FTextColor.isValid() ? FTextColor : palette().color(QPalette::WindowText));
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TNavigationLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // clicked fires only when the left button is released inside the label, so pressing and then
    // dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
