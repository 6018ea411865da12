/*
 * Builds and runs the sewing-operation library dialog: the category tree sets FNodeMid, reload
 * reads that node's rows into FModel, and FState decides whether the toolbar and edit panel or the
 * pick buttons, selection list and OK/close buttons show. Edits go through FModel's pending row:
 * NewRow or EditRow opens it, beginEditing copies it into the panel, SaveRow writes it through
 * SewingProjectRepository and reloads, and CancelEdit drops it. Picks live in FSelection across
 * nodes, and after each change refreshMarks derives both FModel's check column and
 * FSelectedModel's rows from it. The static PickRows and Maintain create the dialog, set its
 * state, load the tree and run it.
 */
#include "sheets/ui/TSewingProjectTemplateFrm.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/MaterialPrice.h"
#include "sheets/SewingProjectRepository.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/SewingTexts.h"
#include "sheets/ui/TMaterialPriceValidator.h"
#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTypeTreeWidget.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Field of the check column; its value is recomputed from FSelection rather than kept on its own.
const QString Selected = QStringLiteral("bSelected");
// Key field that identifies a row for the selection, for deleting and for finding the current row
// after a reload.
const QString Mid = QStringLiteral("MID");

// The source row of a view index of a grid.
int SourceRow(const TGrid* grid, const QModelIndex& index)
{
    // Grids show rows through a filter model, so a view row can differ from the model row; an
    // invalid index gives -1, which midAt turns into an empty MID.
    return index.isValid() ? grid->filterModel()->mapToSource(index).row() : -1;
}
} // namespace

