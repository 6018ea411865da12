/*
 * Sets up a TGrid over a TColorSizeModel for the colour/size matrix and adds a popup editor to the
 * colour-name column. The constructor lays out the fixed columns, one hidden quantity column per
 * possible size, and the sum column. ApplySizes then shows and captions only the sizes in use, and
 * it runs again whenever a saved layout is restored. When the colour popup opens, fillColors
 * reloads FColorRows from FColorSource into FColors. A pick emits ColorPicked with the model row
 * and the colour at the same position, so FColorRows and FColors must stay row-aligned.
 */
#include "sheets/ui/TColorSizeGrid.h"

#include "lang/Texts.h"
#include "sheets/ui/BasicColorValue.h"
#include "sheets/ui/ColorSizeTexts.h"
#include "sheets/ui/TColorSizeModel.h"
#include "sheets/ui/TSizeChartGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"
#include "widgets/TPopupEdit.h"
#include "widgets/TPopupEditDelegate.h"

#include <QStandardItemModel>
#include <QTableView>

namespace {
// The columns of the colour drop-down.
enum TColorColumn
{
    // Indexes of the FColors columns, in the header order set by fillColors; ccColor is the
    // popup's column and ccColorEN is hidden in the popup.
    ccSerialNo,
    ccColorNo,
    ccColor,
    ccColorEN,
    ccColType
};

// Sets Decimals to 0 for every column built here, so number columns show whole values.
TGridColumn Column(const char* name, const char* caption, TColumnKind kind, int width, bool visible = true)
{
    TGridColumn column(QString::fromLatin1(name), QString::fromUtf8(caption), kind, width);
    column.Visible = visible;
    column.Decimals = 0;
    return column;
}
} // namespace

TColorSizeGrid::TColorSizeGrid(QWidget* parent) : TGrid(parent)
{
    setViewName(QStringLiteral("tv_ColorSize"));
    FModel = new TColorSizeModel(this);
    // These columns follow the same order as TColorSizeModel::ColumnNames: six fixed columns, the
    // quantities, then mSum.
    QList<TGridColumn> columns = {Column("iSerialNo", "序号", TColumnKind::Number, 40, false),
                                  Column("cColorNo", "色号", TColumnKind::Text, 70),
                                  Column("cColor", "颜色名称", TColumnKind::Text, 110),
                                  Column("cColorEn", "Color", TColumnKind::Text, 100, false),
                                  Column("iColType", "显示颜色", TColumnKind::Color, 72),
                                  Column("cCup", "杯型", TColumnKind::Text, 50, false)};
    // Quantity columns are named "1" to MaxColumns and start hidden with empty captions;
    // ApplySizes reveals and captions the ones in use.
    for (int n = 1; n <= TColorSizeMatrix::MaxColumns; ++n) {
        TGridColumn quantity(QString::number(n), QString(), TColumnKind::Number, SizeWidth);
        quantity.Visible = false;
        quantity.Decimals = 0;
        columns << quantity;
    }
    columns << Column("mSum", "合计", TColumnKind::Number, 60);
    setModel(FModel);
    setColumns(columns);
    // The rows stay in the order of their numbers.
    tableView()->setSortingEnabled(false);
    tableView()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);

    // FColors is rebuilt each time the popup is set up, so it reflects FColorSource at that
    // moment.
    FColors = new QStandardItemModel(this);
    auto* colorEditor = new TPopupEditDelegate(
        [this](TPopupEdit* editor) {
            fillColors();
            editor->setPopupGrid(FColors, ccColor);
            editor->setPickOnDoubleClick(true);
            editor->setPopupNote(FormText(ColorSizeTexts::ColorPopupNote));
            if (auto* view = qobject_cast<QTableView*>(editor->popupView()))
                view->setColumnHidden(ccColorEN, true);
            // The popup row is mapped back to FColorRows by position; nothing is emitted when no
            // grid row is current or the popup row has no matching colour.
            connect(editor, &TPopupEdit::pickedIndex, this, [this](const QModelIndex& index) {
                const int row = CurrentRow();
                if (row >= 0 && index.row() >= 0 && index.row() < FColorRows.size())
                    emit ColorPicked(row, FColorRows.at(index.row()));
            });
        },
        this);
    // Only the colour-name column gets the popup editor; the other columns keep the view's own
    // delegate.
    tableView()->setItemDelegateForColumn(TColorSizeModel::ColumnOf(QStringLiteral("cColor")), colorEditor);
    // A saved layout may change widths, never which sizes are shown.
    connect(this, &TGrid::layoutRestored, this, [this] { ApplySizes(FSizes); });
}

