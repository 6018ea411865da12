#pragma once

#include "sheets/BasicSizeRepository.h"

#include <QAbstractTableModel>
#include <QSet>
#include <optional>

// The rows of the basic-size dialog: the sizes, the user's ticks (kept by key, never in
// the database) and at most one size in edit.
class TBasicSizeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        ColSelected,
        ColSerialNo,
        ColSize,
        ColMixName,
        ColDesc,
        ColumnCount
    };
    // "bSelected", "iSerialNo", "cSize", "cMixName", "cDesc".
    static const QStringList& ColumnNames();

    explicit TBasicSizeModel(QObject* parent = nullptr);

    // Shows the stored sizes; a pending edit is dropped, ticks of sizes still there stay.
    void SetSizes(QList<TBasicSize> sizes);
    const QList<TBasicSize>& Sizes() const { return FSizes; }
    int RowOf(const QString& mid) const;

    void SetTicked(int row, bool ticked);
    void Toggle(int row);
    // Ticks the rows whose size is one of `names`.
    void TickSizes(const QStringList& names);
    // The ticked size names in the list's order.
    QStringList TickedSizes() const;

    // Appends a new size (new key, next number) in edit; its row.
    int BeginNew();
    bool BeginEdit(int row);
    bool IsEditing() const { return FEditRow >= 0; }
    int EditRow() const { return FEditRow; }
    // What saving the row in edit with the edit panel's values writes; nullopt without a
    // row in edit or for an empty size name.
    std::optional<TBasicSizeBatch> EditBatch(const QString& size, const QString& mixName, const QString& desc) const;
    // Drops the row in edit (a new one goes).
    void CancelEdit();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rowChanged(int row);

    QList<TBasicSize> FSizes;
    QSet<QString> FTicked;
    int FEditRow = -1;
    bool FEditIsNew = false;
};