TSewingProjectTemplateFrm::TSewingProjectTemplateFrm(TModuleContext& context, QWidget* parent)
    : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("SewingProjectTemplateFrm"));
    setWindowTitle(QStringLiteral("缝制工程模板"));

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    tb_New = NamedAction(this, "tb_New", QStringLiteral("新增"));
    tb_Edit = NamedAction(this, "tb_Edit", QStringLiteral("编辑"));
    tb_Delete = NamedAction(this, "tb_Delete", QStringLiteral("删除"));
    tb_Save = NamedAction(this, "tb_Save", QStringLiteral("保存"));
    tb_Cancel = NamedAction(this, "tb_Cancel", QStringLiteral("取消"));
    tb_Main->addActions({tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel});
    connect(tb_New, &QAction::triggered, this, &TSewingProjectTemplateFrm::NewRow);
    connect(tb_Edit, &QAction::triggered, this, &TSewingProjectTemplateFrm::EditRow);
    connect(tb_Delete, &QAction::triggered, this, &TSewingProjectTemplateFrm::DeleteRow);
    connect(tb_Save, &QAction::triggered, this, &TSewingProjectTemplateFrm::SaveRow);
    connect(tb_Cancel, &QAction::triggered, this, &TSewingProjectTemplateFrm::CancelEdit);

    tv_Category = new TTypeTreeWidget(this);
    tv_Category->setObjectName(QStringLiteral("tv_Category"));
    tv_Category->setContextMenuPolicy(Qt::CustomContextMenu);
    pm_Category = new QMenu(this);
    pm_Category->setObjectName(QStringLiteral("pm_Category"));
    N_EditCategory = NamedAction(pm_Category, "N_EditCategory", QStringLiteral("编辑缝制工程分类"));
    N_ExpandAll = NamedAction(pm_Category, "N_ExpandAll", QStringLiteral("全部展开"));
    N_CollapseAll = NamedAction(pm_Category, "N_CollapseAll", QStringLiteral("全部折叠"));
    pm_Category->addActions({N_EditCategory, N_ExpandAll, N_CollapseAll});
    connect(N_EditCategory, &QAction::triggered, this, &TSewingProjectTemplateFrm::EditCategories);
    connect(N_ExpandAll, &QAction::triggered, tv_Category, &QTreeWidget::expandAll);
    connect(N_CollapseAll, &QAction::triggered, tv_Category, &QTreeWidget::collapseAll);
    connect(tv_Category, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_Category->popup(tv_Category->viewport()->mapToGlobal(pos)); });
    connect(tv_Category, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowNode(TTypeTreeWidget::MidOf(item)); });

    FModel =
        new TSubTableModel({Selected, QStringLiteral("cSerialNo"), QStringLiteral("cName"), QStringLiteral("cDesc"),
                            QStringLiteral("dPrice"), QStringLiteral("cMaker"), QStringLiteral("tMakeDate"),
                            QStringLiteral("cModifyMan"), QStringLiteral("tModifyDate")},
                           this);
    FModel->SetCheckFields({Selected});
    grd_Library = new TGrid(this);
    grd_Library->setObjectName(QStringLiteral("grd_Library"));
    grd_Library->setViewName(QStringLiteral("tv_Library"));
    QList<TGridColumn> columns{
        {Selected, QStringLiteral("选择"), TColumnKind::Check, 40},
        {QStringLiteral("cSerialNo"), QStringLiteral("序号"), TColumnKind::Text, 50},
        {QStringLiteral("cName"), QStringLiteral("名称"), TColumnKind::Text, 120},
        {QStringLiteral("cDesc"), QStringLiteral("描述"), TColumnKind::Text, 260},
        {QStringLiteral("dPrice"), QStringLiteral("价格"), TColumnKind::Number, 70},
        {QStringLiteral("cMaker"), QStringLiteral("创建人"), TColumnKind::Text, 70},
        {QStringLiteral("tMakeDate"), QStringLiteral("创建时间"), TColumnKind::Date, 120},
        {QStringLiteral("cModifyMan"), QStringLiteral("修改人"), TColumnKind::Text, 70},
        {QStringLiteral("tModifyDate"), QStringLiteral("修改时间"), TColumnKind::Date, 120},
    };
    // Columns from index 6 on (the creation date and the modifier columns) start hidden, while the
    // creator at index 5 stays visible.
    for (int hidden = 6; hidden < columns.size(); ++hidden)
        columns[hidden].Visible = false;
    grd_Library->setColumns(columns);
    grd_Library->setModel(FModel);
    connect(grd_Library->tableView(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Only a click on source column 0, the check column, toggles the row; clicks on other
        // columns leave the selection alone.
        if (index.isValid() && grd_Library->filterModel()->mapToSource(index).column() == 0)
            ToggleRow(SourceRow(grd_Library, index));
    });

    // Both panels must exist before the layout below adds pnl_Edit, pnl_Pick, gb_Selected and
    // pnl_Buttons.
    buildEditPanel();
    buildSelectPanels();

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(grd_Library, 2);
    rightLayout->addWidget(pnl_Edit);
    rightLayout->addWidget(pnl_Pick);
    rightLayout->addWidget(gb_Selected, 1);
    spl_Main = new QSplitter(this);
    spl_Main->setObjectName(QStringLiteral("spl_Main"));
    spl_Main->addWidget(tv_Category);
    spl_Main->addWidget(right);
    spl_Main->setChildrenCollapsible(false);
    spl_Main->setStretchFactor(1, 1);
    spl_Main->setSizes({200, 700});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(spl_Main, 1);
    layout->addWidget(pnl_Buttons);
    resize(960, 620);
    Prepare();
    // SetState runs last, after every widget it shows or hides has been created.
    SetState(SelectState);
}

