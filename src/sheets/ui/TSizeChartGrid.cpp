/*
 * Builds the banded grid of a working size chart over a TSizeChartModel and switches its size
 * columns between the measurement view and the increment view. The constructor lays out the fixed
 * point columns, then for each of MaxSizes sizes a band holding the size column and three hidden
 * columns, then one increment band with a column per size. This order must match
 * TSizeChartModel::ColumnNames, because captions, visibility and highlights are set by model
 * column index. ApplySizes captions and shows the columns of the sizes in use, ApplyHighlight
 * colours the base size, and the row helpers map between the view's filtered indexes and the
 * model's rows.
 */
#include "sheets/ui/TSizeChartGrid.h"

#include "sheets/ui/TSizeChartModel.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridHeader.h"
#include "widgets/TGridTableView.h"

#include <QItemSelectionModel>

namespace {
// Band tags: bdDescription is 0 and bdFirstSize is 6, so size n sits in band 5 + n, e.g. size 1 in
// band 6 and size 3 in band 8.
enum TBand
{
    bdDescription,
    bdPosition,
    bdBasic,
    bdFirstSample,
    bdSecondSample,
    bdTolerance,
    bdFirstSize // size n is band bdFirstSize + n - 1, then the increment band
};
// The increment band follows the last size band: its tag is 6 + MaxSizes.
constexpr int IncrementBand = bdFirstSize + SizeChartColumns::MaxSizes;

// Every column is a text column; the band tag puts it under a band header, and visible false hides
// it from the start.
TGridColumn Column(const QString& name, const QString& caption, int band, int width, bool visible = true)
{
    TGridColumn column(name, caption, TColumnKind::Text, width);
    column.BandTag = band;
    column.Visible = visible;
    return column;
}
} // namespace

const QColor& TSizeChartGrid::StandardSizeStyle()
{
    // One colour shared by every highlight, created on first use.
    static const QColor color(255, 226, 153);
    return color;
}

TSizeChartGrid::TSizeChartGrid(const QString& viewName, bool afterWash, QWidget* parent) : TGrid(parent)
{
    setViewName(viewName);
    FModel = new TSizeChartModel(this);
    QList<TGridColumn> columns = {Column("iSerialNo", "序号", bdDescription, 40),
                                  Column("cType", "尺寸分类", bdDescription, 90),
                                  Column("cDesc", "量度要求", bdDescription, 110),
                                  Column("cSizeType", "量度编码", bdDescription, 70, false),
                                  Column("cPositionCN", "中文", bdPosition, 110),
                                  Column("cPositionEN", "英文", bdPosition, 110, false),
                                  Column("cUnit", "单位", bdBasic, 64),
                                  Column("cFb", "标准", bdFirstSample, 52),
                                  Column("cFbW", "洗前", bdFirstSample, 52),
                                  Column("cFaW", "洗后", bdFirstSample, 52),
                                  Column("cSb", "标准", bdSecondSample, 52),
                                  Column("cSbW", "洗前", bdSecondSample, 52),
                                  Column("cSaW", "洗后", bdSecondSample, 52),
                                  Column("cTolerance", "+", bdTolerance, 64),
                                  Column("cTolerance_", "-", bdTolerance, 45),
                                  Column("cGrading", "档差", bdTolerance, 60)};
    // Size n's band gets its measurement column, hidden until ApplySizes shows it, plus cB, cA and
    // tRecDate columns that stay hidden; e.g. n = 3 adds cB3, cA3 and tRecDate3 to band 8.
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n) {
        const int band = bdFirstSize + n - 1;
        columns << TGridColumn(SizeChartColumns::Size(n), QString(), TColumnKind::Text, SizeWidth).inBand(band);
        columns.last().Visible = false;
        for (const char* hidden : {"cB%1", "cA%1", "tRecDate%1"})
            columns << Column(QString::fromLatin1(hidden).arg(n), QString(), band, SizeWidth, false);
    }
    // The increment columns come after all the size bands and share one band, in the same order as
    // the model's names.
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n)
        columns << Column(SizeChartColumns::Increment(n), QString(), IncrementBand, SizeWidth, false);

    QList<TGridBand> bands = {
        {bdDescription, afterWash ? QStringLiteral("尺寸说明(洗水后)") : QStringLiteral("尺寸说明(洗水前)")},
        {bdPosition, QStringLiteral("部位")},
        {bdBasic, QStringLiteral("基本说明")},
        {bdFirstSample, QStringLiteral("初板尺码")},
        {bdSecondSample, QStringLiteral("复板尺码")},
        {bdTolerance, QStringLiteral("公差/档差")}};
    // Size bands have empty captions; the size name appears on the band's column instead.
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n)
        bands.append({bdFirstSize + n - 1, QString()});
    bands.append({IncrementBand, QStringLiteral("增量表")});

    setModel(FModel);
    setColumns(columns);
    setBands(bands);
    setColumnButton(TSizeChartModel::ColumnOf(SizeChartColumns::Grading()), true);
    // The chart's order is its point numbers: no sorting, no moving of bands or columns.
    tableView()->setSortingEnabled(false);
    header()->setSectionsMovable(false);
    // Editing starts on a double click, the platform edit key, any typed key or a click on a
    // selected cell; the model's flags still decide which cells accept it.
    tableView()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // A saved layout may change widths, never which sizes are shown.
    connect(this, &TGrid::layoutRestored, this, [this] { ApplySizes(FSizes, FView); });
}

