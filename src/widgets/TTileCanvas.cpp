/*
 * Lays out, paints and handles the mouse for the tiles of a TTileControl, reading its item list,
 * group count and title directly. relayout turns each visible item into a rectangle by packing
 * groups side by side, column by column, into as many rows as the height allows; FRects is indexed
 * like the item list, and a null rectangle marks an item that is not shown. Painting and hit tests
 * work from those rectangles. A left press that travels the drag distance becomes a drag whose
 * drop point dropTarget turns into a move on the control; otherwise a release on the same tile is
 * a click.
 */
#include "widgets/TTileCanvas.h"

#include "widgets/TTileControl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// 2 × 73 + 4, so two small tiles and the gap between them fill exactly one regular cell.
constexpr int Cell = 2 * TTileCanvas::Unit + TTileCanvas::Gap; // 150: a regular tile
// 154: the distance from one cell's left or top edge to the next.
constexpr int CellStep = Cell + TTileCanvas::Gap;

// Grid cells taken by each size, as columns × rows; small tiles take one cell that relayout splits
// into four.
QSize cellsOf(TTileSize size)
{
    switch (size) {
    case tsLarge:
        return {2, 1};
    case tsExtraLarge:
        return {2, 2};
    default:
        return {1, 1};
    }
}
} // namespace

TTileCanvas::TTileCanvas(TTileControl* control) : QWidget(control), FControl(control)
{
    setObjectName(QStringLiteral("TileCanvas"));
    // Hover highlighting needs move events while no button is held.
    setMouseTracking(true);
    // paintEvent covers only the title and the tiles, so the background is left for Qt to paint
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TTileCanvas::relayout()
{
    const auto& items = FControl->FItems;
    FRects.assign(items.size(), QRect());
    FGroupRects.assign(std::max(FControl->FGroupCount, 1), QRect());
    // Rows that fit below the title and a 24-pixel margin, e.g. height 700 gives (700 − 100) / 154
    // = 3; the floor of 2 lets a 2 × 2 tile always find a place, so place() ends.
    const int rows = std::max(2, (height() - TitleHeight - 24) / CellStep);
    int groupLeft = Indent;
    for (int group = 0; group < FControl->FGroupCount; ++group) {
        // Occupancy grid for this group alone; columns are appended as tiles reach them.
        std::vector<std::vector<bool>> used; // [column][row]
        // Columns past the grid's current width count as free.
        auto free = [&](int col, int row, int w, int h) {
            for (int c = col; c < col + w; ++c)
                for (int r = row; r < row + h; ++r)
                    if (c < int(used.size()) && used[c][r])
                        return false;
            return true;
        };
        auto occupy = [&](int col, int row, int w, int h) {
            while (int(used.size()) < col + w)
                used.emplace_back(rows, false);
            for (int c = col; c < col + w; ++c)
                for (int r = row; r < row + h; ++r)
                    used[c][r] = true;
        };
        // First free spot scanning columns left to right and rows top to bottom, so tiles fill
        // down a column before starting the next.
        auto place = [&](QSize cells) {
            for (int col = 0;; ++col)
                for (int row = 0; row + cells.height() <= rows; ++row)
                    if (free(col, row, cells.width(), cells.height())) {
                        occupy(col, row, cells.width(), cells.height());
                        return QPoint(col, row);
                    }
        };
        QPoint smallCell;
        // 4 means no partly filled small cell, so the group's first small tile claims a new cell;
        // larger tiles in between do not reset it, and later small tiles fill the same cell.
        int smallSlot = 4;
        for (size_t i = 0; i < items.size(); ++i) {
            const TTileItem& item = items[i];
            if (item.Group != group || !item.Visible)
                continue;
            if (item.Size == tsSmall) {
                // Four small tiles share one regular cell.
                if (smallSlot == 4) {
                    smallCell = place({1, 1});
                    smallSlot = 0;
                }
                // Slots run 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; slot 3 starts
                // 77 pixels right and down and ends at 150, the cell's edge.
                const int x = groupLeft + smallCell.x() * CellStep + (smallSlot % 2) * (Unit + Gap);
                const int y = TitleHeight + smallCell.y() * CellStep + (smallSlot / 2) * (Unit + Gap);
                FRects[i] = QRect(x, y, Unit, Unit);
                ++smallSlot;
                continue;
            }
            const QSize cells = cellsOf(item.Size);
            const QPoint at = place(cells);
            // A tile spanning cells covers the gaps between them: a large tile is 2 × 154 − 4 =
            // 304 by 150.
            FRects[i] = QRect(groupLeft + at.x() * CellStep, TitleHeight + at.y() * CellStep,
                              cells.width() * CellStep - Gap, cells.height() * CellStep - Gap);
        }
        const int columns = int(used.size());
        const int width = columns > 0 ? columns * CellStep - Gap : 0;
        // A group is at least one cell wide and as tall as all rows.
        FGroupRects[group] = QRect(groupLeft, TitleHeight, std::max(width, Cell), rows * CellStep - Gap);
        // Groups with no placed tiles add no width.
        if (columns > 0)
            groupLeft += width + GroupGap;
    }
    // Takes back the gap after the last group and adds the right indent.
    FContentWidth = groupLeft - GroupGap + Indent;
    setMinimumWidth(FContentWidth);
    update();
}

QSize TTileCanvas::sizeHint() const
{
    // Four rows tall: 76 + 4 × 154 = 692 pixels.
    return {FContentWidth, TitleHeight + 4 * CellStep};
}

QRect TTileCanvas::rectOf(int index) const
{
    return index >= 0 && index < int(FRects.size()) ? FRects[index] : QRect();
}

int TTileCanvas::itemAt(const QPoint& pos) const
{
    // Hidden items have null rectangles, which contain no point.
    for (int i = 0; i < int(FRects.size()); ++i)
        if (FRects[i].contains(pos))
            return i;
    return -1;
}

void TTileCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The row count depends on the height, so each resize redoes the layout.
    relayout();
}

