#pragma once

#include "sheets/ColorSizeMatrix.h"

#include <QAbstractTableModel>

struct TBasicColor;

// The colour/size matrix for its grid: the columns iSerialNo, cColorNo (色号), cColor (颜色名称),
// cColorEn, iColType (显示颜色, a swatch), cCup, the quantity columns "1"…"50" and mSum (合计).
// While editable, the colour name and the quantities of the sizes in use take input; a
// quantity is a whole number of at least 0.
class TColorSizeModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TColorSizeModel(QObject* parent = nullptr);

    static const QStringList& ColumnNames();
    static int ColumnOf(const QString& name); // -1 when unknown
    static int QuantityColumn(int n) { return FirstQuantityColumn + n - 1; }
    static constexpr int FirstQuantityColumn = 6;

    const TColorSizeMatrix& Matrix() const { return FMatrix; }
    void SetMatrix(TColorSizeMatrix matrix);
    // The rows changed in place (a colour picked, a row appended or removed).
    void SetColor(int row, const TBasicColor& color);
    int AppendEmptyRow();
    void RemoveRow(int row);

    void SetEditable(bool editable) { FEditable = editable; }
    bool IsEditable() const { return FEditable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rowChanged(int row);

    TColorSizeMatrix FMatrix;
    bool FEditable = false;
};
