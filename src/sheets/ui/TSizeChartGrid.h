#pragma once

#include "sheets/SizeChartRow.h"
#include "widgets/TGrid.h"

#include <QStringList>

class TSizeChartModel;

// The grid of one working chart: the bands "尺寸说明", "部位", "基本说明", "初板尺码",
// "复板尺码", "公差/档差", a band per size (its measurement, captioned with the size name,
// and the hidden measuring columns) and "增量表" (the increments). The bands stay in place.
class TSizeChartGrid : public TGrid
{
    Q_OBJECT
public:
    TSizeChartGrid(const QString& viewName, bool afterWash, QWidget* parent = nullptr);

    TSizeChartModel* Model() const { return FModel; }

    // Shows the size bands of `sizes` (size view) or the increment band (increment view,
    // when there are sizes), each column captioned with its size name and 36 wide.
    void ApplySizes(const QStringList& sizes, TSizeType view);
    // Highlights the base size's columns (both bands); 0 for none.
    void ApplyHighlight(int baseIndex);

    // Writes an open cell editor into its row.
    void PostEditor();
    int CurrentRow() const; // the model's row, -1 when none
    void SetCurrentRow(int row, const QString& column = QString());
    QString CurrentColumnName() const;
    // The model's rows selected in the view, in order; the current row when none is.
    QList<int> SelectedRows() const;

    static constexpr int SizeWidth = 36;
    static const QColor& StandardSizeStyle(); // Style_SizeFrm_StandardSize

private:
    TSizeChartModel* FModel = nullptr;
    QStringList FSizes;
    TSizeType FView = TSizeType::stSize;
};
