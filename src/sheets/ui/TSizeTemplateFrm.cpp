/*
 * Runs the size-template library dialog: a category tree on the left and, on the right, a grid of
 * the points in the clicked category. A click on the tree sets FCategoryMid and reloadCategory
 * reads that category's points into FModel. In edit mode the toolbar opens one row at a time in
 * the model, and SavePoint writes it through SizeTemplateRepository before reloading. In select
 * mode the user ticks rows, and after the dialog is accepted TickedPoints reads those points again
 * by key. updateState runs after each change of state so that the tree and the toolbar actions
 * follow FModel's editing flag.
 */
#include "sheets/ui/TSizeTemplateFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/IReferenceDialogs.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/NewRowKey.h"
#include "sheets/SizeTemplateRepository.h"
#include "sheets/TSizeTemplateModel.h"
#include "sheets/ui/SizeDialogTexts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Tree items keep their category MID under this role; ShowCategory and categoryName find a node by
// it.
constexpr int MidRole = Qt::UserRole;

// The unit cell: a drop-down of the basic units (a unit no longer listed stays choosable).
class TUnitDelegate : public QStyledItemDelegate
{
public:
    // The delegate keeps a reference to the frame's FUnits rather than a copy, so units assigned
    // later by LoadData are offered in editors opened afterwards.
    TUnitDelegate(const QStringList& units, QObject* parent) : QStyledItemDelegate(parent), FUnits(units) {}

    // Each edit gets a fresh combo box, filled with the units known at that moment.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(FUnits);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const QString unit = index.data(Qt::EditRole).toString();
        // A cell value missing from the list is put at the top so it still shows and can be kept;
        // with units {cm, inch} and a cell holding "mm", the box becomes {mm, cm, inch} and "mm"
        // is selected.
        if (box->findText(unit) < 0)
            box->insertItem(0, unit);
        box->setCurrentIndex(box->findText(unit));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Writes the combo's current text, so the model only gets units shown in the box,
        // including an inserted old one.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    const QStringList& FUnits;
};

// Takes over what an open cell editor holds, as leaving the cell would.
void commitOpenEditor(QAbstractItemView* view)
{
    // SavePoint calls this before reading the edited point; without it the text still in an open
    // editor would not reach the model and would be lost.
    const QModelIndex current = view->currentIndex();
    if (QWidget* editor = view->indexWidget(current)) {
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
        // The commit has to come before the close, because closing the editor first would throw
        // its contents away.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
}

// Object names are set so widgets and actions can be found by name.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QAction* action(QObject* parent, const char* name, const QString& text)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QLatin1String(name));
    return a;
}
} // namespace