void TTileCanvas::paintTile(QPainter& p, int index, const QRect& rect, bool hot) const
{
    const TTileItem& item = FControl->FItems[index];
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    // A hovered or dragged tile is drawn 12% lighter.
    gradient.setColorAt(0, hot ? item.ColorFrom.lighter(112) : item.ColorFrom);
    gradient.setColorAt(1, hot ? item.ColorTo.lighter(112) : item.ColorTo);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect), 4, 4);
    p.fillPath(shape, gradient);
    if (!item.Picture.isNull()) {
        // Pictures fit a square of 40, 64 or 84 pixels by tile size; pictures already within it
        // keep their own size rather than being enlarged.
        const int side = item.Size == tsSmall ? 40 : (item.Size == tsRegular ? 64 : 84);
        QSize size = item.Picture.size().scaled(side, side, Qt::KeepAspectRatio);
        if (item.Picture.width() <= side && item.Picture.height() <= side)
            size = item.Picture.size();
        // Non-small tiles raise the picture by 7 pixels to leave room for the caption at the
        // bottom.
        const int captionRoom = item.Size == tsSmall ? 0 : 14;
        const QRect target(rect.center().x() - size.width() / 2 + 1,
                           rect.center().y() - size.height() / 2 - captionRoom / 2, size.width(), size.height());
        p.drawPixmap(target, item.Picture);
    }
    p.setPen(Qt::white);
    QFont f = font();
    if (item.Size != tsSmall && !item.Caption.isEmpty()) {
        f.setPixelSize(14);
        p.setFont(f);
        const QRect captionRect = rect.adjusted(10, 0, -10, -8);
        p.drawText(captionRect, Qt::AlignLeft | Qt::AlignBottom,
                   p.fontMetrics().elidedText(item.Caption, Qt::ElideRight, captionRect.width()));
    } else if (item.Picture.isNull() && !item.Caption.isEmpty()) {
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(rect.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, item.Caption);
    }
    if (!item.SecondText.isEmpty() && item.Size != tsSmall) {
        f.setPixelSize(26);
        f.setWeight(QFont::Light);
        p.setFont(f);
        p.drawText(rect.adjusted(10, 6, -12, 0), Qt::AlignRight | Qt::AlignTop, item.SecondText);
    }
    // A checked tile gets a white frame and a white corner triangle with a tick, drawn instead of
    // the hover outline.
    if (item.Checked) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 230), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
        QPolygonF corner;
        corner << QPointF(rect.right() - 28, rect.top()) << QPointF(rect.right() + 1, rect.top())
               << QPointF(rect.right() + 1, rect.top() + 28);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(corner);
        p.setPen(QPen(item.ColorFrom.darker(120), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(rect.right() - 15, rect.top() + 8);
        tick.lineTo(rect.right() - 11, rect.top() + 12);
        tick.lineTo(rect.right() - 4, rect.top() + 4);
        p.drawPath(tick);
        p.restore();
    } else if (hot) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 2));
        p.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void TTileCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont title = font();
    title.setPixelSize(30);
    title.setWeight(QFont::Light);
    p.setFont(title);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(Indent, 0, width() - Indent, TitleHeight - 10), Qt::AlignLeft | Qt::AlignVCenter,
               FControl->title());
    for (int i = 0; i < int(FRects.size()); ++i) {
        // The dragged tile is skipped here and drawn last, above the others.
        if (FRects[i].isNull() || (FDragging && i == FPressed))
            continue;
        paintTile(p, i, FRects[i], i == FHot && !FDragging);
    }
    if (FDragging && FPressed >= 0) {
        int group = 0;
        const int before = dropTarget(FDragPos, &group);
        const QRect marker = before >= 0 ? FRects[before] : QRect();
        // A 3-pixel bar in the gap left of the tile the drop would go before; a drop at a group's
        // end shows none.
        if (!marker.isNull()) {
            p.fillRect(QRect(marker.left() - Gap, marker.top(), 3, marker.height()),
                       palette().color(QPalette::Highlight));
        }
        p.setOpacity(0.75);
        const QRect from = FRects[FPressed];
        // Follows the pointer by the distance moved since the press.
        paintTile(p, FPressed, from.translated(FDragPos - FPressPos), true);
    }
}

