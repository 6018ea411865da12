#pragma once

#include "sheets/SizeChartRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

// One working chart: a row per point, the columns of the chart grid by name (the point
// columns, then per size n the measurement "n" with "cB<n>", "cA<n>", "tRecDate<n>", then
// the increments "cAdd1"…"cAdd50"). Every edit posts its row: the increments or the sizes
// are recomputed from the base size for the layout the form sets.
class TSizeChartModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TSizeChartModel(QObject* parent = nullptr);

    // The grid's columns in order; the model's column i is the name at i.
    static const QStringList& ColumnNames();
    static int ColumnOf(const QString& name); // -1 when unknown

    void SetRows(QList<TSizeChartRow> rows);
    const QList<TSizeChartRow>& Rows() const { return FRows; }
    QString Value(int row, const QString& column) const;
    int RowOfMid(const QString& mid) const; // -1 when none

    // Cells are edited only while the form is editing; the point number and the grading
    // step are never typed.
    void SetEditable(bool editable) { FEditable = editable; }
    bool IsEditable() const { return FEditable; }
    void SetLayout(const TSizeChartLayout& layout) { FLayout = layout; }
    const TSizeChartLayout& Layout() const { return FLayout; }

    // Writes `row` at `index` and posts it.
    void PostRow(int index, TSizeChartRow row);
    // Appends and posts a row; returns its index.
    int AppendRow(TSizeChartRow row);
    // Deletes the rows with these keys and numbers the rest 1…n.
    void RemoveRows(const QSet<QString>& mids);
    // Deletes one row and renumbers the rows after it.
    void RemoveRow(int index);
    // Replaces all rows at once (after a calculation over several rows).
    void ReplaceRows(QList<TSizeChartRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<TSizeChartRow> FRows;
    TSizeChartLayout FLayout;
    bool FEditable = false;
};