TSizeTemplateFrm::TSizeTemplateFrm(TModuleContext& context, TSizeTemplateEditType editType, QWidget* parent)
    : TModuleDialog(context, parent), FEditType(editType)
{
    setObjectName(QStringLiteral("SizeTemplateFrm"));
    setWindowTitle(QStringLiteral("尺寸模板"));
    FModel = new TSizeTemplateModel(this);
    // Ticks are turned on only when picking; in edit mode the model has no check state.
    FModel->SetTickable(editType == TSizeTemplateEditType::stetSelect);

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_New = action(this, "tb_New", QStringLiteral("新增"));
    tb_Edit = action(this, "tb_Edit", QStringLiteral("编辑"));
    tb_Delete = action(this, "tb_Delete", QStringLiteral("删除"));
    tb_Save = action(this, "tb_Save", QStringLiteral("保存"));
    tb_Cancel = action(this, "tb_Cancel", QStringLiteral("取消"));
    tb_Main->addActions({tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel});
    // Every toolbar action goes to a slot of this frame; which ones are enabled is decided by
    // updateState.
    connect(tb_New, &QAction::triggered, this, &TSizeTemplateFrm::NewPoint);
    connect(tb_Edit, &QAction::triggered, this, &TSizeTemplateFrm::EditPoint);
    connect(tb_Delete, &QAction::triggered, this, &TSizeTemplateFrm::DeletePoint);
    connect(tb_Save, &QAction::triggered, this, &TSizeTemplateFrm::SavePoint);
    connect(tb_Cancel, &QAction::triggered, this, &TSizeTemplateFrm::CancelEdit);

    tv_Category = new QTreeWidget(this);
    tv_Category->setObjectName(QStringLiteral("tv_Category"));
    tv_Category->setHeaderHidden(true);
    tv_Category->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_Category = new QMenu(this);
    pm_Category->setObjectName(QStringLiteral("pm_Category"));
    N_SetCategory = action(pm_Category, "N_SetCategory", QStringLiteral("设定尺寸模板分类"));
    N_CollapseAll = action(pm_Category, "N_CollapseAll", QStringLiteral("全部收起"));
    N_ExpandAll = action(pm_Category, "N_ExpandAll", QStringLiteral("全部展开"));
    pm_Category->addActions({N_SetCategory, N_CollapseAll, N_ExpandAll});
    connect(N_SetCategory, &QAction::triggered, this, &TSizeTemplateFrm::EditCategories);
    connect(N_CollapseAll, &QAction::triggered, tv_Category, &QTreeWidget::collapseAll);
    connect(N_ExpandAll, &QAction::triggered, tv_Category, &QTreeWidget::expandAll);
    // The menu opens at the click point, mapped from viewport coordinates to global ones.
    connect(tv_Category, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Category->popup(tv_Category->viewport()->mapToGlobal(pos)); });
    connect(tv_Category, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowCategory(item->data(0, MidRole).toString()); });

    grd_Template = new TGrid(this);
    grd_Template->setObjectName(QStringLiteral("grd_Template"));
    grd_Template->setViewName(QStringLiteral("tv_Template"));
    QList<TGridColumn> columns{
        {QStringLiteral("bSelected"), QStringLiteral("选择"), TColumnKind::Check, 40},
        {QStringLiteral("iSerialNo"), QStringLiteral("序号"), TColumnKind::Number, 45},
        {QStringLiteral("cType"), QStringLiteral("尺寸分类"), TColumnKind::Text, 90},
        {QStringLiteral("cNumber"), QStringLiteral("量度编码"), TColumnKind::Text, 80},
        {QStringLiteral("cPositionCN"), QStringLiteral("部位(中)"), TColumnKind::Text, 110},
        {QStringLiteral("cPositionEN"), QStringLiteral("部位(英)"), TColumnKind::Text, 110},
        {QStringLiteral("cTolerance"), QStringLiteral("公差(±)"), TColumnKind::Text, 60},
        {QStringLiteral("cdesc"), QStringLiteral("量度要求"), TColumnKind::Text, 180},
        {QStringLiteral("cKsize"), QStringLiteral("尺寸"), TColumnKind::Text, 60},
        {QStringLiteral("cUnit"), QStringLiteral("单位"), TColumnKind::Text, 60},
    };
    // The list is indexed by the model's column constants, so its order has to match the model's
    // columns.
    columns[TSizeTemplateModel::ColSerialNo].Decimals = 0;
    // The tick column is shown only in select mode, matching SetTickable above.
    columns[TSizeTemplateModel::ColSelected].Visible = editType == TSizeTemplateEditType::stetSelect;
    grd_Template->setColumns(columns);
    grd_Template->setModel(FModel);
    // Only the unit column gets the drop-down editor; the other columns keep the grid's default
    // editors.
    grd_Template->tableView()->setItemDelegateForColumn(TSizeTemplateModel::ColUnit, new TUnitDelegate(FUnits, this));

    pnl_Select = new QWidget(this);
    pnl_Select->setObjectName(QStringLiteral("pnl_Select"));
    btn_SelectAll = button(pnl_Select, "btn_SelectAll", QStringLiteral("全选(&A)"));
    btn_Invert = button(pnl_Select, "btn_Invert", QStringLiteral("反选(&U)"));
    btn_OK = button(pnl_Select, "btn_OK", QStringLiteral("确 定(&O)"));
    btn_Cancel = button(pnl_Select, "btn_Cancel", QStringLiteral("取 消(&C)"));
    btn_OK->setDefault(true);
    connect(btn_SelectAll, &QPushButton::clicked, this, &TSizeTemplateFrm::SelectAll);
    connect(btn_Invert, &QPushButton::clicked, this, &TSizeTemplateFrm::InvertSelection);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* panel = new QHBoxLayout(pnl_Select);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(btn_SelectAll);
    panel->addWidget(btn_Invert);
    panel->addStretch(1);
    panel->addWidget(btn_OK);
    panel->addWidget(btn_Cancel);

    auto* split = new QSplitter(this);
    split->addWidget(tv_Category);
    split->addWidget(grd_Template);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 700});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(split, 1);
    layout->addWidget(pnl_Select);
    // Only the toolbar shows in edit mode and only the OK/select panel in select mode, so stetNone
    // shows neither.
    tb_Main->setVisible(editType == TSizeTemplateEditType::stetEdit);
    pnl_Select->setVisible(editType == TSizeTemplateEditType::stetSelect);
    resize(960, 560);
    Prepare();
    updateState();
}