void TSizeChartGrid::ApplySizes(const QStringList& sizes, TSizeType view)
{
    // Sizes beyond MaxSizes are dropped; the list and the view are kept so that layoutRestored can
    // apply them again.
    FSizes = sizes.mid(0, SizeChartColumns::MaxSizes);
    FView = view;
    // Each slot n shows either its measurement or its increment column, never both. For example,
    // sizes {S, M} in the size view show slots 1 and 2 captioned S and M, and hide every increment
    // column and every slot from 3 on.
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n) {
        const bool used = n <= FSizes.size();
        const QString caption = used ? FSizes.at(n - 1) : QString();
        const int size = TSizeChartModel::ColumnOf(SizeChartColumns::Size(n));
        const int increment = TSizeChartModel::ColumnOf(SizeChartColumns::Increment(n));
        setColumnCaption(size, caption);
        setColumnCaption(increment, caption);
        setColumnVisible(size, used && view != TSizeType::stIncrument);
        setColumnVisible(increment, used && view == TSizeType::stIncrument);
        // A used column whose width is zero gets SizeWidth, so that showing it makes it actually
        // appear.
        if (used && header()->sectionSize(size) <= 0)
            header()->resizeSection(size, SizeWidth);
        if (used && header()->sectionSize(increment) <= 0)
            header()->resizeSection(increment, SizeWidth);
    }
}

void TSizeChartGrid::ApplyHighlight(int baseIndex)
{
    for (int n = 1; n <= SizeChartColumns::MaxSizes; ++n) {
        // baseIndex is 1-based; 0 or any value outside 1…MaxSizes gives every column the invalid
        // QColor().
        const QColor color = n == baseIndex ? StandardSizeStyle() : QColor();
        setColumnHighlight(TSizeChartModel::ColumnOf(SizeChartColumns::Size(n)), color);
        setColumnHighlight(TSizeChartModel::ColumnOf(SizeChartColumns::Increment(n)), color);
    }
}

void TSizeChartGrid::PostEditor()
{
    TGridTableView* view = tableView();
    // Only an editor open on the current cell is affected; commitData makes the view write the
    // editor's value to the model, and closeEditor then closes it.
    if (QWidget* editor = view->indexWidget(view->currentIndex())) {
        emit view->itemDelegate()->commitData(editor);
        emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int TSizeChartGrid::CurrentRow() const
{
    const QModelIndex current = tableView()->currentIndex();
    // The view sits on a filter model, so the view row is mapped back to the source model's row.
    return current.isValid() ? filterModel()->mapToSource(current).row() : -1;
}

void TSizeChartGrid::SetCurrentRow(int row, const QString& column)
{
    // Out-of-range rows are ignored; an unknown or hidden column falls back to the first visible
    // column, or to 0 when none is visible.
    if (row < 0 || row >= FModel->rowCount())
        return;
    int c = TSizeChartModel::ColumnOf(column);
    if (c < 0 || !isColumnVisible(c)) {
        const QList<int> shown = visibleColumns();
        c = shown.isEmpty() ? 0 : shown.first();
    }
    const QModelIndex index = filterModel()->mapFromSource(FModel->index(row, c));
    tableView()->setCurrentIndex(index);
    tableView()->scrollTo(index);
}

QString TSizeChartGrid::CurrentColumnName() const
{
    const QModelIndex current = tableView()->currentIndex();
    // The view's column number is read directly as the model column, so the name comes straight
    // from ColumnNames.
    return current.isValid() ? TSizeChartModel::ColumnNames().value(current.column()) : QString();
}

QList<int> TSizeChartGrid::SelectedRows() const
{
    QList<int> rows;
    // selectedRows lists only fully selected rows; they are mapped to model rows and sorted so
    // callers get them in ascending order.
    for (const QModelIndex& index : tableView()->selectionModel()->selectedRows())
        rows << filterModel()->mapToSource(index).row();
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && CurrentRow() >= 0)
        rows << CurrentRow();
    return rows;
}
