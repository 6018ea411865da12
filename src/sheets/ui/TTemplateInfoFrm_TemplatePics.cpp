/*
 * Shows the picture slots of the sheet keyed by TemplateMID() as cards and edits one slot at a
 * time. LoadData reads the rows and a thumbnail snapshot from TemplatePicRepository, then adds two
 * display-only fields to each row. OnNew and OnEdit open a pending row in TSubTableModel and hand
 * it to the edit panel. OnSave writes the panel back into that row, saves it through the
 * repository, then reloads and reselects the slot by MID. While a row is pending,
 * SetBrowseState(false) disables the cards and shows the panel; OnCancel and a successful save
 * bring the cards back.
 */
#include "sheets/ui/TTemplateInfoFrm_TemplatePics.h"

#include "db/DbConstants.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TPreparation.h"
#include "sheets/NewRowKey.h"
#include "sheets/TemplatePicRepository.h"
#include "sheets/ui/OtherTabsTexts.h"
#include "sheets/ui/TSubTableModel.h"
#include "sheets/ui/TTemplatePicEditPanel.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"

#include <QLayout>
#include <QLineEdit>

namespace {
// Filled in by LoadData from cPicCode through TTemplatePicEditPanel::KindCaption; it is not a
// stored column.
const QString KindCaptionField = QStringLiteral("cPicType"); // the kind as shown
const QString PictureKey = QStringLiteral("cPicKey");        // the card's thumbnail key: the slot's MID when it has one
} // namespace

TTemplateInfoFrm_TemplatePics::TTemplateInfoFrm_TemplatePics(TModuleContext& context, QWidget* parent)
    : TTemplateInfoFrm(context, parent), FViewer(DefaultPictureViewer(context))
{
    setObjectName(QStringLiteral("TTemplateInfoFrm_TemplatePics"));
    setWindowTitle(QStringLiteral("样板图片"));
    const QStringList fields = {
        QStringLiteral("MID"),   QStringLiteral("iSerialNo"), KindCaptionField, QStringLiteral("cPicName"),
        QStringLiteral("cFrom"), QStringLiteral("cPicCode"),  PictureKey,       TemplatePicRepository::PictureField};
    FModel = new TSubTableModel(fields, this);
    grd_Pics = new TGrid(this);
    grd_Pics->setObjectName(QStringLiteral("grd_Pics"));
    grd_Pics->setViewName(QStringLiteral("cv_Pics"));
    grd_Pics->setModel(FModel);
    // Every field starts as a hidden column. Only the ones replaced below get new columns, and the
    // thumbnail column gets a picture kind. Index 1 only gets a caption, so the serial number
    // keeps the hidden column built here.
    QList<TGridColumn> columns;
    for (const QString& field : fields) {
        TGridColumn column(field, field);
        column.Visible = false;
        columns << column;
    }
    columns[1].Caption = QStringLiteral("序号");
    columns[2] = TGridColumn(KindCaptionField, QStringLiteral("类型"));
    columns[3] = TGridColumn(QStringLiteral("cPicName"), QStringLiteral("名称"));
    columns[4] = TGridColumn(QStringLiteral("cFrom"), QStringLiteral("说明"));
    columns[6].Kind = TColumnKind::Picture;
    grd_Pics->setColumns(columns);
    // The cards lay out the kind, name and note columns (indices 2, 3 and 4). Index 6 is
    // PictureKey, which is the MID or empty.
    grd_Pics->cardView()->setRows({{2, 0, false}, {3, 1, false}, {4, 2, false}});
    grd_Pics->cardView()->setPictureColumn(6);
    grd_Pics->setViewAsTable(false);
    connect(grd_Pics->cardView(), &QAbstractItemView::doubleClicked, this,
            &TTemplateInfoFrm_TemplatePics::ViewPictures);
    pnl_Edit = new TTemplatePicEditPanel(context, this);
    pnl_Edit->hide();
    layout()->addWidget(grd_Pics);
    layout()->addWidget(pnl_Edit);
    TFormPreparer::Prepare(this, false, Context().Preparation());
    SetBrowseState(true);
}