std::optional<QList<TSizeTemplatePoint>> TSizeTemplateFrm::SelectPoints(TModuleContext& context, QWidget* parent,
                                                                        const QString& caption)
{
    TSizeTemplateFrm dialog(context, TSizeTemplateEditType::stetSelect, parent);
    dialog.setWindowTitle(caption);
    // Data is loaded before exec so the tree is filled when the dialog appears.
    dialog.LoadData();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The ticked keys are read again from the repository; a failed read is shown and also returns
    // nullopt, the same as a cancel.
    Result<QList<TSizeTemplatePoint>> points = dialog.TickedPoints();
    if (!points) {
        context.Dialogs().error(parent, points.message());
        return std::nullopt;
    }
    return points.value();
}

void TSizeTemplateFrm::Maintain(TModuleContext& context, QWidget* parent, const QString& caption)
{
    TSizeTemplateFrm dialog(context, TSizeTemplateEditType::stetEdit, parent);
    // An empty caption keeps the title set in the constructor.
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.LoadData();
    dialog.exec();
}

// Shows a failed status as an error box owned by this dialog and gives back whether the status was
// ok, so callers can stop early.
bool TSizeTemplateFrm::report(const Status& status)
{
    if (!status)
        Context().Dialogs().error(this, status.message());
    return status.ok();
}

void TSizeTemplateFrm::LoadData()
{
    const Result<QStringList> units = SizeTemplateRepository(Context().DM().Data()).Units();
    // On a failed read FUnits keeps its old list, and the tree is still rebuilt.
    if (report(Status::from(units)))
        FUnits = units.value();
    buildTree();
}

void TSizeTemplateFrm::buildTree()
{
    tv_Category->clear();
    // The tree is cleared before the read, so a failed read leaves it empty.
    const Result<QList<TypeNode>> nodes = SizeTemplateRepository(Context().DM().Data()).Categories();
    if (!report(Status::from(nodes)))
        return;
    // Depth first in sibling order: a parent always comes before its children.
    QHash<QString, QTreeWidgetItem*> items;
    for (const TypeNode& node : nodes.value()) {
        // Parents are looked up by PreMID among the items made so far; a node whose parent has not
        // been seen goes to the top level.
        QTreeWidgetItem* parent = items.value(node.PreMID);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv_Category);
        item->setText(0, node.TypeName);
        item->setData(0, MidRole, node.MID);
        items.insert(node.MID, item);
    }
    tv_Category->expandAll();
    // After a rebuild the category being shown is selected again if it still exists; the grid
    // itself is not reloaded here.
    if (QTreeWidgetItem* current = items.value(FCategoryMid))
        tv_Category->setCurrentItem(current);
}

// Walks the whole tree and returns the first matching node's text, or an empty string when no node
// has that MID.
QString TSizeTemplateFrm::categoryName(const QString& mid) const
{
    for (QTreeWidgetItemIterator it(tv_Category); *it; ++it)
        if ((*it)->data(0, MidRole).toString() == mid)
            return (*it)->text(0);
    return {};
}

void TSizeTemplateFrm::ShowCategory(const QString& categoryMid)
{
    FCategoryMid = categoryMid;
    for (QTreeWidgetItemIterator it(tv_Category); *it; ++it)
        if ((*it)->data(0, MidRole).toString() == categoryMid)
            tv_Category->setCurrentItem(*it);
    // The empty key puts the cursor on row 0 of the new list.
    reloadCategory(QString());
}

void TSizeTemplateFrm::reloadCategory(const QString& currentMid)
{
    const Result<QList<TSizeTemplatePoint>> points =
        SizeTemplateRepository(Context().DM().Data()).InCategory(FCategoryMid);
    // On a failed read the grid is emptied first and the error is shown afterwards.
    FModel->SetPoints(points ? points.value() : QList<TSizeTemplatePoint>());
    report(Status::from(points));
    // With a key, the cursor goes back to that point's row, as SavePoint needs for the point it
    // just wrote.
    SetCurrentRow(currentMid.isEmpty() ? 0 : FModel->RowOf(currentMid));
    updateState();
}

int TSizeTemplateFrm::CurrentRow() const
{
    const QModelIndex current = grd_Template->tableView()->currentIndex();
    // The grid view sits behind a filter model, so its row is mapped back to the source row that
    // FModel and its Points() list use.
    return current.isValid() ? grd_Template->filterModel()->mapToSource(current).row() : -1;
}

void TSizeTemplateFrm::SetCurrentRow(int row)
{
    const QModelIndex index =
        grd_Template->filterModel()->mapFromSource(FModel->index(row, TSizeTemplateModel::ColSerialNo));
    // Rows that are filtered out or out of range give an invalid index, and the cursor stays where
    // it was.
    if (index.isValid())
        grd_Template->tableView()->setCurrentIndex(index);
}