// Gives the index the dragged tile would be put before, or -1 for the end of *group. Over a tile's
// left half that tile is the answer; over its right half, the next visible item of the same group
// in list order. Away from tiles the group is the last one whose rectangle, widened by half the
// group gap each side, contains pos, else the dragged tile's own group, so FPressed must be valid.
int TTileCanvas::dropTarget(const QPoint& pos, int* group) const
{
    const auto& items = FControl->FItems;
    const int over = itemAt(pos);
    if (over >= 0) {
        *group = items[over].Group;
        if (pos.x() < FRects[over].center().x())
            return over;
        for (int i = over + 1; i < int(items.size()); ++i)
            if (items[i].Group == *group && items[i].Visible)
                return i;
        return -1;
    }
    *group = items[FPressed].Group;
    for (int g = 0; g < int(FGroupRects.size()); ++g)
        if (FGroupRects[g].adjusted(-GroupGap / 2, 0, GroupGap / 2, 0).contains(pos))
            *group = g;
    return -1;
}

void TTileCanvas::mousePressEvent(QMouseEvent* event)
{
    const int index = itemAt(event->position().toPoint());
    // The right button toggles a checkable tile through the control and starts no press or drag.
    if (event->button() == Qt::RightButton) {
        if (index >= 0 && FControl->FItems[index].Checkable) {
            TTileItem& item = FControl->FItems[index];
            FControl->setItemChecked(item.Name, !item.Checked);
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        FPressed = index;
        FPressPos = event->position().toPoint();
    }
}

void TTileCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (FPressed >= 0 && (event->buttons() & Qt::LeftButton)) {
        // A drag begins only once the pointer has moved the platform's drag distance, in Manhattan
        // length, from the press point.
        if (!FDragging && (pos - FPressPos).manhattanLength() >= QApplication::startDragDistance())
            FDragging = true;
        if (FDragging) {
            FDragPos = pos;
            update();
            return;
        }
    }
    const int hot = itemAt(pos);
    // Repaints and changes the cursor only when the hovered tile changes.
    if (hot != FHot) {
        FHot = hot;
        setCursor(hot >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void TTileCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int pressed = FPressed;
    // Cleared before any early return, so no press outlasts its release.
    FPressed = -1;
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    if (FDragging) {
        FDragging = false;
        FPressed = pressed; // dropTarget() looks at the dragged tile
        int group = 0;
        const int before = dropTarget(pos, &group);
        FPressed = -1;
        const auto& items = FControl->FItems;
        const QString name = items[pressed].Name;
        const QString beforeName = before >= 0 && before != pressed ? items[before].Name : QString();
        // A drop onto the dragged tile's own left half moves nothing, though itemsReordered is
        // still emitted.
        if (before != pressed)
            FControl->moveItem(name, beforeName, group);
        emit FControl->itemsReordered();
        update();
        return;
    }
    // A click needs the release over the same tile as the press.
    if (itemAt(pos) == pressed) {
        const QString name = FControl->FItems[pressed].Name;
        emit FControl->itemClicked(name);
        // Looked up by name after the signal, so the check uses the items as they stand once its
        // slots have run.
        if (FControl->item(name) && FControl->item(name)->Detail)
            FControl->showDetail(name);
    }
}

void TTileCanvas::leaveEvent(QEvent*)
{
    // Clears the hover so no tile stays highlighted after the pointer leaves.
    FHot = -1;
    update();
}
