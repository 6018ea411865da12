/*
 * Runs the classification dialog over the type tree named by NormalType. reload rebuilds the tree
 * model Qry_Type from TypeTreeRepository, and each write path calls it afterwards with the MID
 * that should be current. The toolbar moves FEditMode between Browse, Insert and Edit, and
 * updateState sets the tree, the edit panel and the actions from that mode. eventFilter catches
 * mouse events on the tree viewport to record the pressed node, list its entries in the selection
 * grid, and turn a drag within one parent into a position swap. On OK, Choice reads the current
 * node and the checked grid rows.
 */
#include "sheets/ui/TNormalDataFrm.h"

#include "sheets/NewRowKey.h"

#include "db/DbErrors.h"
#include "db/TDMSystem.h"
#include "db/TypeTreeRepository.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/ClassificationStore.h"
#include "sheets/ui/ClassificationTexts.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolBar>
#include <QTreeView>
#include <QUuid>
#include <QVBoxLayout>

namespace {
// Item data roles for the node fields, starting one past Qt::UserRole. In the selection grid only
// the check item of each row carries RoleMID and RoleLevel.
enum Role
{
    RoleMID = Qt::UserRole + 1,
    RolePreMID,
    RoleTypeNo,
    RoleDesc,
    RoleLevel,
};

// Column order of Qry_SelNormalData; it must match both the four columns given to setColumns and
// the order of the items appended in loadEntries.
enum EntryColumn
{
    ColSelect,
    ColTypeNo,
    ColTypeName,
    ColDesc,
};

// Creates an action owned by parent, with its object name taken from a Latin-1 C string; the
// helpers below do the same for labels, line edits and buttons.
QAction* action(QObject* parent, const char* name, const QString& text)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Cells built here cannot be edited in place, so tree nodes change only through the edit panel and
// SaveNode.
QStandardItem* readOnly(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}
} // namespace