void TSewingProjectTemplateFrm::buildEditPanel()
{
    pnl_Edit = new QWidget(this);
    pnl_Edit->setObjectName(QStringLiteral("pnl_Edit"));
    edt_SerialNo = NamedEdit(pnl_Edit, "edt_SerialNo");
    edt_Name = NamedEdit(pnl_Edit, "edt_Name");
    mmo_Desc = new QPlainTextEdit(pnl_Edit);
    mmo_Desc->setObjectName(QStringLiteral("mmo_Desc"));
    mmo_Desc->setFixedHeight(80);
    edt_Price = NamedEdit(pnl_Edit, "edt_Price");
    // The validator limits what can be typed; SaveRow still converts the text with
    // MaterialPrice::ToValue and refuses an invalid result.
    edt_Price->setValidator(new TMaterialPriceValidator(edt_Price));
    auto* form = new QFormLayout(pnl_Edit);
    form->addRow(NamedLabel(pnl_Edit, "lbl_SerialNo", QStringLiteral("序号")), edt_SerialNo);
    form->addRow(NamedLabel(pnl_Edit, "lbl_Name", QStringLiteral("名称")), edt_Name);
    form->addRow(NamedLabel(pnl_Edit, "lbl_Desc", QStringLiteral("描述")), mmo_Desc);
    form->addRow(NamedLabel(pnl_Edit, "lbl_Price", QStringLiteral("价格")), edt_Price);
}

void TSewingProjectTemplateFrm::buildSelectPanels()
{
    pnl_Pick = new QWidget(this);
    pnl_Pick->setObjectName(QStringLiteral("pnl_Pick"));
    btn_SelectAll = NamedButton(pnl_Pick, "btn_SelectAll", QStringLiteral("全选"));
    btn_Invert = NamedButton(pnl_Pick, "btn_Invert", QStringLiteral("反选"));
    connect(btn_SelectAll, &QPushButton::clicked, this, &TSewingProjectTemplateFrm::SelectAll);
    connect(btn_Invert, &QPushButton::clicked, this, &TSewingProjectTemplateFrm::InvertSelection);
    auto* pick = new QHBoxLayout(pnl_Pick);
    pick->setContentsMargins(0, 0, 0, 0);
    pick->addWidget(btn_SelectAll);
    pick->addWidget(btn_Invert);
    pick->addStretch(1);

    gb_Selected = new QGroupBox(QStringLiteral("已选列表 (注：双击删除)"), this);
    gb_Selected->setObjectName(QStringLiteral("gb_Selected"));
    FSelectedModel = new TSubTableModel({QStringLiteral("cSerialNo"), QStringLiteral("cType"), QStringLiteral("cName"),
                                         QStringLiteral("cDesc"), QStringLiteral("cMaker")},
                                        this);
    grd_Selected = new TGrid(gb_Selected);
    grd_Selected->setObjectName(QStringLiteral("grd_Selected"));
    grd_Selected->setViewName(QStringLiteral("tv_Selected"));
    grd_Selected->setColumns({
        {QStringLiteral("cSerialNo"), QStringLiteral("序号"), TColumnKind::Text, 50},
        {QStringLiteral("cType"), QStringLiteral("分类"), TColumnKind::Text, 90},
        {QStringLiteral("cName"), QStringLiteral("名称"), TColumnKind::Text, 120},
        {QStringLiteral("cDesc"), QStringLiteral("描述"), TColumnKind::Text, 260},
        {QStringLiteral("cMaker"), QStringLiteral("创建人"), TColumnKind::Text, 70},
    });
    grd_Selected->setModel(FSelectedModel);
    // A double-click on a listed row removes it from FSelection, which also clears its mark in the
    // library grid.
    connect(grd_Selected->tableView(), &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { RemoveSelected(SourceRow(grd_Selected, index)); });
    auto* selected = new QVBoxLayout(gb_Selected);
    selected->addWidget(grd_Selected);

    pnl_Buttons = new QWidget(this);
    pnl_Buttons->setObjectName(QStringLiteral("pnl_Buttons"));
    btn_OK = NamedButton(pnl_Buttons, "btn_OK", QStringLiteral("确 定(&O)"));
    btn_Close = NamedButton(pnl_Buttons, "btn_Close", QStringLiteral("关 闭(&C)"));
    // As the default button, Enter in the dialog triggers Confirm.
    btn_OK->setDefault(true);
    connect(btn_OK, &QPushButton::clicked, this, &TSewingProjectTemplateFrm::Confirm);
    // Close goes through the overridden reject, which drops a pending edit.
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout(pnl_Buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Close);
}

