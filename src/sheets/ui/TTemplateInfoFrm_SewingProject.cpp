/*
 * Shows and edits a process sheet's sewing operations in an eight-column grid backed by a
 * TSubTableModel. Rows are read and written through a SewingProjectRepository that is built anew
 * on each call. LoadData fills the model for TemplateMID. OnNew and OnEdit open one pending row in
 * the model and switch the grid to cell editing through SetBrowseState(false); OnSave or OnCancel
 * close that row again. The toolbar actions and the context menu move operations between the
 * sheet, the sewing library and the stored clipboard, refuse to run while a row is pending, and
 * reload the grid after changing the sheet.
 */
#include "sheets/ui/TTemplateInfoFrm_SewingProject.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/SewingProjectRepository.h"
#include "sheets/ui/ReferenceDialogParts.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "sheets/ui/SewingTexts.h"
#include "sheets/ui/TSewingProjectTemplateFrm.h"
#include "sheets/ui/TSubTableModel.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <algorithm>

namespace {
// Key column of every stored row; selectedMids and OnDelete read it to name rows to the
// repository.
const QString Mid = QStringLiteral("MID");
// Model and grid columns in display order. DescColumn and MakerColumn index into this list, so
// reordering it moves the memo editor and the commit target used by OnSave.
const QStringList Fields{QStringLiteral("cSerialNo"),  QStringLiteral("cType"),      QStringLiteral("cName"),
                         QStringLiteral("cDesc"),      QStringLiteral("cMaker"),     QStringLiteral("tMakeDate"),
                         QStringLiteral("cModifyMan"), QStringLiteral("tModifyDate")};
// Index 3 is "cDesc", the column that gets the multi-line memo editor.
constexpr int DescColumn = 3;
// Index 4 is "cMaker", a column outside the editable four; OnSave moves the current cell there so
// that an open editor is closed and committed.
constexpr int MakerColumn = 4;

// The description cell: a memo, so that a line break stays in the text.
class TMemoDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A fresh memo for each cell edit, parented to the view's viewport widget so Qt deletes it
    // with the edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* memo = new QPlainTextEdit(parent);
        memo->setObjectName(QStringLiteral("mmo_CellDesc"));
        return memo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A null cell value converts to an empty string, so a new row opens with an empty memo.
        static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The whole memo text goes back through the model's setData, line breaks included.
        model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText());
    }
};
} // namespace

// Builds the toolbar actions, the grid and the context menu in that order. TFormPreparer::Prepare
// is called once every named child exists, and the last call starts the form in browse mode.
TTemplateInfoFrm_SewingProject::TTemplateInfoFrm_SewingProject(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent)
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_SewingProject"));
    setWindowTitle(QStringLiteral("缝制工程"));
    btn_Template = tb_Main->addAction(QStringLiteral("模板"));
    btn_Template->setObjectName(QStringLiteral("btn_Template"));
    btn_AddToTemplate = tb_Main->addAction(QStringLiteral("添加到模板"));
    btn_AddToTemplate->setObjectName(QStringLiteral("btn_AddToTemplate"));
    connect(btn_Template, &QAction::triggered, this, &TTemplateInfoFrm_SewingProject::ChooseFromTemplate);
    connect(btn_AddToTemplate, &QAction::triggered, this, &TTemplateInfoFrm_SewingProject::AddToTemplate);

    FModel = new TSubTableModel(Fields, this);
    // Fields.mid(0, 4) is cSerialNo, cType, cName and cDesc; the maker and modify columns stay
    // read-only.
    FModel->SetEditableFields(Fields.mid(0, 4));
    grd_SewingProject = new TGrid(this);
    grd_SewingProject->setObjectName(QStringLiteral("grd_SewingProject"));
    grd_SewingProject->setViewName(QStringLiteral("tv_SewingProject"));
    grd_SewingProject->setColumns({
        {Fields.at(0), QStringLiteral("序号"), TColumnKind::Text, 50},
        {Fields.at(1), QStringLiteral("分类"), TColumnKind::Text, 80},
        {Fields.at(2), QStringLiteral("名称"), TColumnKind::Text, 120},
        {Fields.at(3), QStringLiteral("描述"), TColumnKind::Text, 300},
        {Fields.at(4), QStringLiteral("创建人"), TColumnKind::Text, 70},
        {Fields.at(5), QStringLiteral("创建时间"), TColumnKind::Date, 120},
        {Fields.at(6), QStringLiteral("修改人"), TColumnKind::Text, 70},
        {Fields.at(7), QStringLiteral("修改时间"), TColumnKind::Date, 120},
    });
    grd_SewingProject->setModel(FModel);
    TGridTableView* view = grd_SewingProject->tableView();
    view->setItemDelegateForColumn(DescColumn, new TMemoDelegate(this));
    view->setWordWrap(true);
    // Rows are at least three text lines tall and grow to fit wrapped descriptions.
    view->verticalHeader()->setMinimumSectionSize(view->fontMetrics().height() * 3);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The view sorts through the grid's filter model, so view rows and model rows can differ;
    // SelectedRows and OnSave map between them.
    view->sortByColumn(0, Qt::AscendingOrder);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    layout()->addWidget(grd_SewingProject);

    pm_Grid = new QMenu(this);
    pm_Grid->setObjectName(QStringLiteral("pm_Grid"));
    N_Copy = NamedAction(pm_Grid, "N_Copy", QStringLiteral("复制(&C)"));
    N_Paste = NamedAction(pm_Grid, "N_Paste", QStringLiteral("粘贴(&P)"));
    pm_Grid->addActions({N_Copy, N_Paste});
    connect(N_Copy, &QAction::triggered, this, &TTemplateInfoFrm_SewingProject::CopyRows);
    connect(N_Paste, &QAction::triggered, this, &TTemplateInfoFrm_SewingProject::PasteRows);
    // Paste is re-enabled each time the menu opens, and only when the sheet may be changed; copy
    // stays enabled.
    connect(pm_Grid, &QMenu::aboutToShow, this, [this] { N_Paste->setEnabled(mayChangeSheet()); });
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& pos) { pm_Grid->popup(view->viewport()->mapToGlobal(pos)); });

    TFormPreparer::Prepare(this, false, Context().Preparation());
    SetBrowseState(true);
}