// NormalType starts as PatternStages and Choose overwrites it before exec. Nothing is loaded here,
// because showEvent calls LoadData on every show.
TNormalDataFrm::TNormalDataFrm(TModuleContext& context, QWidget* parent)
    : TModuleDialog(context, parent), NormalType(ClassificationNames::PatternStages)
{
    setObjectName(QStringLiteral("NormalDataFrm"));
    setWindowTitle(QStringLiteral("规范数据"));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    tb_New = action(this, "tb_New", QStringLiteral("新增"));
    tb_Edit = action(this, "tb_Edit", QStringLiteral("编辑"));
    tb_Delete = action(this, "tb_Delete", QStringLiteral("删除"));
    tb_Save = action(this, "tb_Save", QStringLiteral("保存"));
    tb_Cancel = action(this, "tb_Cancel", QStringLiteral("取消"));
    ToolBar1->addActions({tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel});
    connect(tb_New, &QAction::triggered, this, &TNormalDataFrm::NewNode);
    connect(tb_Edit, &QAction::triggered, this, &TNormalDataFrm::EditNode);
    connect(tb_Delete, &QAction::triggered, this, &TNormalDataFrm::DeleteNode);
    connect(tb_Save, &QAction::triggered, this, &TNormalDataFrm::SaveNode);
    connect(tb_Cancel, &QAction::triggered, this, &TNormalDataFrm::CancelEdit);

    auto* left = new QWidget(this);
    Qry_Type = new QStandardItemModel(this);
    dxDBTreeView1 = new QTreeView(left);
    dxDBTreeView1->setObjectName(QStringLiteral("dxDBTreeView1"));
    dxDBTreeView1->setHeaderHidden(true);
    dxDBTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDBTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click belongs to ActivateNode, which may close the dialog, so the view must not
    // also expand or collapse the row.
    dxDBTreeView1->setExpandsOnDoubleClick(false);
    dxDBTreeView1->setModel(Qry_Type);
    // The filter sits on the viewport because that widget receives the mouse events at item
    // positions used for pressing and dragging.
    dxDBTreeView1->viewport()->installEventFilter(this);
    connect(dxDBTreeView1, &QTreeView::doubleClicked, this, &TNormalDataFrm::ActivateNode);

    pm_Tree = new QMenu(this);
    pm_Tree->setObjectName(QStringLiteral("pm_Tree"));
    act_ExpandAll = action(pm_Tree, "act_ExpandAll", QStringLiteral("全部展开"));
    act_CollapseAll = action(pm_Tree, "act_CollapseAll", QStringLiteral("全部收缩"));
    pm_Tree->addActions({act_ExpandAll, act_CollapseAll});
    connect(act_ExpandAll, &QAction::triggered, dxDBTreeView1, &QTreeView::expandAll);
    connect(act_CollapseAll, &QAction::triggered, dxDBTreeView1, &QTreeView::collapseAll);
    // The position arrives in viewport coordinates. The signal fires only while LoadData has set
    // CustomContextMenu, which happens only when the toolbar is shown.
    connect(dxDBTreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Tree->popup(dxDBTreeView1->viewport()->mapToGlobal(pos)); });

    lbl_Hint = new QLabel(left);
    lbl_Hint->setObjectName(QStringLiteral("lbl_Hint"));
    lbl_Hint->setWordWrap(true);
    lbl_DragHint = label(left, "lbl_DragHint", QStringLiteral("可拖动同一层中的节点进行排序"));

    pnl_Edit = new QWidget(left);
    pnl_Edit->setObjectName(QStringLiteral("pnl_Edit"));
    edt_Parent = edit(pnl_Edit, "edt_Parent");
    edt_Parent->setReadOnly(true);
    edt_TypeNo = edit(pnl_Edit, "edt_TypeNo");
    edt_TypeName = edit(pnl_Edit, "edt_TypeName");
    edt_Desc = edit(pnl_Edit, "edt_Desc");
    auto* form = new QFormLayout(pnl_Edit);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(label(pnl_Edit, "lbl_Parent", QStringLiteral("上级名称")), edt_Parent);
    form->addRow(label(pnl_Edit, "lbl_TypeNo", QStringLiteral("编号")), edt_TypeNo);
    form->addRow(label(pnl_Edit, "lbl_TypeName", QStringLiteral("名称")), edt_TypeName);
    form->addRow(label(pnl_Edit, "lbl_Desc", QStringLiteral("备注")), edt_Desc);

    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(dxDBTreeView1, 1);
    leftLayout->addWidget(lbl_Hint);
    leftLayout->addWidget(lbl_DragHint);
    leftLayout->addWidget(pnl_Edit);

    pnl_Sel = new QWidget(this);
    pnl_Sel->setObjectName(QStringLiteral("pnl_Sel"));
    // Four columns, matching the grid columns declared below.
    Qry_SelNormalData = new QStandardItemModel(0, 4, this);
    grd_SelNormalData = new TGrid(pnl_Sel);
    grd_SelNormalData->setObjectName(QStringLiteral("grd_SelNormalData"));
    grd_SelNormalData->setViewName(QStringLiteral("tv_SelNormalData"));
    grd_SelNormalData->setColumns({
        {QStringLiteral("bselect"), QStringLiteral("选择"), TColumnKind::Check, 40},
        {QStringLiteral("cTypeNo"), QStringLiteral("编号"), TColumnKind::Text, 60},
        {QStringLiteral("cTypeName"), QStringLiteral("名称"), TColumnKind::Text, 90},
        {QStringLiteral("cDesc"), QStringLiteral("备注"), TColumnKind::Text, 90},
    });
    grd_SelNormalData->setModel(Qry_SelNormalData);
    btn_SelAll = button(pnl_Sel, "btn_SelAll", QStringLiteral("全选"));
    btn_OK = button(pnl_Sel, "btn_OK", QStringLiteral("确 定(&O)"));
    btn_Cancel = button(pnl_Sel, "btn_Cancel", QStringLiteral("取 消(&C)"));
    connect(btn_SelAll, &QPushButton::clicked, this, &TNormalDataFrm::SelectAll);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_SelAll);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* selLayout = new QVBoxLayout(pnl_Sel);
    selLayout->setContentsMargins(0, 0, 0, 0);
    selLayout->addWidget(grd_SelNormalData, 1);
    selLayout->addLayout(buttons);

    spl_Sel = new QSplitter(Qt::Horizontal, this);
    spl_Sel->setObjectName(QStringLiteral("spl_Sel"));
    spl_Sel->addWidget(left);
    spl_Sel->addWidget(pnl_Sel);
    spl_Sel->setStretchFactor(0, 1);
    spl_Sel->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(spl_Sel, 1);
    Prepare();
    // The dialog starts in Browse, so the edit panel is hidden and only New, Edit and Delete are
    // enabled.
    updateState();
}

