#pragma once

#include "sheets/MaterialRecord.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

// A list of library materials for a grid: the named columns of each row, and, when the
// column list holds "bSelected", the pick marks, kept here by key and never in the
// database (two users pick at once without touching each other's marks).
class TMaterialListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TMaterialListModel(QStringList columns, QObject* parent = nullptr);

    void SetMaterials(QList<TMaterialRecord> materials);
    const QList<TMaterialRecord>& Materials() const { return FMaterials; }
    int RowOf(const QString& mid) const; // -1 when not listed
    void Append(const TMaterialRecord& material);
    void RemoveRow(int row);

    bool IsMarked(const QString& mid) const { return FMarked.contains(mid); }
    void SetMarked(const QString& mid, bool marked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user toggled a mark in the check column.
    void markToggled(int row, bool marked);

private:
    QStringList FColumns;
    QList<TMaterialRecord> FMaterials;
    QSet<QString> FMarked;
};
