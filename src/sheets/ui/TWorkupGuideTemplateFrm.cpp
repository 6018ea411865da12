/*
 * Runs the work-up library dialog in one of two states that are fixed at construction: Edit
 * maintains steps through the toolbar, and Select lets the user mark steps and confirm. LoadData
 * fills the category tree. A click calls ShowCategory, which stores FCategoryMid, and
 * reloadCategory then reads that node's steps into FModel, reapplies the marks and refreshes the
 * panel. FEditState is non-empty between beginEdit and endEdit; during that time updateState locks
 * the tree and grid and swaps which actions are enabled. Database failures go through report,
 * which shows them and returns false so callers stop.
 */
#include "sheets/ui/TWorkupGuideTemplateFrm.h"

#include "db/TDMSystem.h"
#include "db/TypeTreeRepository.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/WorkupGuideRepository.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TWorkupStepPanel.h"
#include "sheets/ui/WorkupTexts.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int MidRole = Qt::UserRole;
const QString Selected = QStringLiteral("bSelected");
const QString SerialNo = QStringLiteral("iSerialNo");
const QString Content = QStringLiteral("cContent");
const QString Mid = QStringLiteral("MID");
} // namespace

TWorkupGuideTemplateFrm::TWorkupGuideTemplateFrm(TModuleContext& context, const QString& state, QWidget* parent)
    : TModuleDialog(context, parent), FState(state == EditState ? EditState : SelectState)
{
    setObjectName(QStringLiteral("WorkupGuideTemplateFrm"));
    setWindowTitle(QStringLiteral("缝制工艺模板"));
    const bool editing = FState == EditState;

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_New = NamedAction(this, "tb_New", QStringLiteral("新增"));
    tb_Edit = NamedAction(this, "tb_Edit", QStringLiteral("编辑"));
    tb_Delete = NamedAction(this, "tb_Delete", QStringLiteral("删除"));
    tb_Save = NamedAction(this, "tb_Save", QStringLiteral("保存"));
    tb_Cancel = NamedAction(this, "tb_Cancel", QStringLiteral("取消"));
    tb_Main->addActions({tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel});
    connect(tb_New, &QAction::triggered, this, &TWorkupGuideTemplateFrm::NewStep);
    connect(tb_Edit, &QAction::triggered, this, &TWorkupGuideTemplateFrm::EditStep);
    connect(tb_Delete, &QAction::triggered, this, &TWorkupGuideTemplateFrm::DeleteStep);
    connect(tb_Save, &QAction::triggered, this, &TWorkupGuideTemplateFrm::SaveStep);
    connect(tb_Cancel, &QAction::triggered, this, &TWorkupGuideTemplateFrm::CancelEdit);
    tb_Main->setVisible(editing);

    buildTree();
    pnl_Edit = new TWorkupStepPanel(context, false, this);
    pnl_Edit->N_AddPicture->setText(QStringLiteral("添加(&A)"));
    pnl_Edit->N_DeletePicture->setText(QStringLiteral("删除(&D)"));
    // A non-empty question makes the panel confirm before it drops a picture; here the question is
    // a line break followed by the delete-picture text.
    pnl_Edit->SetRemoveQuestion(QStringLiteral("\r\n") + Txt(TTextId::DeletePictureQuestion));
    // The label's text follows the state (set below), not the language file's control entry.
    pnl_Edit->lbl_Picture->setObjectName(QString());
    buildGrid();

    pnl_Select = new QWidget(this);
    pnl_Select->setObjectName(QStringLiteral("pnl_Select"));
    btn_OK = NamedButton(pnl_Select, "btn_OK", QStringLiteral("确 定(&O)"));
    btn_Close = NamedButton(pnl_Select, "btn_Close", QStringLiteral("关 闭(&C)"));
    btn_OK->setDefault(true);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(pnl_Select);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Close);
    pnl_Select->setVisible(!editing);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pnl_Edit);
    rightLayout->addWidget(grd_Steps, 1);
    auto* split = new QSplitter(this);
    split->setChildrenCollapsible(false);
    split->addWidget(tv_Category);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 680});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(split, 1);
    layout->addWidget(pnl_Select);
    resize(920, 600);
    Prepare();
    pnl_Edit->lbl_Picture->setText(FormText(editing ? WorkupTexts::PictureLabelEdit : WorkupTexts::PictureLabelSelect));
    // updateState runs last, after every action and the panel exist, so the enabling starts in the
    // browse state.
    updateState();
}