std::optional<QList<TSubTableRow>> TSewingProjectTemplateFrm::PickRows(TModuleContext& context, QWidget* parent)
{
    // The constructor leaves the dialog in the Select state, and LoadData fills the tree before
    // exec.
    TSewingProjectTemplateFrm dialog(context, parent);
    dialog.LoadData();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Confirm accepts only with a non-empty selection, so accepted results always carry at least
    // one row.
    return dialog.Selection().Rows();
}

void TSewingProjectTemplateFrm::Maintain(TModuleContext& context, QWidget* parent)
{
    TSewingProjectTemplateFrm dialog(context, parent);
    // Edit state shows the toolbar and hides the picking widgets, including OK and close, so the
    // window is left through its own close or Escape, both of which reach reject.
    dialog.SetState(EditState);
    dialog.LoadData();
    dialog.exec();
}

void TSewingProjectTemplateFrm::SetState(const QString& state)
{
    // A pending edit is cancelled first, so switching state never leaves a row half-edited behind
    // a hidden toolbar.
    if (IsEditing())
        CancelEdit();
    // The comparison is exact: any text other than EditState, such as "edit" in lower case,
    // becomes SelectState.
    FState = state == EditState ? EditState : SelectState;
    const bool edit = FState == EditState;
    tb_Main->setVisible(edit);
    N_EditCategory->setVisible(edit);
    // Column 0 is the check column, needed only for picking.
    grd_Library->setColumnVisible(0, !edit);
    pnl_Pick->setVisible(!edit);
    gb_Selected->setVisible(!edit);
    pnl_Buttons->setVisible(!edit);
    updateState();
}

void TSewingProjectTemplateFrm::LoadData()
{
    // On failure the error is reported and the tree is left as it was.
    const Result<QList<TypeNode>> nodes = SewingProjectRepository(Context().DM().Context()).Categories();
    if (!nodes) {
        Context().Notices().Error(nodes.message());
        return;
    }
    tv_Category->Fill(nodes.value(), FNodeMid);
}

void TSewingProjectTemplateFrm::ShowNode(const QString& nodeMid)
{
    // Tree clicks are ignored during an edit; updateState also disables the tree then.
    if (IsEditing())
        return;
    FNodeMid = nodeMid;
    tv_Category->SelectMid(nodeMid);
    // An empty current MID makes the first row current.
    reload(QString());
}

void TSewingProjectTemplateFrm::reload(const QString& currentMid)
{
    QList<TSubTableRow> rows;
    // Without a node the grid is emptied; a load error is reported and also leaves it empty.
    if (!FNodeMid.isEmpty()) {
        const Result<QList<TSubTableRow>> loaded = SewingProjectRepository(Context().DM().Context()).RowsOf(FNodeMid);
        if (loaded)
            rows = loaded.value();
        else
            Context().Notices().Error(loaded.message());
    }
    FModel->SetRows(rows);
    // Marks are reapplied after every reload, since SetRows replaces the values the check column
    // held.
    refreshMarks();
    // When currentMid is given, RowOf finds that row's position in the new rows, such as the row
    // just saved.
    SetCurrentRow(currentMid.isEmpty() ? 0 : FModel->RowOf(currentMid));
    updateState();
}

// The marks show which rows are in the selection list, so that a node shown again shows
// its listed rows marked.
void TSewingProjectTemplateFrm::refreshMarks()
{
    // Each row's bSelected is set to true or false by looking up its MID in FSelection, then the
    // list grid is rebuilt from FSelection.
    for (int row = 0; row < FModel->rowCount(); ++row)
        FModel->SetValue(row, Selected, FSelection.Contains(midAt(FModel, row)));
    FSelectedModel->SetRows(FSelection.Rows());
}

QString TSewingProjectTemplateFrm::midAt(const TSubTableModel* model, int row) const
{
    // An out-of-range row, such as -1 from an invalid index, gives an empty MID.
    return row >= 0 && row < model->rowCount() ? model->RowAt(row).value(Mid).toString() : QString();
}

QString TSewingProjectTemplateFrm::nodeName() const
{
    const QTreeWidgetItem* item = tv_Category->ItemOf(FNodeMid);
    // Empty when FNodeMid has no item in the tree.
    return item ? item->text(0) : QString();
}

