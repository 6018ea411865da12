/*
 * Edits the cutting-table rows of one sheet row by row, through a TSubTableGrid and a SubTableRows
 * store on TemplateCuttingTable. LoadData reads the rows whose LID is the key, ordered by
 * iSerialNo. 新增 and 编辑 open one pending row in the model, and 保存 checks the sample count and posts
 * that row. 删除 removes the current row from storage at once after a question. Changes need a key
 * and, with Operate4Template true, an unlocked sheet; a grid context menu marks a process anomaly
 * on the sheet.
 */
#include "sheets/ui/TTemplateInfoFrm_CuttingTable.h"

#include "db/DbErrors.h"
#include "db/OperationLogWriter.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/MaterialAmount.h"
#include "sheets/SizeChartRepository.h"
#include "sheets/SubTableRows.h"
#include "sheets/ui/MaterialTabTexts.h"
#include "sheets/ui/SheetAnomalyMark.h"
#include "sheets/ui/TSubTableGrid.h"
#include "sheets/ui/TSubTableModel.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGridTableView.h"

#include <QAction>
#include <QLayout>
#include <QMenu>

namespace {
const QString Table = QStringLiteral("TemplateCuttingTable");
// The sample-piece count, the only number field a user types here.
const QString SampleCount = QStringLiteral("i1");

TGridColumn Column(const char* name, const char* caption, int width, TColumnKind kind = TColumnKind::Text)
{
    TGridColumn column(QString::fromLatin1(name), QString::fromUtf8(caption), kind, width);
    // Number columns show no decimals; OnSave requires the sample count to be whole.
    column.Decimals = 0;
    return column;
}

QList<TGridColumn> CuttingColumns()
{
    return {Column("iSerialNo", "序号", 40, TColumnKind::Number),
            Column("cRemark1", "检验", 150),
            Column("cRemark2", "裁剪要求", 150),
            Column("cRemark3", "拉布要求", 150),
            Column("cRemark4", "面料品相", 150),
            Column("cRemark5", "验布", 150),
            Column("i1", "样片数量", 70, TColumnKind::Number),
            Column("cMaker", "填写人", 70),
            Column("tMakeDate", "填写时间", 120, TColumnKind::Date),
            Column("cModifyMan", "修改人", 70),
            Column("tModifyDate", "修改时间", 120, TColumnKind::Date)};
}

const QStringList& StoredColumns()
{
    // The fields read and written, including the keys MID and LID that the grid does not show.
    static const QStringList columns = {"MID",       "LID",        "iSerialNo",  "cRemark1", "cRemark2",
                                        "cRemark3",  "cRemark4",   "cRemark5",   "i1",       "cMaker",
                                        "tMakeDate", "cModifyMan", "tModifyDate"};
    return columns;
}
} // namespace

TTemplateInfoFrm_CuttingTable::TTemplateInfoFrm_CuttingTable(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent)
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_CuttingTable"));
    setWindowTitle(QStringLiteral("裁床表"));
    grd_Cutting = new TSubTableGrid(QStringLiteral("tv_Cutting"), CuttingColumns(), this);
    layout()->addWidget(grd_Cutting);

    pm_Grid = new QMenu(this);
    pm_Grid->setObjectName(QStringLiteral("pm_Grid"));
    N_CutException = pm_Grid->addAction(QStringLiteral("裁床异样标记"));
    N_CutException->setObjectName(QStringLiteral("N_CutException"));
    connect(N_CutException, &QAction::triggered, this, &TTemplateInfoFrm_CuttingTable::MarkAnomaly);
    TGridTableView* view = grd_Cutting->tableView();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& pos) { pm_Grid->popup(view->viewport()->mapToGlobal(pos)); });

    TFormPreparer::Prepare(this, false, Context().Preparation());
    SetBrowseState(true);
}

void TTemplateInfoFrm_CuttingTable::LoadData()
{
    QList<TSubTableRow> rows;
    if (!TemplateMID().isEmpty()) {
        // Only this sheet's rows, in serial-number order.
        const Result<QList<TSubTableRow>> loaded =
            SubTableRows(Context().DM().Context(), Table, StoredColumns())
                .Load(QStringLiteral("LID=?"), {TemplateMID()}, QStringLiteral("iSerialNo"));
        if (loaded)
            rows = loaded.value();
        else
            Context().Notices().Error(loaded.message());
    }
    grd_Cutting->Model()->SetRows(rows);
    SetBrowseState(true);
    grd_Cutting->SetCurrentRow(0);
}

void TTemplateInfoFrm_CuttingTable::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    static const QStringList editable = {"cRemark1", "cRemark2", "cRemark3", "cRemark4", "cRemark5", "i1"};
    // Only the five remarks and the sample count can be typed; serial number and stamps come from
    // code. Browsing allows no typing.
    grd_Cutting->Model()->SetEditableFields(browse ? QStringList() : editable);
}

void TTemplateInfoFrm_CuttingTable::CloseDataSet()
{
    grd_Cutting->DropEditor();
    grd_Cutting->Model()->SetRows({});
    SetBrowseState(true);
    TTemplateInfoFrm::CloseDataSet();
}