// A failed check leaves the sheet untouched. Each caller then either resets the edit mode or
// simply returns.
bool TTemplateInfoFrm_TemplatePics::mayChange()
{
    return MayChangeSheet(Context(), TemplateMID(), Operate4Template());
}

void TTemplateInfoFrm_TemplatePics::LoadData()
{
    // Emptied first, so an empty key or a failed read leaves no cards from the previous sheet.
    FModel->SetRows({});
    const QString key = TemplateMID();
    if (!key.isEmpty()) {
        const TemplatePicRepository repository(Context().DM().Context());
        Result<QList<TSubTableRow>> rows = repository.Load(key);
        const Result<QHash<QString, QByteArray>> thumbnails = repository.Thumbnails(key);
        if (!rows || !thumbnails) {
            // When both reads fail, the rows' message is the one shown.
            Context().Notices().Error(!rows ? rows.message() : thumbnails.message());
        } else {
            FThumbnails = std::make_shared<const QHash<QString, QByteArray>>(thumbnails.value());
            // The lambda holds its own copy of the shared pointer. A later LoadData that replaces
            // FThumbnails leaves this loader's snapshot alive until the loader itself is replaced.
            grd_Pics->setThumbnailLoader([snapshot = FThumbnails](const QString& mid) { return snapshot->value(mid); });
            grd_Pics->thumbnails()->clear();
            for (TSubTableRow& row : rows.value()) {
                const QString mid = row.value(QStringLiteral("MID")).toString();
                row.insert(KindCaptionField,
                           TTemplatePicEditPanel::KindCaption(row.value(QStringLiteral("cPicCode")).toString()));
                // An empty key for a slot with no stored thumbnail means the card has no picture
                // to ask the loader for.
                row.insert(PictureKey, FThumbnails->contains(mid) ? mid : QString());
            }
            FModel->SetRows(rows.value());
        }
    }
    SetBrowseState(true);
}

void TTemplateInfoFrm_TemplatePics::reloadAt(const QString& mid)
{
    LoadData();
    // If the MID is no longer among the reloaded rows, RowOf's result falls outside the range
    // SetCurrentRow accepts, and the selection is left as LoadData left it.
    SetCurrentRow(FModel->RowOf(mid));
}

void TTemplateInfoFrm_TemplatePics::CloseDataSet()
{
    FModel->SetRows({});
    SetBrowseState(true);
    TTemplateInfoFrm::CloseDataSet();
}

void TTemplateInfoFrm_TemplatePics::SetBrowseState(bool browse)
{
    TTemplateInfoFrm::SetBrowseState(browse);
    grd_Pics->setEnabled(browse);
    pnl_Edit->setVisible(!browse);
}

int TTemplateInfoFrm_TemplatePics::CurrentRow() const
{
    const QModelIndex current = grd_Pics->cardView()->currentIndex();
    // The card view shows the filter model, so its row is mapped back to the model row that RowAt
    // and BeginEdit expect.
    return current.isValid() ? grd_Pics->filterModel()->mapToSource(current).row() : -1;
}

void TTemplateInfoFrm_TemplatePics::SetCurrentRow(int row)
{
    if (row >= 0 && row < FModel->rowCount())
        grd_Pics->cardView()->setCurrentIndex(grd_Pics->filterModel()->mapFromSource(FModel->index(row, 0)));
}

void TTemplateInfoFrm_TemplatePics::OnNew()
{
    if (!mayChange()) {
        // Resetting the edit mode keeps the base form from staying in insert mode when nothing was
        // opened.
        SetEditMode(TEditMode::emNone);
        return;
    }
    TSubTableRow row{{QStringLiteral("MID"), NewRowKey()},
                     {QStringLiteral("LID"), TemplateMID()},
                     {QStringLiteral("iSerialNo"), FModel->rowCount() + 1},
                     {QStringLiteral("cBranchCode"), DbConstants::DefaultBranchCode}};
    TemplatePicRepository(Context().DM().Context()).Rows().StampNew(row);
    // BeginInsert's result is taken as the new row's position, so the card just added becomes
    // current.
    SetCurrentRow(FModel->BeginInsert(row));
    SetBrowseState(false);
    pnl_Edit->SetRow(row, {});
    // Starts the picture pick at once. The panel was given an empty thumbnail because nothing is
    // stored yet.
    pnl_Edit->AddPicture();
    pnl_Edit->NameEdit()->setFocus();
}