int TSewingProjectTemplateFrm::CurrentRow() const
{
    return CurrentSourceRow(grd_Library);
}

void TSewingProjectTemplateFrm::SetCurrentRow(int row)
{
    SetCurrentSourceRow(grd_Library, row);
}

bool TSewingProjectTemplateFrm::IsEditing() const
{
    // An edit is open exactly while the model holds a pending row, whether new or existing.
    return FModel->PendingRow() >= 0;
}

void TSewingProjectTemplateFrm::updateState()
{
    const bool editing = IsEditing();
    tv_Category->setEnabled(!editing);
    grd_Library->setEnabled(!editing);
    // The edit panel shows only during an edit; in the Select state no edit can start, since
    // NewRow and EditRow return there.
    pnl_Edit->setVisible(editing);
    tb_New->setEnabled(!editing);
    tb_Edit->setEnabled(!editing);
    tb_Delete->setEnabled(!editing);
    tb_Save->setEnabled(editing);
    tb_Cancel->setEnabled(editing);
}

void TSewingProjectTemplateFrm::NewRow()
{
    // Ignored outside the Edit state and during another edit, so two pending rows can never stack.
    if (FState != EditState || IsEditing())
        return;
    if (FNodeMid.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    TSubTableRow row;
    // Every repository column is present with a null value so the panel and save see the full row;
    // LID ties the row to the shown node.
    for (const QString& column : SewingProjectRepository::Columns())
        row.insert(column, QVariant());
    row.insert(QStringLiteral("LID"), FNodeMid);
    SewingProjectRepository(Context().DM().Context()).Rows().StampNew(row);
    // BeginInsert returns the model row of the new pending row, which becomes current.
    SetCurrentRow(FModel->BeginInsert(row));
    beginEditing();
}

void TSewingProjectTemplateFrm::EditRow()
{
    if (FState != EditState || IsEditing())
        return;
    // A false from BeginEdit, for the current row or -1 without one, is reported as no record.
    if (!FModel->BeginEdit(CurrentRow())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    beginEditing();
}

void TSewingProjectTemplateFrm::beginEditing()
{
    // Copies the pending row, new or existing, into the panel; a null field shows as empty text.
    const TSubTableRow row = FModel->Pending();
    edt_SerialNo->setText(row.value(QStringLiteral("cSerialNo")).toString());
    edt_Name->setText(row.value(QStringLiteral("cName")).toString());
    mmo_Desc->setPlainText(row.value(QStringLiteral("cDesc")).toString());
    edt_Price->setText(row.value(QStringLiteral("dPrice")).toString());
    updateState();
    edt_SerialNo->setFocus();
}

void TSewingProjectTemplateFrm::DeleteRow()
{
    const int row = CurrentRow();
    // Every refusal, including a wrong state or an open edit, shows the same no-record warning.
    if (FState != EditState || IsEditing() || row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, QStringLiteral("\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The row is deleted by its MID in the repository at once; the grid is then refreshed by
    // reloading.
    const Status deleted = SewingProjectRepository(Context().DM().Context()).Rows().Delete(midAt(FModel, row));
    if (!deleted) {
        Context().Notices().Error(deleted.message());
        return;
    }
    reload(QString());
    // Keeps the cursor near the deleted row: deleting row 4 of 5 leaves 4 rows and selects row 3,
    // while deleting the only row gives -1.
    SetCurrentRow(std::min(row, FModel->rowCount() - 1));
    Context().Notices().Info(Txt(TTextId::Deleted));
}

bool TSewingProjectTemplateFrm::SaveRow()
{
    if (!IsEditing())
        return false;
    // The price is checked first; an invalid price keeps the edit open with focus on the price
    // field.
    const QVariant price = MaterialPrice::ToValue(edt_Price->text());
    if (!price.isValid()) {
        Context().Notices().Warning(FormText(SewingTexts::PriceInvalid));
        edt_Price->setFocus();
        return false;
    }
    TSubTableRow row = FModel->Pending();
    row.insert(QStringLiteral("cSerialNo"), edt_SerialNo->text());
    row.insert(QStringLiteral("cName"), edt_Name->text());
    row.insert(QStringLiteral("cDesc"), mmo_Desc->toPlainText());
    row.insert(QStringLiteral("dPrice"), price);
    const Result<TSewingLibrarySave> saved =
        SewingProjectRepository(Context().DM().Context()).SaveLibraryRow(row, FModel->IsPendingNew());
    if (!saved) {
        Context().Notices().Error(saved.message());
        return false;
    }
    // The repository checks the name and description; each refusal returns false with the edit
    // still pending and focus on the field to correct.
    switch (saved.value()) {
    case TSewingLibrarySave::NameEmpty:
        Context().Notices().Warning(FormText(SewingTexts::NameEmpty));
        edt_Name->setFocus();
        return false;
    case TSewingLibrarySave::NameTaken:
        Context().Notices().Warning(FormText(SewingTexts::NameTaken));
        edt_Name->setFocus();
        return false;
    case TSewingLibrarySave::DescEmpty:
        Context().Notices().Warning(FormText(SewingTexts::DescEmpty));
        mmo_Desc->setFocus();
        return false;
    case TSewingLibrarySave::Saved:
        break;
    }
    // Posted runs before reload replaces the rows; the saved row is then found by its MID and made
    // current.
    FModel->Posted();
    reload(row.value(Mid).toString());
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}

void TSewingProjectTemplateFrm::CancelEdit()
{
    // Drops the pending row in the model, then updateState hides the panel and re-enables the tree
    // and grid.
    FModel->Cancel();
    updateState();
}

void TSewingProjectTemplateFrm::reject()
{
    // Closing drops an operation that was not saved; nothing half-written stays behind.
    if (IsEditing())
        CancelEdit();
    TModuleDialog::reject();
}

void TSewingProjectTemplateFrm::EditCategories()
{
    if (FState != EditState)
        return;
    // Category maintenance runs as its own dialog on the CategoryRoot tree, and the tree is reread
    // afterwards whatever happened there.
    TNormalDataFrm::Maintain(Context(), this, SewingProjectRepository::CategoryRoot,
                             FormText(SewingTexts::EditCategories));
    LoadData();
}

void TSewingProjectTemplateFrm::ToggleRow(int row)
{
    // Ignored outside the Select state and for out-of-range rows such as -1.
    if (FState != SelectState || row < 0 || row >= FModel->rowCount())
        return;
    // A false from Remove means the row was not listed, so it is added with the current node's
    // name; one call toggles the row.
    if (!FSelection.Remove(midAt(FModel, row)))
        FSelection.Add(FModel->RowAt(row), nodeName());
    refreshMarks();
}

// A row already listed (marked) is left as it is and the rows after it are still added.
void TSewingProjectTemplateFrm::SelectAll()
{
    if (FState != SelectState)
        return;
    for (int row = 0; row < FModel->rowCount(); ++row)
        FSelection.Add(FModel->RowAt(row), nodeName());
    refreshMarks();
}

void TSewingProjectTemplateFrm::InvertSelection()
{
    if (FState != SelectState)
        return;
    // Each row flips on its own: with row A listed and row B not, A is removed and B is added.
    for (int row = 0; row < FModel->rowCount(); ++row)
        if (!FSelection.Remove(midAt(FModel, row)))
            FSelection.Add(FModel->RowAt(row), nodeName());
    refreshMarks();
}

void TSewingProjectTemplateFrm::RemoveSelected(int listRow)
{
    // Marks and list are refreshed only when Remove reports that a row was removed.
    if (FSelection.Remove(midAt(FSelectedModel, listRow)))
        refreshMarks();
}

void TSewingProjectTemplateFrm::Confirm()
{
    if (FSelection.IsEmpty()) {
        Context().Notices().Warning(FormText(SewingTexts::NothingPicked));
        return;
    }
    accept();
}
