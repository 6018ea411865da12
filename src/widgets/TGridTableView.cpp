/*
 * Makes Enter walk through cells. keyPressEvent and closeEditor both call moveToNextCell, which
 * steps through visible columns in header order and wraps to the next row. Delete outside an
 * editor is swallowed, and horizontal scrolling is reported through scrolledHorizontally.
 */
#include "widgets/TGridTableView.h"

#include <QHeaderView>
#include <QKeyEvent>

TGridTableView::TGridTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(28);
}

void TGridTableView::moveToNextCell()
{
    if (!model() || model()->rowCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const QHeaderView* header = horizontalHeader();
    int row = current.isValid() ? current.row() : 0;
    // With no current cell the walk starts before visual 0 of row 0, so the first visible column
    // of row 0 becomes current.
    int visual = current.isValid() ? header->visualIndex(current.column()) : -1;
    // The walk is bounded by twice the column count, so a grid with every column hidden cannot
    // loop forever. Example: three columns, visual 2 hidden, current at visual 1 of row 0: visual
    // 2 is skipped, visual 3 wraps to visual 0 of row 1.
    for (int step = 0; step < header->count() * 2; ++step) {
        ++visual;
        if (visual >= header->count()) {
            // On the last row nothing moves, so Enter on the final visible cell keeps it current.
            if (row + 1 >= model()->rowCount())
                return;
            visual = 0;
            ++row;
        }
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            const QModelIndex next = model()->index(row, logical);
            setCurrentIndex(next);
            scrollTo(next);
            return;
        }
    }
}

void TGridTableView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveToNextCell();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != EditingState) {
        event->accept(); // deleting rows through the grid is off
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGridTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool submitted = hint == QAbstractItemDelegate::SubmitModelCache;
    // The base class gets NoHint instead of the submit hint, and the move happens here instead, so
    // Enter in an editor lands on the same next cell as Enter outside one.
    QTableView::closeEditor(editor, submitted ? QAbstractItemDelegate::NoHint : hint);
    if (submitted)
        moveToNextCell();
}

void TGridTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Only horizontal moves are signalled.
    if (dx != 0)
        emit scrolledHorizontally();
}
