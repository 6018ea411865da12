#pragma once

#include "sheets/BasicColorRepository.h"
#include "widgets/TGrid.h"

#include <QStringList>
#include <functional>

class QStandardItemModel;
class TColorSizeModel;

// The grid of the colour/size matrix: 序号 (hidden, the rows' order), 色号, 颜色名称, Color
// (hidden), 显示颜色 (a swatch), the cup type (hidden), a quantity column per size (captioned
// with the size name, 30 wide; the unused ones hidden) and 合计. The colour name is edited
// with a drop-down list of basic colours; a double-click on one picks it for the row.
class TColorSizeGrid : public TGrid
{
    Q_OBJECT
public:
    explicit TColorSizeGrid(QWidget* parent = nullptr);

    TColorSizeModel* Model() const { return FModel; }

    // Shows and captions the quantity columns of `sizes`; the others are hidden.
    void ApplySizes(const QStringList& sizes);
    // Highlights the base size's column (1-based; 0 for none) as the size chart does.
    void ApplyHighlight(int baseIndex);
    // Where the drop-down of the colour name gets its colours each time it is opened.
    void SetColorSource(std::function<QList<TBasicColor>()> source) { FColorSource = std::move(source); }

    // Writes an open cell editor into its row.
    void PostEditor();
    // Closes an open cell editor without writing it.
    void DropEditor();
    int CurrentRow() const; // the model's row, -1 when none
    void SetCurrentRow(int row, int column = -1);

    static constexpr int SizeWidth = 30;

signals:
    // A basic colour was double-clicked in the colour name's drop-down of `row`.
    void ColorPicked(int row, const TBasicColor& color);

private:
    void fillColors();

    TColorSizeModel* FModel = nullptr;
    QStandardItemModel* FColors = nullptr;
    QList<TBasicColor> FColorRows;
    std::function<QList<TBasicColor>()> FColorSource;
    QStringList FSizes;
};