void TColorSizeGrid::fillColors()
{
    // Without a source the list is empty and the popup shows only its headers.
    FColorRows = FColorSource ? FColorSource() : QList<TBasicColor>();
    FColors->clear();
    FColors->setHorizontalHeaderLabels({FormText(ColorSizeTexts::ColorSerialNo), FormText(ColorSizeTexts::ColorNo),
                                        FormText(ColorSizeTexts::ColorName), FormText(ColorSizeTexts::ColorNameEn),
                                        FormText(ColorSizeTexts::ColorChart)});
    for (const TBasicColor& color : std::as_const(FColorRows)) {
        auto* swatch = new QStandardItem;
        // The swatch cell stays blank when the colour has no ColType or ColorOfColType gives an
        // invalid colour.
        if (color.ColType)
            if (const QColor shown = ColorOfColType(*color.ColType); shown.isValid())
                swatch->setData(shown, Qt::DecorationRole);
        FColors->appendRow({new QStandardItem(QString::number(color.SerialNo)), new QStandardItem(color.ColorNo),
                            new QStandardItem(color.Color), new QStandardItem(color.ColorEN), swatch});
    }
}

void TColorSizeGrid::ApplySizes(const QStringList& sizes)
{
    // Sizes beyond MaxColumns are dropped. With three sizes, for example, columns 1 to 3 are shown
    // with the size names and the rest are hidden with empty captions.
    FSizes = sizes.mid(0, TColorSizeMatrix::MaxColumns);
    for (int n = 1; n <= TColorSizeMatrix::MaxColumns; ++n) {
        const bool used = n <= FSizes.size();
        const int column = TColorSizeModel::QuantityColumn(n);
        setColumnCaption(column, used ? FSizes.at(n - 1) : QString());
        setColumnVisible(column, used);
        // A shown column left at zero width is widened to SizeWidth so that it can be seen.
        if (used && header()->sectionSize(column) <= 0)
            header()->resizeSection(column, SizeWidth);
    }
}

void TColorSizeGrid::ApplyHighlight(int baseIndex)
{
    // Only the column whose 1-based number equals baseIndex gets the standard-size colour, and an
    // invalid QColor clears the rest, so 0 clears them all.
    for (int n = 1; n <= TColorSizeMatrix::MaxColumns; ++n)
        setColumnHighlight(TColorSizeModel::QuantityColumn(n),
                           n == baseIndex ? TSizeChartGrid::StandardSizeStyle() : QColor());
}

void TColorSizeGrid::PostEditor()
{
    TGridTableView* view = tableView();
    // Acts only when an editor is open on the current cell. Committing before closing writes the
    // editor's value into the model.
    if (QWidget* editor = view->indexWidget(view->currentIndex())) {
        emit view->itemDelegate()->commitData(editor);
        // NoHint closes the editor without moving to another cell.
        emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TColorSizeGrid::DropEditor()
{
    TGridTableView* view = tableView();
    // RevertModelCache closes the editor without committing, so the model keeps its old value.
    if (QWidget* editor = view->indexWidget(view->currentIndex()))
        emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int TColorSizeGrid::CurrentRow() const
{
    const QModelIndex current = tableView()->currentIndex();
    // The view shows the filter model, so the current index is mapped back to the model's row.
    return current.isValid() ? filterModel()->mapToSource(current).row() : -1;
}

void TColorSizeGrid::SetCurrentRow(int row, int column)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= FModel->rowCount())
        return;
    // A negative or hidden column falls back to the first visible column, or to 0 when none is
    // visible.
    if (column < 0 || !isColumnVisible(column)) {
        const QList<int> shown = visibleColumns();
        column = shown.isEmpty() ? 0 : shown.first();
    }
    const QModelIndex index = filterModel()->mapFromSource(FModel->index(row, column));
    tableView()->setCurrentIndex(index);
    tableView()->scrollTo(index);
}