std::optional<TNormalDataChoice> TNormalDataFrm::Choose(TModuleContext& context, QWidget* parent,
                                                        const QString& normalType, const QString& caption, bool canEdit,
                                                        bool selectEntries)
{
    TNormalDataFrm dialog(context, parent);
    // These fields must be set before exec, because showEvent reads NormalType, bCanSelNormalData
    // and the toolbar's hidden state when it loads.
    dialog.NormalType = normalType;
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.ToolBar1->setHidden(!canEdit);
    dialog.bCanSelNormalData = selectEntries;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The choice is read after exec returns, while the dialog and its models still exist.
    return dialog.Choice();
}

void TNormalDataFrm::Maintain(TModuleContext& context, QWidget* parent, const QString& normalType,
                              const QString& caption)
{
    // The result is dropped, and selectEntries keeps its default of false, so no entries panel is
    // shown.
    Choose(context, parent, normalType, caption, true);
}

std::optional<TClassificationPick> ChooseClassificationDialog(TModuleContext& context, QWidget* parent,
                                                              const QString& rootName, const QString& caption,
                                                              bool canEdit)
{
    const std::optional<TNormalDataChoice> choice = TNormalDataFrm::Choose(context, parent, rootName, caption, canEdit);
    // An OK without a current node still gives nullopt.
    if (!choice || choice->Node.MID.isEmpty())
        return std::nullopt;
    return choice->Node;
}

void TNormalDataFrm::showEvent(QShowEvent* event)
{
    // The change flags are reset on every show, so after a dialog closes they describe only that
    // showing.
    StyleTypeChanged = false;
    bSerailChange = false;
    // The dialog is wider (515 instead of 340) when the entries panel is shown beside the tree.
    resize(bCanSelNormalData ? 515 : 340, 400);
    pnl_Sel->setVisible(bCanSelNormalData);
    LoadData();
    TModuleDialog::showEvent(event);
}

bool TNormalDataFrm::toolbarShown() const
{
    // isHidden reflects the explicit hide done in Choose even before the dialog is visible, while
    // isVisible would be false for every child at that point.
    return !ToolBar1->isHidden();
}

bool TNormalDataFrm::isStyle() const
{
    return NormalType == ClassificationNames::Style;
}

bool TNormalDataFrm::CanDragNodes() const
{
    return isStyle() && toolbarShown() && Context().DM().IsManager();
}