void TWorkupGuideTemplateFrm::buildTree()
{
    tv_Category = new QTreeWidget(this);
    tv_Category->setObjectName(QStringLiteral("tv_Category"));
    tv_Category->setHeaderHidden(true);
    connect(tv_Category, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowCategory(item->data(0, MidRole).toString()); });
    pm_Category = new QMenu(this);
    pm_Category->setObjectName(QStringLiteral("pm_Category"));
    N_EditCategory = NamedAction(pm_Category, "N_EditCategory", QStringLiteral("编辑缝制工艺分类"));
    pm_Category->addAction(N_EditCategory);
    connect(N_EditCategory, &QAction::triggered, this, &TWorkupGuideTemplateFrm::EditCategories);
    // Only the Edit state gets the context menu, so a Select dialog cannot open the category
    // editor from the tree.
    if (FState == EditState) {
        tv_Category->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tv_Category, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { pm_Category->popup(tv_Category->viewport()->mapToGlobal(pos)); });
    }
}

void TWorkupGuideTemplateFrm::buildGrid()
{
    FModel = new TSubTableModel({Selected, SerialNo, Content}, this);
    FModel->SetCheckFields({Selected});
    grd_Steps = new TGrid(this);
    grd_Steps->setObjectName(QStringLiteral("grd_Steps"));
    grd_Steps->setViewName(QStringLiteral("tv_Steps"));
    QList<TGridColumn> columns{{Selected, QStringLiteral("选择"), TColumnKind::Check, 40},
                               {SerialNo, QStringLiteral("序号"), TColumnKind::Number, 50},
                               {Content, QStringLiteral("描述"), TColumnKind::Text, 420}};
    // The check column is visible only while picking, and its values come from FMarked, not from
    // stored data.
    columns[0].Visible = FState == SelectState;
    columns[1].Decimals = 0;
    grd_Steps->setColumns(columns);
    grd_Steps->setModel(FModel);
    // Clicks arrive in view coordinates. Mapping them through the filter model gives the row in
    // FModel, so marking still hits the right step when the grid is filtered or sorted. Column 0
    // is Selected, the first field of the model.
    connect(grd_Steps->tableView(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const QModelIndex source = grd_Steps->filterModel()->mapToSource(index);
        if (source.column() == 0)
            ToggleMark(source.row());
    });
    // Moving the current row shows that step in the panel; showCurrent does nothing while a step
    // is in edit.
    connect(grd_Steps->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TWorkupGuideTemplateFrm::showCurrent);
}

std::optional<QStringList> TWorkupGuideTemplateFrm::PickSteps(TModuleContext& context, QWidget* parent)
{
    // The dialog lives on the stack, so the marked keys are copied into the optional before it is
    // destroyed. Confirming with no marks gives an empty list, not nullopt.
    TWorkupGuideTemplateFrm dialog(context, SelectState, parent);
    dialog.LoadData();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.MarkedKeys();
}

void TWorkupGuideTemplateFrm::Maintain(TModuleContext& context, QWidget* parent)
{
    TWorkupGuideTemplateFrm dialog(context, EditState, parent);
    dialog.LoadData();
    dialog.exec();
}

TDbContext TWorkupGuideTemplateFrm::Db() const
{
    return Context().DM().Context();
}

bool TWorkupGuideTemplateFrm::report(const Status& status) const
{
    return TWorkupStepPanel::Report(Context(), status);
}

