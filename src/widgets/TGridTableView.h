#pragma once

#include <QTableView>

// The table view of a grid. Enter moves to the next cell (the next row after
// the last column), also out of an open editor; rows are not deleted through
// the view.
class TGridTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridTableView(QWidget* parent = nullptr);
    // Makes the cell after the current one current (visible columns, view order).
    void moveToNextCell();

signals:
    void scrolledHorizontally();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollContentsBy(int dx, int dy) override;
};
