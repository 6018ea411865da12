#pragma once

#include "sheets/SubTableRows.h"

#include <QAbstractTableModel>
#include <QSet>

// The rows of a sub-table tab for a grid: model column i shows the field Fields()[i]. At
// most one row is pending (a new one appended, or a stored one in edit) until the tab
// posts or cancels it; only that row's editable fields take input.
class TSubTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TSubTableModel(QStringList fields, QObject* parent = nullptr);

    const QStringList& Fields() const { return FFields; }
    int FieldColumn(const QString& field) const; // -1 when not shown; case-insensitive

    // Fields whose cells take input while their row is pending.
    void SetEditableFields(const QStringList& fields);
    // Fields shown as a check box from a boolean value.
    void SetCheckFields(const QStringList& fields);

    // Shows stored rows; a pending row is dropped.
    void SetRows(QList<TSubTableRow> rows);
    const QList<TSubTableRow>& Rows() const { return FRows; }
    const TSubTableRow& RowAt(int row) const { return FRows.at(row); }
    int RowOf(const QString& mid) const;
    void SetValue(int row, const QString& field, const QVariant& value);

    // Appends `fresh` as the pending row; its row number.
    int BeginInsert(const TSubTableRow& fresh);
    // Makes the stored row `row` pending; false without such a row or with another pending.
    bool BeginEdit(int row);
    int PendingRow() const { return FPending; }
    bool IsPendingNew() const { return FPendingNew; }
    // The pending row's values (with its edits).
    TSubTableRow Pending() const;
    // The pending row was written: it stays with its values, nothing is pending.
    void Posted();
    // Drops the pending edit: a new row goes, a stored one gets its values back.
    void Cancel();
    // Removes a row (after it was deleted from the table).
    void RemoveAt(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool isCheck(int column) const;
    bool isEditable(int column) const;

    QStringList FFields;
    QSet<QString> FEditable; // lower-case
    QSet<QString> FChecks;   // lower-case
    QList<TSubTableRow> FRows;
    TSubTableRow FBeforeEdit;
    int FPending = -1;
    bool FPendingNew = false;
};