void TNormalDataFrm::LoadData()
{
    // A failure to create the root is reported, but loading still goes on with whatever the tree
    // holds.
    if (const Result<QString> root = TypeTreeRepository(Context().DM().Data()).EnsureRoot(NormalType); !root)
        Context().Dialogs().error(this, root.message());
    reload(QString());
    if (isStyle()) {
        lbl_Hint->setText(
            FormText(toolbarShown() ? ClassificationTexts::StyleHintEdit : ClassificationTexts::StyleHintPick));
    }
    lbl_Hint->setVisible(isStyle());
    lbl_DragHint->setVisible(CanDragNodes());
    // Without the toolbar the tree is a pure picker: no menu.
    dxDBTreeView1->setContextMenuPolicy(toolbarShown() ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TNormalDataFrm::reload(const QString& currentMid)
{
    // Clearing the model also drops the current index; the caller's currentMid restores it after
    // the rebuild.
    Qry_Type->clear();
    const Result<QList<TypeNode>> nodes = TypeTreeRepository(Context().DM().Data()).Subtree(NormalType, toolbarShown());
    if (!nodes)
        Context().Dialogs().error(this, nodes.message());
    QHash<QString, QStandardItem*> items;
    // When the read fails, an empty list is used, so the tree is left empty after the error.
    for (const TypeNode& node : nodes ? nodes.value() : QList<TypeNode>()) {
        QStandardItem* item = readOnly(node.TypeName);
        item->setData(node.MID, RoleMID);
        item->setData(node.PreMID, RolePreMID);
        item->setData(node.TypeNo, RoleTypeNo);
        item->setData(node.Desc, RoleDesc);
        item->setData(node.Level, RoleLevel);
        if (isStyle() && node.Level <= 1) { // the root and the categories
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        // A node whose PreMID is not among the items loaded so far, such as the root, becomes a
        // top-level row.
        items.insert(node.MID, item);
        // The procedure lists parents before their children.
        if (QStandardItem* parent = items.value(node.PreMID))
            parent->appendRow(item);
        else
            Qry_Type->appendRow(item);
    }
    dxDBTreeView1->expandAll();
    if (!currentMid.isEmpty())
        SetCurrent(currentMid);
    updateState();
}

QModelIndex TNormalDataFrm::IndexOf(const QString& mid) const
{
    // Searches column 0 recursively from the first top-level row and takes the first exact match.
    // The result is invalid when the MID is absent or the model is empty.
    const QModelIndexList found =
        Qry_Type->match(Qry_Type->index(0, 0), RoleMID, mid, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void TNormalDataFrm::SetCurrent(const QString& mid)
{
    if (const QModelIndex index = IndexOf(mid); index.isValid())
        dxDBTreeView1->setCurrentIndex(index);
}

QModelIndex TNormalDataFrm::currentIndex() const
{
    return dxDBTreeView1->currentIndex();
}

// The Level the repository gave the node, as opposed to viewLevelOf, which counts parents in the
// model.
int TNormalDataFrm::levelOf(const QModelIndex& index) const
{
    return index.data(RoleLevel).toInt();
}

int TNormalDataFrm::viewLevelOf(const QModelIndex& index) const
{
    // Counts the ancestors: a top-level row gives 0 and its child gives 1.
    int level = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++level;
    return level;
}

std::optional<TypeNode> TNormalDataFrm::CurrentNode() const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return std::nullopt;
    // Rebuilds the node from the item roles; TypeName comes from the displayed text.
    TypeNode node;
    node.MID = index.data(RoleMID).toString();
    node.PreMID = index.data(RolePreMID).toString();
    node.TypeName = index.data(Qt::DisplayRole).toString();
    node.TypeNo = index.data(RoleTypeNo).toString();
    node.Desc = index.data(RoleDesc).toString();
    node.Level = levelOf(index);
    return node;
}

TNormalDataChoice TNormalDataFrm::Choice() const
{
    TNormalDataChoice choice;
    // Node stays default, with an empty MID, when nothing is current.
    if (const std::optional<TypeNode> node = CurrentNode())
        choice.Node = {node->MID, node->TypeName, node->Level};
    // Marked lists the checked rows in grid order, taking MID and level from the check item and
    // the name from the ColTypeName cell.
    for (int row = 0; row < Qry_SelNormalData->rowCount(); ++row) {
        const QStandardItem* mark = Qry_SelNormalData->item(row, ColSelect);
        if (mark->checkState() == Qt::Checked)
            choice.Marked << TClassificationPick{mark->data(RoleMID).toString(),
                                                 Qry_SelNormalData->item(row, ColTypeName)->text(),
                                                 mark->data(RoleLevel).toInt()};
    }
    return choice;
}

void TNormalDataFrm::updateState()
{
    const bool editing = IsEditing();
    // The tree is disabled while editing so the current node cannot change under FEditMID and
    // FEditParent.
    dxDBTreeView1->setEnabled(!editing);
    pnl_Edit->setVisible(editing);
    tb_New->setEnabled(!editing);
    tb_Edit->setEnabled(!editing);
    tb_Delete->setEnabled(!editing);
    tb_Save->setEnabled(editing);
    tb_Cancel->setEnabled(editing);
}

void TNormalDataFrm::setEditMode(EditMode mode)
{
    FEditMode = mode;
    updateState();
}

bool TNormalDataFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != dxDBTreeView1->viewport())
        return TModuleDialog::eventFilter(watched, event);
    // mouse is read only in the mouse-event cases below.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // The press position is the origin from which the drag distance is measured.
            FPressPos = mouse->position().toPoint();
            FDragging = false;
            PressNode(dxDBTreeView1->indexAt(FPressPos));
        }
        break;
    case QEvent::MouseMove:
        // A drag starts only when the Manhattan distance from the press reaches startDragDistance;
        // a press at (10,10) and a move to (13,12) gives 5.
        if ((mouse->buttons() & Qt::LeftButton) && CanDragNodes() && !SelNode.isEmpty() &&
            (mouse->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance())
            FDragging = true;
        break;
    case QEvent::MouseButtonRelease:
        if (FDragging && mouse->button() == Qt::LeftButton) {
            FDragging = false;
            DropNode(dxDBTreeView1->indexAt(mouse->position().toPoint()));
            // The release that ends a drag is consumed so the view does not also act on it.
            return true;
        }
        break;
    default:
        break;
    }
    // Presses and moves always pass on, so the view still changes the current row and emits
    // doubleClicked.
    return TModuleDialog::eventFilter(watched, event);
}

void TNormalDataFrm::PressNode(const QModelIndex& index)
{
    // Presses during an edit are ignored, although the tree is already disabled then.
    if (!index.isValid() || IsEditing())
        return;
    dxDBTreeView1->setCurrentIndex(index);
    // Only nodes below a top-level row update SelNode, ParentNode and SelLvl; pressing a top-level
    // row leaves the values from the previous press.
    if (const int level = viewLevelOf(index); level >= 1) {
        SelNode = index.data(RoleMID).toString();
        ParentNode = index.parent().data(RoleMID).toString();
        SelLvl = level;
    }
    // Entries are listed for any valid pressed node, including a top-level one.
    if (bCanSelNormalData)
        loadEntries(index);
}

void TNormalDataFrm::loadEntries(const QModelIndex& index)
{
    // Each press replaces the grid, so the marks made under the previous node are lost.
    Qry_SelNormalData->removeRows(0, Qry_SelNormalData->rowCount());
    const Result<QList<TypeNode>> entries =
        TypeTreeRepository(Context().DM().Data()).Descendants(index.data(RoleMID).toString());
    if (!entries) {
        Context().Dialogs().error(this, entries.message());
        return;
    }
    const int baseLevel = levelOf(index);
    for (const TypeNode& entry : entries.value()) {
        auto* mark = new QStandardItem;
        mark->setCheckable(true);
        mark->setEditable(false);
        mark->setCheckState(Qt::Unchecked);
        mark->setData(entry.MID, RoleMID);
        // The entry's Level is added to the pressed node's level; a pressed node at level 1 with
        // an entry of Level 2 gives 3.
        mark->setData(baseLevel + entry.Level, RoleLevel);
        Qry_SelNormalData->appendRow({mark, readOnly(entry.TypeNo), readOnly(entry.TypeName), readOnly(entry.Desc)});
    }
}

void TNormalDataFrm::SelectAll()
{
    for (int row = 0; row < Qry_SelNormalData->rowCount(); ++row)
        Qry_SelNormalData->item(row, ColSelect)->setCheckState(Qt::Checked);
}

void TNormalDataFrm::ActivateNode(const QModelIndex& index)
{
    if (!index.isValid() || IsEditing())
        return;
    // While SelLvl is -1, that is before any press at depth 1 or below, every node is accepted.
    // Otherwise a node at another depth is refused, and the warning shows SelLvl + 1 in place of
    // "%d", so depth 2 shows 3.
    if (SelLvl >= 1 && viewLevelOf(index) != SelLvl) {
        Context().Notices().Warning(
            Txt(TTextId::ChooseLevel).replace(QLatin1String("%d"), QString::number(SelLvl + 1)));
        return;
    }
    dxDBTreeView1->setCurrentIndex(index);
    accept();
}

bool TNormalDataFrm::DropNode(const QModelIndex& target)
{
    const QModelIndex dragged = IndexOf(SelNode);
    // A drop is accepted only on a different node with the same parent and depth as the dragged
    // one, while dragging is still allowed.
    if (!CanDragNodes() || !dragged.isValid() || !target.isValid() || target == dragged ||
        viewLevelOf(target) != viewLevelOf(dragged) || target.parent() != dragged.parent())
        return false;
    KNode1 = SelNode;
    KNode2 = target.data(RoleMID).toString();
    // KNode1 and KNode2 keep the swapped pair. Both outcomes reload with the dragged node current,
    // so after an error the tree again shows what the store holds.
    if (const Status swapped = TypeTreeRepository(Context().DM().Data()).SwapPositions(KNode1, KNode2); !swapped) {
        Context().Dialogs().error(this, swapped.message());
        reload(KNode1);
        return false;
    }
    reload(KNode1);
    // The order changed during this showing; showEvent clears the flag again.
    bSerailChange = true;
    return true;
}

void TNormalDataFrm::NewNode()
{
    const QModelIndex parent = currentIndex();
    if (IsEditing() || !parent.isValid())
        return;
    // The new node goes one level below the current node.
    const int level = levelOf(parent);
    // Leaf levels take no children: level 2 in "款式", and level 1 in the design and pattern stages.
    // In PatternStages the root (level 0) accepts a new child, but a level 1 node is refused.
    const bool leafLevel =
        (isStyle() && level == 2) ||
        ((NormalType == ClassificationNames::DesignStages || NormalType == ClassificationNames::PatternStages) &&
         level == 1);
    if (leafLevel) {
        Context().Notices().Warning(FormText(ClassificationTexts::CannotAddHere));
        return;
    }
    // The key is made now and sent with the insert, so SaveNode and reload can find the node by it
    // afterwards.
    FEditMID = NewRowKey();
    FEditParent = parent.data(RoleMID).toString();
    FEditLevel = level + 1;
    // PreName is cleared so that saving a new node never sets StyleTypeChanged.
    PreName.clear();
    edt_Parent->setText(parent.data().toString());
    for (QLineEdit* e : {edt_TypeNo, edt_TypeName, edt_Desc})
        e->clear();
    setEditMode(EditMode::Insert);
    edt_TypeName->setFocus();
}

void TNormalDataFrm::EditNode()
{
    const QModelIndex index = currentIndex();
    if (IsEditing())
        return;
    if (!index.isValid()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // The root, at level 0, can be neither edited nor deleted.
    if (levelOf(index) == 0) {
        Context().Notices().Warning(FormText(ClassificationTexts::RootRefused));
        return;
    }
    FEditMID = index.data(RoleMID).toString();
    FEditParent = index.data(RolePreMID).toString();
    FEditLevel = levelOf(index);
    // The old name is kept only for "款式"; SaveNode compares it with the saved name to flag
    // StyleTypeChanged.
    PreName = isStyle() ? index.data().toString() : QString();
    edt_Parent->setText(index.parent().data().toString());
    edt_TypeNo->setText(index.data(RoleTypeNo).toString());
    edt_TypeName->setText(index.data().toString());
    edt_Desc->setText(index.data(RoleDesc).toString());
    setEditMode(EditMode::Edit);
    edt_TypeName->setFocus();
}

void TNormalDataFrm::DeleteNode()
{
    const QModelIndex index = currentIndex();
    if (IsEditing())
        return;
    if (!index.isValid()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (levelOf(index) == 0) {
        Context().Notices().Warning(FormText(ClassificationTexts::RootRefused));
        return;
    }
    // This early check uses the loaded tree only; RemoveLeaf checks again in the store.
    if (Qry_Type->hasChildren(index)) {
        Context().Notices().Warning(FormText(ClassificationTexts::HasChildren));
        return;
    }
    const QString question =
        isStyle() ? FormText(ClassificationTexts::StyleDeleteWarning) + QLatin1Char('\n') + Txt(TTextId::DeleteQuestion)
                  : Txt(TTextId::DeleteQuestion);
    if (Context().Dialogs().question(this, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString mid = index.data(RoleMID).toString();
    const QString parentMid = index.data(RolePreMID).toString();
    // The tree shown may be old: the removal checks for children under the node's lock.
    const Status removed = TypeTreeRepository(Context().DM().Data()).RemoveLeaf(mid);
    if (removed.is(TTypeTreeError::HasChildren))
        Context().Notices().Warning(FormText(ClassificationTexts::HasChildren));
    else if (removed.is(TDbError::NotFound))
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
    else if (!removed)
        Context().Dialogs().error(this, removed.message());
    // NotFound means the node is already gone, so the tree reloads with the parent current just as
    // after a removal. Any other failure reloads with the node itself current.
    if (removed.ok() || removed.is(TDbError::NotFound)) {
        if (isStyle())
            StyleTypeChanged = true;
        if (removed.ok())
            Context().Notices().Info(Txt(TTextId::Deleted));
    }
    reload(removed.ok() || removed.is(TDbError::NotFound) ? parentMid : mid);
}

bool TNormalDataFrm::siblingBears(const QModelIndex& parent, const QString& name) const
{
    // An invalid parent yields no rows, so nodes with no loaded parent are not checked here.
    const int rows = parent.isValid() ? Qry_Type->rowCount(parent) : 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex sibling = Qry_Type->index(row, 0, parent);
        // The server compares names without case; so does this early check.
        if (sibling.data(RoleMID).toString() != FEditMID &&
            sibling.data().toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TNormalDataFrm::SaveNode()
{
    // Outside editing there is nothing to write, and the call counts as success.
    if (!IsEditing())
        return true;
    const QString name = edt_TypeName->text().trimmed();
    if (name.isEmpty()) {
        Context().Notices().Warning(FormText(ClassificationTexts::NameRequired));
        edt_TypeName->setFocus();
        return false;
    }
    if (siblingBears(IndexOf(FEditParent), name)) {
        Context().Notices().Warning(FormText(ClassificationTexts::NameTaken));
        edt_TypeName->setFocus();
        return false;
    }
    const bool isNew = FEditMode == EditMode::Insert;
    TStyleLevel level = TStyleLevel::None;
    // Level 1 maps to Category and any other level to Series; this value is used only for edits at
    // level 1 or 2.
    const TStyleLevel nodeLevel = FEditLevel == 1 ? TStyleLevel::Category : TStyleLevel::Series;
    const QString oldName = isNew ? QString() : IndexOf(FEditMID).data().toString();
    // Only renaming a "款式" category or series can reach the records, and only when RenamesRecords
    // says the rename does so; otherwise level stays None for Save.
    if (!isNew && isStyle() && (FEditLevel == 1 || FEditLevel == 2) &&
        ClassificationStore::RenamesRecords(nodeLevel, oldName, name)) {
        // Asked before anything is written: Cancel leaves the node and its records as they are.
        if (Context().Dialogs().question(this, FormText(ClassificationTexts::RenameQuestion),
                                         QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
            return false;
        level = nodeLevel;
    }
    TypeNode node;
    node.MID = FEditMID;
    node.PreMID = FEditParent;
    node.TypeName = name;
    // TypeNo is trimmed, but Desc is stored exactly as typed.
    node.TypeNo = edt_TypeNo->text().trimmed();
    node.Desc = edt_Desc->text();
    const Result<TypeNodeWrite> saved = ClassificationStore(Context().DM().Data()).Save(node, isNew, level);
    // A name clash found by the store keeps the edit open, just like the local check.
    if (saved.is(TTypeTreeError::NameTaken)) {
        Context().Notices().Warning(FormText(ClassificationTexts::NameTaken));
        edt_TypeName->setFocus();
        return false;
    }
    // The node vanished: editing ends and the tree reloads at the parent, yet false is returned
    // because nothing was written.
    if (saved.is(TDbError::NotFound)) {
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
        setEditMode(EditMode::Browse);
        reload(FEditParent);
        return false;
    }
    if (!saved) {
        Context().Dialogs().error(this, saved.message());
        return false;
    }
    // StyleTypeChanged is set only when an edited "款式" name really changed; a change of case alone
    // is ignored.
    if (isStyle() && !PreName.isEmpty() && PreName.compare(name, Qt::CaseInsensitive) != 0)
        StyleTypeChanged = true;
    Context().Notices().Info(Txt(TTextId::Done));
    setEditMode(EditMode::Browse);
    reload(node.MID);
    return true;
}

void TNormalDataFrm::CancelEdit()
{
    // The panel texts are left as typed; the next NewNode or EditNode overwrites them.
    setEditMode(EditMode::Browse);
}
