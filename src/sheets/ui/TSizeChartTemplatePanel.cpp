/*
 * Builds a two-pane picker: a category tree at the left and a read-only, filterable grid of
 * template points at the right. SetLibrary rebuilds the tree and keeps every point in FPoints. A
 * click on a tree item passes that item's stored MID to ShowCategory, which refills FShown and the
 * grid model together, in the same order. A double click maps the view row back to the source
 * model row, and PickRow uses that row as an index into FShown. Because of this, FShown and the
 * model rows must stay aligned.
 */
#include "sheets/ui/TSizeChartTemplatePanel.h"

#include "lang/Texts.h"
#include "sheets/ui/SizeChartTexts.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"
#include "widgets/TRowTableModel.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Each tree item stores its category MID under this role, so a click can recover the key without a
// lookup.
constexpr int MidRole = Qt::UserRole;
}

TSizeChartTemplatePanel::TSizeChartTemplatePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SizeChartTemplatePanel"));
    tv_Category = new QTreeWidget(this);
    tv_Category->setObjectName(QStringLiteral("tv_Category"));
    tv_Category->setHeaderHidden(true);
    grd_Points = new TGrid(this);
    grd_Points->setViewName(QStringLiteral("tv_SizeTemplate"));
    // These headers follow the column captions below, and their order must match the order of the
    // values pushed for each row in ShowCategory.
    FModel = new TRowTableModel({QStringLiteral("尺寸分类"), QStringLiteral("量度编码"), QStringLiteral("位置(中)"),
                                 QStringLiteral("位置(英)"), QStringLiteral("尺寸"), QStringLiteral("公差(±)"),
                                 QStringLiteral("量度要求"), QStringLiteral("单位")},
                                this);
    grd_Points->setModel(FModel);
    TGridColumn english(QStringLiteral("cPositionEN"), QStringLiteral("位置(英)"));
    // The English position stays in the model but is hidden, so the value positions of each row
    // still line up with the columns.
    english.Visible = false;
    grd_Points->setColumns({{QStringLiteral("cType"), QStringLiteral("尺寸分类")},
                            {QStringLiteral("cNumber"), QStringLiteral("量度编码")},
                            {QStringLiteral("cPositionCN"), QStringLiteral("位置(中)")},
                            english,
                            {QStringLiteral("cKsize"), QStringLiteral("尺寸"), TColumnKind::Text, 60},
                            {QStringLiteral("cTolerance"), QStringLiteral("公差(±)"), TColumnKind::Text, 60},
                            {QStringLiteral("cdesc"), QStringLiteral("量度要求")},
                            {QStringLiteral("cUnit"), QStringLiteral("单位"), TColumnKind::Text, 50}});
    grd_Points->setFilterRowVisible(true);
    // Editing is switched off because the grid is only used for picking.
    grd_Points->tableView()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* note = new QLabel(FormText(SizeChartTexts::DoubleClickToPick), this);
    note->setObjectName(QStringLiteral("lbl_Note"));

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(grd_Points, 1);
    rightLayout->addWidget(note);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tv_Category);
    splitter->addWidget(right);
    splitter->setSizes({180, 520});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // The click hands ShowCategory the MID stored on the item by SetLibrary.
    connect(tv_Category, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowCategory(item->data(0, MidRole).toString()); });
    // The view shows the filter model's rows, so the index is mapped to the source model first.
    // That source row equals the point's position in FShown because ShowCategory fills both
    // together. Without the mapping, a filtered grid would pick the wrong point.
    connect(grd_Points->tableView(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { PickRow(grd_Points->filterModel()->mapToSource(index).row()); });
}

void TSizeChartTemplatePanel::SetLibrary(const QList<TypeNode>& categories, const QList<TSizeTemplatePoint>& points)
{
    tv_Category->clear();
    // Parents must arrive before their children. A node whose PreMID is not yet in the hash
    // becomes a top-level item. A repeated MID replaces the hash entry, so later children attach
    // to the last item with that MID.
    QHash<QString, QTreeWidgetItem*> items;
    for (const TypeNode& node : categories) {
        QTreeWidgetItem* parent = items.value(node.PreMID);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv_Category);
        item->setText(0, node.TypeName);
        item->setData(0, MidRole, node.MID);
        items.insert(node.MID, item);
    }
    tv_Category->expandAll();
    // The full list is kept so that each category click can filter it again without another read.
    FPoints = points;
    // An empty key shows every point, so a newly set library starts unfiltered.
    ShowCategory(QString());
}

void TSizeChartTemplatePanel::ShowCategory(const QString& categoryMid)
{
    // FShown is rebuilt in step with the rows, so row N of the model is always FShown[N].
    FShown.clear();
    std::vector<QVariantList> rows;
    for (const TSizeTemplatePoint& p : std::as_const(FPoints)) {
        // A point is skipped only when a category is given and its LID differs from it.
        if (!categoryMid.isEmpty() && p.LID != categoryMid)
            continue;
        FShown << p;
        rows.push_back({p.Type, p.Number, p.PositionCN, p.PositionEN, p.KSize, p.Tolerance, p.Desc, p.Unit});
    }
    FModel->setRows(std::move(rows));
}

void TSizeChartTemplatePanel::PickRow(int row)
{
    // An out-of-range row, such as -1 from an invalid index, emits nothing.
    if (row >= 0 && row < FShown.size())
        emit PointPicked(FShown.at(row));
}
