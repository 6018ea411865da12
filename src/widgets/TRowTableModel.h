#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// An in-memory table: rows of values with column captions. Columns listed as
// check columns answer Qt::CheckStateRole from a boolean value. Rows are
// kept once; views read them in place.
class TRowTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRowTableModel(const QStringList& captions, QObject* parent = nullptr);

    void setRows(std::vector<QVariantList> rows);
    void appendRow(const QVariantList& row);
    void setCheckColumns(const QList<int>& columns) { FCheckColumns = columns; }
    void setEditable(bool editable) { FEditable = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList FCaptions;
    std::vector<QVariantList> FRows;
    QList<int> FCheckColumns;
    bool FEditable = false;
};