void TWorkupGuideTemplateFrm::LoadData()
{
    tv_Category->clear();
    const Result<QList<TypeNode>> nodes =
        TypeTreeRepository(Context().DM().Data()).Subtree(WorkupNames::CategoryRoot, true);
    // A failed read is reported and leaves the tree empty, because it was cleared first.
    if (!report(Status::from(nodes)))
        return;
    // Depth first in sibling order: a parent always comes before its children.
    QHash<QString, QTreeWidgetItem*> items;
    for (const TypeNode& node : nodes.value()) {
        QTreeWidgetItem* parent = items.value(node.PreMID);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv_Category);
        item->setText(0, node.TypeName);
        item->setData(0, MidRole, node.MID);
        items.insert(node.MID, item);
    }
    tv_Category->expandAll();
    // After a rebuild, for example after EditCategories, the stored category becomes current
    // again. If that node is gone nothing is selected, and FCategoryMid keeps its old key.
    if (QTreeWidgetItem* current = items.value(FCategoryMid))
        tv_Category->setCurrentItem(current);
}

void TWorkupGuideTemplateFrm::ShowCategory(const QString& nodeMid)
{
    // Refused while a step is in edit, so the category of an unsaved step cannot change under it.
    if (IsEditing())
        return;
    FCategoryMid = nodeMid;
    // All items are searched, so this also selects the node when ShowCategory is called from code
    // rather than from a click.
    for (QTreeWidgetItemIterator it(tv_Category); *it; ++it)
        if ((*it)->data(0, MidRole).toString() == nodeMid)
            tv_Category->setCurrentItem(*it);
    reloadCategory(QString());
}

void TWorkupGuideTemplateFrm::reloadCategory(const QString& currentMid)
{
    QList<TSubTableRow> rows;
    // With no category chosen, the grid is emptied instead of queried. A failed read also leaves
    // an empty grid after the error has been shown.
    if (!FCategoryMid.isEmpty()) {
        const Result<QList<TSubTableRow>> steps = WorkupGuideRepository(Db()).LibrarySteps(FCategoryMid);
        if (report(Status::from(steps)))
            rows = steps.value();
    }
    // Selected is recomputed from FMarked on every reload, so marks survive switching to another
    // category and back.
    for (TSubTableRow& row : rows)
        row.insert(Selected, FMarked.contains(row.value(Mid).toString()));
    FModel->SetRows(rows);
    const int current = FModel->RowOf(currentMid);
    // A key that is not found gives a negative row, which falls back to row 0; an empty currentMid
    // therefore selects the first step.
    SetCurrentRow(current >= 0 ? current : 0);
    // Called directly because currentRowChanged fires only when the row actually changes.
    showCurrent();
    updateState();
}

int TWorkupGuideTemplateFrm::CurrentRow() const
{
    return CurrentSourceRow(grd_Steps);
}

void TWorkupGuideTemplateFrm::SetCurrentRow(int row)
{
    SetCurrentSourceRow(grd_Steps, row);
}

void TWorkupGuideTemplateFrm::showCurrent()
{
    if (IsEditing())
        return;
    const int row = CurrentRow();
    if (row < 0) {
        pnl_Edit->Clear();
        return;
    }
    const TSubTableRow& step = FModel->RowAt(row);
    const Result<QByteArray> thumbnail = WorkupGuideRepository(Db()).Thumbnail(step.value(Mid).toString());
    // A failed thumbnail read is not reported; the step is shown without a picture.
    pnl_Edit->Show(step, thumbnail ? thumbnail.value() : QByteArray());
}

void TWorkupGuideTemplateFrm::updateState()
{
    const bool editing = IsEditing();
    tv_Category->setEnabled(!editing);
    grd_Steps->setEnabled(!editing);
    tb_New->setEnabled(true); // a pending step is saved first
    tb_Edit->setEnabled(!editing);
    tb_Delete->setEnabled(!editing);
    tb_Save->setEnabled(editing);
    tb_Cancel->setEnabled(editing);
    pnl_Edit->SetEditable(editing);
}

void TWorkupGuideTemplateFrm::beginEdit(const TSubTableRow& step, bool isNew)
{
    // FEditState doubles as the edit flag. IsEditing is true while it is non-empty, and SaveStep
    // passes whether it equals "New" to the repository.
    FEditState = isNew ? QStringLiteral("New") : QStringLiteral("Edit");
    QByteArray thumbnail;
    if (!isNew) {
        const Result<QByteArray> stored = WorkupGuideRepository(Db()).Thumbnail(step.value(Mid).toString());
        thumbnail = stored ? stored.value() : QByteArray();
    }
    // Show drops any earlier picture change, so each edit starts with none; a new step has no
    // stored thumbnail to read.
    pnl_Edit->Show(step, thumbnail);
    updateState();
    pnl_Edit->mmo_Content->setFocus();
}