void TTemplateInfoFrm_TemplatePics::OnEdit()
{
    const int row = CurrentRow();
    if (row < 0) {
        SetEditMode(TEditMode::emNone);
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // BeginEdit can refuse the row; the edit mode is then reset just as it is when the sheet may
    // not change.
    if (!mayChange() || !FModel->BeginEdit(row)) {
        SetEditMode(TEditMode::emNone);
        return;
    }
    SetBrowseState(false);
    const QString mid = FModel->RowAt(row).value(QStringLiteral("MID")).toString();
    pnl_Edit->SetRow(FModel->RowAt(row), FThumbnails ? FThumbnails->value(mid) : QByteArray());
    pnl_Edit->NameEdit()->setFocus();
}

void TTemplateInfoFrm_TemplatePics::OnSave()
{
    const int at = FModel->PendingRow();
    // Nothing pending means there is nothing to write, so the form only returns to browsing.
    if (at < 0) {
        SetBrowseState(true);
        return;
    }
    TSubTableRow row = FModel->Pending();
    pnl_Edit->WriteTo(row);
    if (row.value(QStringLiteral("cPicName")).toString().isEmpty()) {
        Context().Notices().Warning(FormText(TemplatePicsTexts::NameEmpty));
        pnl_Edit->NameEdit()->setFocus();
        // Returns still in edit state, with the pending row and panel kept for the user to finish.
        return;
    }
    const Status saved =
        TemplatePicRepository(Context().DM().Context()).Save(row, FModel->IsPendingNew(), pnl_Edit->PendingPicture());
    if (!saved) {
        Context().Notices().Error(saved.message());
        return; // still editing: nothing was written
    }
    // Posted runs only after the repository saved the row, so a failed save leaves the pending row
    // intact.
    FModel->Posted();
    reloadAt(row.value(QStringLiteral("MID")).toString());
    Context().Notices().Info(FormText(TemplatePicsTexts::SaveDone));
}

void TTemplateInfoFrm_TemplatePics::OnCancel()
{
    // Drops the pending row, which also undoes an inserted row, before the cards come back.
    FModel->Cancel();
    SetBrowseState(true);
}

void TTemplateInfoFrm_TemplatePics::OnDelete()
{
    const int row = CurrentRow();
    if (row < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange())
        return;
    // Any answer other than Yes, including closing the box, keeps the slot.
    if (UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const Status deleted = TemplatePicRepository(Context().DM().Context())
                               .Delete(FModel->RowAt(row).value(QStringLiteral("MID")).toString());
    if (!deleted) {
        Context().Notices().Error(deleted.message());
        return;
    }
    // A full reload replaces the model rows, so no row has to be removed by hand.
    LoadData();
    Context().Notices().Info(Txt(TTextId::Deleted));
}

void TTemplateInfoFrm_TemplatePics::ViewPictures()
{
    const int current = CurrentRow();
    if (current < 0)
        return;
    QStringList pictures;
    const int count = FModel->rowCount();
    // Walks every row once, starting at the current one and wrapping. With 4 rows and row 2
    // current, the order is 2, 3, 0, 1. Slots without a picture are skipped.
    for (int i = 0; i < count; ++i) {
        const QString picture =
            FModel->RowAt((current + i) % count).value(TemplatePicRepository::PictureField).toString();
        if (!picture.isEmpty())
            pictures << picture;
    }
    if (pictures.isEmpty()) {
        Context().Notices().Warning(FormText(TemplatePicsTexts::NoPictures));
        return;
    }
    FViewer(this, PictureDatabaseRequest(pictures));
}