// Built over the current data-module context on every call, so nothing is cached between calls.
SewingProjectRepository TTemplateInfoFrm_SewingProject::Repository() const
{
    return SewingProjectRepository(Context().DM().Context());
}

// With an empty TemplateMID, or after a failed read (an error notice is shown), the model is set
// to no rows rather than keeping the previous sheet's rows. The form then goes back to browse mode
// with row 0 current.
void TTemplateInfoFrm_SewingProject::LoadData()
{
    QList<TSubTableRow> rows;
    if (!TemplateMID().isEmpty()) {
        const Result<QList<TSubTableRow>> loaded = Repository().RowsOf(TemplateMID());
        if (loaded)
            rows = loaded.value();
        else
            Context().Notices().Error(loaded.message());
    }
    FModel->SetRows(rows);
    SetBrowseState(true);
    SetCurrentRow(0);
}

void TTemplateInfoFrm_SewingProject::CloseDataSet()
{
    FModel->SetRows({});
    SetBrowseState(true);
    TTemplateInfoFrm::CloseDataSet();
}

void TTemplateInfoFrm_SewingProject::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    btn_Template->setEnabled(browse);
    btn_AddToTemplate->setEnabled(browse);
    // Browsing selects whole rows, several at a time; editing works on single cells.
    TGridTableView* view = grd_SewingProject->tableView();
    view->setEditTriggers(browse ? QAbstractItemView::NoEditTriggers
                                 : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    view->setSelectionBehavior(browse ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view->setSelectionMode(browse ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int TTemplateInfoFrm_SewingProject::CurrentRow() const
{
    return CurrentSourceRow(grd_SewingProject);
}

void TTemplateInfoFrm_SewingProject::SetCurrentRow(int row)
{
    SetCurrentSourceRow(grd_SewingProject, row);
}

QList<int> TTemplateInfoFrm_SewingProject::SelectedRows() const
{
    // Each selected cell yields an index, so a whole selected row appears once per column; the set
    // merges them. For example, two full rows of eight columns give 16 indexes and a result of two
    // sorted rows.
    QSet<int> rows;
    const QModelIndexList selected = grd_SewingProject->tableView()->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : selected)
        rows.insert(grd_SewingProject->filterModel()->mapToSource(index).row());
    QList<int> ordered(rows.cbegin(), rows.cend());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

QStringList TTemplateInfoFrm_SewingProject::selectedMids() const
{
    QStringList mids;
    for (const int row : SelectedRows())
        if (!(row == FModel->PendingRow() && FModel->IsPendingNew())) // not stored yet
            mids << FModel->RowAt(row).value(Mid).toString();
    return mids;
}

// Returns true after a warning while a row is pending; every caller then stops.
bool TTemplateInfoFrm_SewingProject::refusedWhileEditing()
{
    if (!IsEditing())
        return false;
    Context().Notices().Warning(FormText(SewingTexts::SaveFirst));
    return true;
}

// A sheet shown for viewing only, or inside a template picker, is not changed from here.
bool TTemplateInfoFrm_SewingProject::mayChangeSheet() const
{
    return EditType() != TEditType::etView && !Select();
}

void TTemplateInfoFrm_SewingProject::OnNew()
{
    // A new row needs the sheet key for its LID. Without a key, the edit mode that the base class
    // set is put back to emNone.
    if (TemplateMID().isEmpty()) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // Every repository column starts as a null value before the repository stamps the row as new.
    TSubTableRow row;
    for (const QString& column : SewingProjectRepository::Columns())
        row.insert(column, QVariant());
    row.insert(QStringLiteral("LID"), TemplateMID());
    Repository().Rows().StampNew(row);
    // The row becomes the model's pending insert, and the grid switches to cell editing with it
    // current.
    const int added = FModel->BeginInsert(row);
    SetBrowseState(false);
    SetCurrentRow(added);
}

void TTemplateInfoFrm_SewingProject::OnEdit()
{
    // BeginEdit fails when there is no usable current row (CurrentRow gives -1). The edit mode is
    // then reset and the grid stays in browse mode.
    if (!FModel->BeginEdit(CurrentRow())) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    SetBrowseState(false);
}

void TTemplateInfoFrm_SewingProject::OnDelete()
{
    const int row = CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (Context().Dialogs().question(this, QStringLiteral("\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The stored row is deleted first; the model row is removed only after success, so a failed
    // delete leaves the grid unchanged.
    const Status deleted = Repository().Rows().Delete(FModel->RowAt(row).value(Mid).toString());
    if (!deleted) {
        Context().Notices().Error(deleted.message());
        return;
    }
    FModel->RemoveAt(row);
    Context().Notices().Info(Txt(TTextId::Deleted));
}

void TTemplateInfoFrm_SewingProject::OnSave()
{
    const int pending = FModel->PendingRow();
    // With no pending row there is nothing to post.
    if (pending < 0)
        return;
    // Moving to the 创建人 cell takes over what an open cell editor holds.
    TGridTableView* view = grd_SewingProject->tableView();
    // mapFromSource turns the model row into the sorted view's row.
    view->setCurrentIndex(grd_SewingProject->filterModel()->mapFromSource(FModel->index(pending, MakerColumn)));
    TSubTableRow row = FModel->Pending();
    const SewingProjectRepository repository = Repository();
    // Only edited rows get modify stamps here; new rows were stamped in OnNew.
    if (EditMode() == TEditMode::emEdit)
        repository.Rows().StampModified(row);
    const Status posted = repository.Rows().Post(row, FModel->IsPendingNew());
    if (!posted) {
        Context().Notices().Error(posted.message());
        return;
    }
    // Copies the two modify stamps from the local row into the model, so the grid shows them
    // without a reload.
    for (const char* stamp : {"cModifyMan", "tModifyDate"})
        FModel->SetValue(pending, QLatin1String(stamp), row.value(QLatin1String(stamp)));
    FModel->Posted();
    SetBrowseState(true);
    Context().Notices().Info(FormText(SewingTexts::SaveDone));
}

void TTemplateInfoFrm_SewingProject::OnCancel()
{
    FModel->Cancel();
    SetBrowseState(true);
}

void TTemplateInfoFrm_SewingProject::ChooseFromTemplate()
{
    // A pending row is never mixed with rows appended by the repository.
    if (refusedWhileEditing())
        return;
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const std::optional<QList<TSubTableRow>> picked = TSewingProjectTemplateFrm::PickRows(Context(), this);
    // A cancelled or empty pick changes nothing.
    if (!picked || picked->isEmpty())
        return;
    // The picked operations are stored on the sheet first, then LoadData shows them with their new
    // keys.
    if (const Status appended = Repository().AppendToSheet(TemplateMID(), *picked); !appended) {
        Context().Notices().Error(appended.message());
        return;
    }
    LoadData();
}

void TTemplateInfoFrm_SewingProject::AddToTemplate()
{
    if (refusedWhileEditing())
        return;
    const QStringList mids = selectedMids();
    if (mids.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // The classification dialog starts at the sewing library's category root.
    const std::optional<TClassificationPick> node = ChooseClassificationDialog(
        Context(), this, SewingProjectRepository::CategoryRoot, FormText(SewingTexts::ChooseCategory), false);
    if (!node)
        return;
    // The count of added rows is not used; only success or failure matters here.
    const Result<int> added = Repository().AddToLibrary(node->MID, mids);
    if (!added) {
        Context().Notices().Error(added.message());
        return;
    }
    Context().Notices().Info(Txt(TTextId::Done));
}

void TTemplateInfoFrm_SewingProject::CopyRows()
{
    if (refusedWhileEditing())
        return;
    const QStringList mids = selectedMids();
    if (mids.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (const Status copied = Repository().CopyToClipboard(mids); !copied) {
        Context().Notices().Error(copied.message());
        return;
    }
    // Set only after a successful copy. The flag is static, so every form of this class sees it
    // for the rest of the session.
    FPasteEnable_SewingProject = true;
}

void TTemplateInfoFrm_SewingProject::PasteRows()
{
    // Returns without a notice when the sheet may not be changed, because the menu entry is
    // disabled in that case.
    if (!mayChangeSheet() || refusedWhileEditing())
        return;
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    const Result<int> pasted = Repository().PasteFromClipboard(TemplateMID());
    if (!pasted)
        Context().Notices().Error(pasted.message());
    // The reload also runs after a failed paste, so the grid shows whatever the sheet holds
    // afterwards.
    LoadData();
}