void TSizeTemplateFrm::updateState()
{
    const bool editing = FModel->IsEditing();
    // While a row is open, the category cannot change and no other row can be edited or deleted.
    // New stays enabled because NewPoint saves the open row first.
    tv_Category->setEnabled(!editing);
    tb_Edit->setEnabled(!editing);
    tb_Delete->setEnabled(!editing);
    tb_Save->setEnabled(editing);
    tb_Cancel->setEnabled(editing);
}

void TSizeTemplateFrm::NewPoint()
{
    // A point needs a category to belong to (it sets LID and Type).
    if (FCategoryMid.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (FModel->IsEditing()) {
        // A failed save leaves the model editing, and that is the sign to stop here.
        SavePoint();
        if (FModel->IsEditing())
            return; // not written: the user corrects it first
    }
    // Unit default: the unit of the last point saved in this dialog, otherwise the category's last
    // unit from the repository, otherwise empty.
    QString unit = FDefaultUnit;
    if (unit.isEmpty()) {
        const Result<QString> last = SizeTemplateRepository(Context().DM().Data()).LastUnit(FCategoryMid);
        unit = last ? last.value() : QString();
    }
    TSizeTemplatePoint point;
    point.MID = NewRowKey();
    point.LID = FCategoryMid;
    point.Type = categoryName(FCategoryMid);
    // Numbers the new point after the rows shown; with 5 rows it gets 6.
    point.SerialNo = FModel->rowCount() + 1;
    point.Unit = unit;
    const int row = FModel->BeginNew(point);
    SetCurrentRow(row);
    grd_Template->tableView()->scrollTo(grd_Template->tableView()->currentIndex());
    updateState();
}

void TSizeTemplateFrm::EditPoint()
{
    // When BeginEdit refuses the current row (CurrentRow is -1 with no cursor), a no-record
    // warning is shown.
    if (!FModel->BeginEdit(CurrentRow())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    updateState();
}

void TSizeTemplateFrm::DeletePoint()
{
    const int row = CurrentRow();
    // Deleting is refused while a row is open, because the list is about to be reloaded.
    if (row < 0 || FModel->IsEditing()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, Txt(TTextId::DeleteQuestion), QMessageBox::Yes | QMessageBox::Cancel) !=
        QMessageBox::Yes)
        return;
    // The MID is taken from the model's list at the source row, so deleting works when the grid is
    // filtered or sorted.
    if (!report(SizeTemplateRepository(Context().DM().Data()).Remove(FModel->Points().at(row).MID)))
        return;
    reloadCategory(QString());
    // Keeps the cursor at the same position, clamped to the new last row: deleting row 2 of 3
    // leaves 2 rows and selects row 1.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
    Context().Notices().Info(Txt(TTextId::Deleted));
}

void TSizeTemplateFrm::SavePoint()
{
    if (!FModel->IsEditing())
        return;
    commitOpenEditor(grd_Template->tableView());
    const TSizeTemplatePoint point = FModel->EditedPoint();
    const SizeTemplateRepository library(Context().DM().Data());
    // New rows are inserted and existing ones updated. On failure the model stays editing so the
    // user can correct it.
    if (!report(FModel->IsNewRow() ? library.Insert(point) : library.Update(point)))
        return;
    FModel->EndEdit();
    // Remembered for the next NewPoint in this dialog.
    FDefaultUnit = point.Unit;
    reloadCategory(point.MID);
    Context().Notices().Info(Txt(TTextId::Done));
}

void TSizeTemplateFrm::CancelEdit()
{
    FModel->CancelEdit();
    updateState();
}

// Covers the Cancel button as well as Esc and the window close, since all of them go through
// reject.
void TSizeTemplateFrm::reject()
{
    // Closing drops a point that was not saved; nothing half-written stays behind.
    FModel->CancelEdit();
    TModuleDialog::reject();
}

void TSizeTemplateFrm::SelectAll()
{
    FModel->TickAll();
}

void TSizeTemplateFrm::InvertSelection()
{
    FModel->InvertTicks();
}

void TSizeTemplateFrm::EditCategories()
{
    // The category editor comes from an optional service, so a missing one gives a warning instead
    // of a call.
    IReferenceDialogs* dialogs = Context().Services().Find<IReferenceDialogs>();
    if (!dialogs) {
        Context().Notices().Warning(FormText(SizeDialogTexts::TemplateModuleMissing));
        return;
    }
    dialogs->ChooseClassification(Context(), this, SizeTemplateRepository::CategoryRoot,
                                  FormText(SizeDialogTexts::EditCategoriesCaption), true);
    // Rebuilt after the dialog in every case, because the categories may have changed.
    buildTree();
}

Result<QList<TSizeTemplatePoint>> TSizeTemplateFrm::TickedPoints() const
{
    // Only the keys are taken from the model; the repository decides the order and which points
    // still exist.
    return SizeTemplateRepository(Context().DM().Data()).WithKeys(FModel->Ticked().values());
}
