#pragma once

#include "db/TypeTreeRepository.h"
#include "sheets/SizeTemplatePoint.h"

#include <QList>
#include <QWidget>

class QTreeWidget;
class TGrid;
class TRowTableModel;

// The drop-down of the size chart's category cell: the "尺寸分类" tree at the left, the
// size-template points at the right (with a filter row and the note "双击选择"). A click on
// a category shows its points; a double click on a point picks it.
class TSizeChartTemplatePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TSizeChartTemplatePanel(QWidget* parent = nullptr);

    // The tree's nodes (in tree order, parents first) and every point of the library.
    void SetLibrary(const QList<TypeNode>& categories, const QList<TSizeTemplatePoint>& points);
    // Shows the points of one category (all of them for an empty key).
    void ShowCategory(const QString& categoryMid);
    // The points shown now, in order.
    const QList<TSizeTemplatePoint>& ShownPoints() const { return FShown; }
    // Picks the shown point at `row` as a double click does.
    void PickRow(int row);

    QTreeWidget* Tree() const { return tv_Category; }
    TGrid* Grid() const { return grd_Points; }

signals:
    void PointPicked(const TSizeTemplatePoint& point);

private:
    QTreeWidget* tv_Category = nullptr;
    TGrid* grd_Points = nullptr;
    TRowTableModel* FModel = nullptr;
    QList<TSizeTemplatePoint> FPoints;
    QList<TSizeTemplatePoint> FShown;
};