void TWorkupGuideTemplateFrm::endEdit()
{
    FEditState.clear();
    updateState();
}

void TWorkupGuideTemplateFrm::NewStep()
{
    if (FState != EditState)
        return;
    if (FCategoryMid.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (IsEditing() && !SaveStep())
        return; // not written: the user corrects it first
    // The blank step is built from the category key and the rows now shown, and it is written only
    // by SaveStep.
    beginEdit(WorkupGuideRepository(Db()).NewStep(FCategoryMid, FModel->Rows()), true);
}

void TWorkupGuideTemplateFrm::EditStep()
{
    const int row = CurrentRow();
    if (FState != EditState || IsEditing())
        return;
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    beginEdit(FModel->RowAt(row), false);
}

void TWorkupGuideTemplateFrm::DeleteStep()
{
    const int row = CurrentRow();
    if (FState != EditState || IsEditing())
        return;
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!ConfirmDeletion(this))
        return;
    // A failed delete, including one whose record is already gone, is reported and leaves the grid
    // unchanged.
    if (!report(WorkupGuideRepository(Db()).DeleteStep(FModel->RowAt(row).value(Mid).toString())))
        return;
    Context().Notices().Info(Txt(TTextId::Deleted));
    reloadCategory(QString());
    // Keeps the cursor near the deleted position. With rows 0 to 4 and row 4 deleted, four rows
    // remain and min(4, 3) makes row 3 current. When the grid is emptied, the row becomes -1.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
}

bool TWorkupGuideTemplateFrm::SaveStep()
{
    // With nothing in edit there is nothing to save, which lets NewStep call this unconditionally.
    if (!IsEditing())
        return true;
    const TSubTableRow step = pnl_Edit->Step();
    // A description of only whitespace counts as empty; the step stays in edit and focus returns
    // to the description.
    if (step.value(Content).toString().trimmed().isEmpty()) {
        Context().Notices().Warning(FormText(WorkupTexts::LibraryContentEmpty));
        pnl_Edit->mmo_Content->setFocus();
        return false;
    }
    if (!report(
            WorkupGuideRepository(Db()).SaveStep(step, FEditState == QLatin1String("New"), pnl_Edit->PictureChange())))
        return false;
    endEdit();
    // endEdit comes first so that showCurrent is no longer blocked, and the saved step's key keeps
    // it current after the reload.
    reloadCategory(step.value(Mid).toString());
    return true;
}

void TWorkupGuideTemplateFrm::CancelEdit()
{
    endEdit();
    // After endEdit, showCurrent puts the stored row back in the panel, discarding typed text and
    // any pending picture change.
    showCurrent();
}

void TWorkupGuideTemplateFrm::reject()
{
    // Closing drops a step that was not saved; nothing half-written stays behind.
    endEdit();
    TModuleDialog::reject();
}

void TWorkupGuideTemplateFrm::EditCategories()
{
    if (FState != EditState || IsEditing())
        return;
    TNormalDataFrm::Maintain(Context(), this, WorkupNames::CategoryRoot, FormText(WorkupTexts::EditCategoriesCaption));
    // The tree is reread after the category editor closes, and the shown node stays current if it
    // still exists.
    LoadData();
}

void TWorkupGuideTemplateFrm::ToggleMark(int row)
{
    // Marking happens only in the Select state; rows outside the model are ignored.
    if (FState != SelectState || row < 0 || row >= FModel->rowCount())
        return;
    const QString mid = FModel->RowAt(row).value(Mid).toString();
    // A key already in FMarked is removed and any other key is appended, so FMarked holds each key
    // once, in marking order.
    const bool marked = !FMarked.contains(mid);
    if (marked)
        FMarked << mid;
    else
        FMarked.removeAll(mid);
    FModel->SetValue(row, Selected, marked);
}
