#pragma once

#include "sheets/SizeTemplatePoint.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <functional>

// The rows of the size-template library dialog: the points of one category, the user's
// ticks (kept by key across categories, never in the database) and at most one row in
// edit. Column i is a field of KmSizeTemplete (see ColumnNames).
class TSizeTemplateModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColSelected,
        ColSerialNo,
        ColType,
        ColNumber,
        ColPositionCN,
        ColPositionEN,
        ColTolerance,
        ColDesc,
        ColKSize,
        ColUnit,
        ColumnCount
    };
    // "bSelected", "iSerialNo", "cType", … in column order.
    static const QStringList& ColumnNames();

    explicit TSizeTemplateModel(QObject* parent = nullptr);

    // Shows other points; a pending edit is dropped, the ticks stay.
    void SetPoints(QList<TSizeTemplatePoint> points);
    const QList<TSizeTemplatePoint>& Points() const { return FPoints; }
    int RowOf(const QString& mid) const; // -1 when not shown

    // Ticking (the picking mode): the selection cell toggles while no row is in edit.
    void SetTickable(bool tickable) { FTickable = tickable; }
    bool IsTicked(const QString& mid) const { return FTicked.contains(mid); }
    void SetTicked(int row, bool ticked);
    void TickAll();     // every shown row
    void InvertTicks(); // every shown row
    const QSet<QString>& Ticked() const { return FTicked; }

    // Editing (the maintenance mode): one row at a time.
    bool IsEditing() const { return FEditRow >= 0; }
    int EditRow() const { return FEditRow; }
    bool IsNewRow() const { return FEditIsNew; }
    // Appends `point` and puts it in edit; its row.
    int BeginNew(const TSizeTemplatePoint& point);
    bool BeginEdit(int row);
    // Drops the pending edit: a new row goes, an edited row gets its values back.
    void CancelEdit();
    // Keeps the edited values as they are (they were written).
    void EndEdit();
    TSizeTemplatePoint EditedPoint() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void tickRows(const std::function<bool(bool)>& next);

    QList<TSizeTemplatePoint> FPoints;
    QSet<QString> FTicked;
    bool FTickable = false;
    int FEditRow = -1;
    bool FEditIsNew = false;
    TSizeTemplatePoint FBeforeEdit;
};