bool TTemplateInfoFrm_CuttingTable::mayChange()
{
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    // A locked sheet takes no changes, whichever tab they come from.
    if (!Operate4Template())
        return true;
    const Result<bool> locked = SizeChartRepository(Context().DM().Data()).IsSheetLocked(TemplateMID());
    if (!locked) {
        Context().Notices().Error(locked.message());
        return false;
    }
    if (locked.value()) {
        Context().Notices().Warning(FormText(MaterialTabTexts::CutSheetLocked));
        return false;
    }
    return true;
}

void TTemplateInfoFrm_CuttingTable::OnNew()
{
    if (!mayChange()) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    TSubTableModel* model = grd_Cutting->Model();
    // The serial number is one past the shown row count: for example, 4 rows give 5.
    TSubTableRow fresh{{QStringLiteral("LID"), TemplateMID()}, {QStringLiteral("iSerialNo"), model->rowCount() + 1}};
    // The store's stamps for a new row are added before the row goes into the model.
    SubTableRows(Context().DM().Context(), Table, StoredColumns()).StampNew(fresh);
    const int row = model->BeginInsert(fresh);
    SetBrowseState(false);
    grd_Cutting->SetCurrentRow(row, QStringLiteral("cRemark1"));
    grd_Cutting->tableView()->setFocus();
}

void TTemplateInfoFrm_CuttingTable::OnEdit()
{
    const int row = grd_Cutting->CurrentRow();
    if (row < 0) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // BeginEdit can refuse the row, and then no edit starts.
    if (!mayChange() || !grd_Cutting->Model()->BeginEdit(row)) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    SetBrowseState(false);
    grd_Cutting->tableView()->setFocus();
}

void TTemplateInfoFrm_CuttingTable::OnSave()
{
    // The cell being typed in belongs to the row; the focus moves to 填写人.
    grd_Cutting->PostEditor();
    // This moves the cursor to the 填写人 column of the current row.
    grd_Cutting->SetCurrentRow(grd_Cutting->CurrentRow(), QStringLiteral("cMaker"));
    TSubTableModel* model = grd_Cutting->Model();
    // Only the pending row is saved; with none, 保存 just returns to browsing.
    const int row = model->PendingRow();
    if (row < 0) {
        SetBrowseState(true);
        return;
    }
    TSubTableRow values = model->Pending();
    // The count becomes decimal text. An empty count is stored as a null integer; no result or a
    // fraction such as 2.5 is refused, and the warning names the column caption.
    const std::optional<QString> count = MaterialAmount::DecimalText(values.value(SampleCount));
    if (!count || (!count->isEmpty() && !MaterialAmount::IsWhole(*count))) {
        Context().Notices().Warning(
            FormText(MaterialTabTexts::CutNotAWholeNumber)
                .replace(QLatin1String("%s"), grd_Cutting->columnCaption(grd_Cutting->ColumnOf(SampleCount))));
        grd_Cutting->SetCurrentRow(row, SampleCount);
        return;
    }
    values.insert(SampleCount, count->isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(*count));
    const SubTableRows store(Context().DM().Context(), Table, StoredColumns());
    // Only an edit of an existing row gets the modification stamps; an insert keeps the ones
    // StampNew gave it.
    if (EditMode() == TEditMode::emEdit)
        store.StampModified(values);
    // IsPendingNew chooses between inserting and updating.
    const Status posted = store.Post(values, model->IsPendingNew());
    if (!posted) {
        // On any failure the row stays pending, so the user can retry or cancel.
        if (posted.is(TDbError::NotFound))
            Context().Notices().Warning(Txt(TTextId::RecordVanished));
        else
            Context().Notices().Error(posted.message());
        return;
    }
    // Written back after posting, so stamps and the normalised count show in the grid.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        model->SetValue(row, it.key(), it.value());
    model->Posted();
    SetBrowseState(true);
    Context().Notices().Info(FormText(MaterialTabTexts::CutSaveDone));
}

void TTemplateInfoFrm_CuttingTable::OnCancel()
{
    grd_Cutting->DropEditor();
    // Nothing was stored yet, so cancelling only undoes the model's pending row.
    grd_Cutting->Model()->Cancel();
    SetBrowseState(true);
}

void TTemplateInfoFrm_CuttingTable::OnDelete()
{
    const int row = grd_Cutting->CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange())
        return;
    if (Context().Dialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TSubTableModel* model = grd_Cutting->Model();
    // The row is deleted in storage by its MID first, and leaves the model only when that
    // succeeds.
    const Status deleted = SubTableRows(Context().DM().Context(), Table, StoredColumns())
                               .Delete(model->RowAt(row).value(QStringLiteral("MID")).toString());
    if (!deleted) {
        Context().Notices().Error(deleted.message());
        return;
    }
    model->RemoveAt(row);
    Context().Notices().Info(Txt(TTextId::Deleted));
}

void TTemplateInfoFrm_CuttingTable::MarkAnomaly()
{
    // Marks the sheet with a process anomaly, passing the menu entry's caption.
    MarkSheetAnomaly(Context(), this, TemplateMID(), TExceptionKind::etProcess, N_CutException->text());
}
