// The material tab's commands beyond its toolbar: the library picker, the cell buttons,
// the material picture, the export, the anomaly mark and the screenshot.
#include "sheets/ui/TTemplateInfoFrm_Material.h"

#include "db/OperationLogWriter.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/ISheetPictures.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "pictures/ui/TScreenshotTool.h"
#include "sheets/MaterialRepository.h"
#include "sheets/SheetMaterialRepository.h"
#include "sheets/ui/MaterialTabTexts.h"
#include "sheets/ui/SheetAnomalyMark.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/TSubTableGrid.h"
#include "sheets/ui/TSubTableModel.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {
// Returns the MLID of a model row. It returns an empty string for an out-of-range row, such as -1
// when nothing is current, and callers treat empty as no material.
QString MaterialOf(const TSubTableModel* model, int row)
{
    return row >= 0 && row < model->rowCount() ? model->RowAt(row).value(QStringLiteral("MLID")).toString() : QString();
}

// The file the export writes: the old ".xls" name of the dialog becomes ".xlsx", the only
// spreadsheet format written.
QString ExcelTarget(QString path)
{
    // For example "a.xls" becomes "a.xlsx", "a" becomes "a.xlsx", and "a.XLSX" is kept as it is.
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return path + QLatin1Char('x');
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}
} // namespace

// A cancelled picker returns false. The picked MIDs go to AddFromLibrary together with replaceMid,
// and an empty replaceMid means add only. The message depends on the counts: added (plus
// duplicates if any), all duplicates, or, with neither, a record-vanished warning. When nothing
// was added the current row is set again. Otherwise the first added key is taken before LoadData
// rebuilds the model and is then found again with RowOf.
bool TTemplateInfoFrm_Material::addFromLibrary(const QString& replaceMid)
{
    const std::optional<QList<TMaterialRecord>> picked = FPickers.Materials(this);
    if (!picked)
        return false;
    QStringList mids;
    for (const TMaterialRecord& material : *picked)
        mids << material.MID;
    const Result<TMaterialAddition> added =
        SheetMaterialRepository(Context().DM().Context()).AddFromLibrary(TemplateMID(), mids, replaceMid);
    if (!added) {
        Context().Notices().Error(added.message());
        return false;
    }
    const int count = added->Added;
    const int duplicates = added->Duplicates;
    if (count > 0) {
        QString text = FormText(MaterialTabTexts::Added).replace(QLatin1String("%d"), QString::number(count));
        if (duplicates > 0)
            text +=
                FormText(MaterialTabTexts::AlsoDuplicates).replace(QLatin1String("%d"), QString::number(duplicates));
        Context().Notices().Info(text);
    } else if (duplicates > 0) {
        Context().Notices().Warning(FormText(MaterialTabTexts::AllDuplicates));
    } else {
        Context().Notices().Warning(Txt(TTextId::RecordVanished));
    }
    if (count == 0) {
        grd_Material->SetCurrentRow(grd_Material->CurrentRow());
        return false;
    }
    const QString first = added->AddedRows.first();
    LoadData();
    grd_Material->SetCurrentRow(grd_Material->Model()->RowOf(first));
    return true;
}

// Does nothing in view edit type, in select mode or for an out-of-range row. A new pending row has
// no saved record, so it passes an empty MID and the picked materials are added instead. After a
// replacement made outside editing, it opens editing on the newly selected row, but only when the
// edit button is enabled.
void TTemplateInfoFrm_Material::ReplaceByLibrary(int row)
{
    TSubTableModel* model = grd_Material->Model();
    if (EditType() == TEditType::etView || Select() || row < 0 || row >= model->rowCount())
        return;
    // While editing, only the row being edited may be replaced: another row's pending
    // changes would be lost with the reload.
    const bool editing = IsEditing();
    if (editing && !isPendingRow(row))
        return;
    if (!mayChange())
        return;
    const QString replaced = editing && model->IsPendingNew() ? QString() : model->RowAt(row).value("MID").toString();
    if (!addFromLibrary(replaced))
        return;
    if (!editing && btn_Edit->isEnabled()) {
        SetEditMode(TEditMode::emEdit);
        OnEdit();
    }
}

// Acts only on the pending row, and writes only the picked type's name.
void TTemplateInfoFrm_Material::PickType(int row)
{
    if (!isPendingRow(row))
        return;
    const std::optional<TMaterialType> type = FPickers.Type(this);
    if (type)
        grd_Material->Model()->SetValue(row, QStringLiteral("cTypeName"), type->TypeName);
}

// Uses the short name when the full name is empty. Address and phone are overwritten only when the
// pick has a contact; otherwise their old values stay.
void TTemplateInfoFrm_Material::PickSupplier(int row)
{
    if (!isPendingRow(row))
        return;
    const std::optional<TCustomerPick> customer = FPickers.Customer(this, FormText(MaterialTabTexts::SupplierCaption));
    if (!customer)
        return;
    TSubTableModel* model = grd_Material->Model();
    model->SetValue(row, QStringLiteral("sCustName"), customer->Name.isEmpty() ? customer->ShortName : customer->Name);
    if (customer->HasContact) {
        model->SetValue(row, QStringLiteral("cAddress"), customer->ContactAddress);
        model->SetValue(row, QStringLiteral("cPhone"), customer->ContactPhone);
    }
}

// Stops the timer so a queued timeout does not load the same picture again. A failed read or an
// empty thumbnail leaves a null pixmap, which clears the label without any message.
void TTemplateInfoFrm_Material::ShowMaterialPicture()
{
    FPictureTimer->stop();
    const QString material = MaterialOf(grd_Material->Model(), grd_Material->CurrentRow());
    QPixmap pixmap;
    if (!material.isEmpty()) {
        const Result<QByteArray> thumbnail = MaterialRepository(Context().DM().Context()).Thumbnail(material);
        if (thumbnail && !thumbnail->isEmpty())
            pixmap.loadFromData(thumbnail.value());
    }
    img_Material->setPixmap(pixmap);
}

// Asks the repository for the picture key of the current row's material and does nothing when the
// key is empty. The picture viewer comes from an optional service, and a warning is shown when
// that service is not registered.
void TTemplateInfoFrm_Material::ViewPicture()
{
    const QString material = MaterialOf(grd_Material->Model(), grd_Material->CurrentRow());
    if (material.isEmpty())
        return;
    const Result<QString> picture = SheetMaterialRepository(Context().DM().Context()).PictureKey(material);
    if (!picture) {
        Context().Notices().Error(picture.message());
        return;
    }
    if (picture->isEmpty())
        return;
    ISheetPictures* pictures = Context().Services().Find<ISheetPictures>();
    if (!pictures) {
        Context().Notices().Warning(FormText(SheetEditorTexts::ModuleMissing));
        return;
    }
    pictures->ViewPicture(Context(), this, picture.value(), false);
}

// Consumes double clicks on the thumbnail; every other event goes to the base filter.
bool TTemplateInfoFrm_Material::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == img_Material && event->type() == QEvent::MouseButtonDblClick) {
        ViewPicture();
        return true;
    }
    return TTemplateInfoFrm::eventFilter(watched, event);
}

// An empty name means the dialog was cancelled. The wait guard is scoped to the write alone, so it
// ends before the result message appears.
void TTemplateInfoFrm_Material::ExportToExcel()
{
    const QString chosen =
        Context().Dialogs().saveFileName(this, FormText(MaterialTabTexts::ExportCaption), QDir::homePath(),
                                         Txt(TTextId::ExcelFiles) + QStringLiteral(" (*.xlsx)"));
    if (chosen.isEmpty())
        return;
    Status written;
    {
        TWaitGuard wait;
        written = grd_Material->exportToXlsx(ExcelTarget(chosen));
    }
    if (written)
        Context().Notices().Info(Txt(TTextId::Done));
    else
        Context().Notices().Error(Txt(TTextId::FileSaveFailed).replace(QLatin1String("%s"), written.message()));
}

void TTemplateInfoFrm_Material::MarkAnomaly()
{
    // The action's own text is passed on as the caption for the anomaly mark.
    MarkSheetAnomaly(Context(), this, TemplateMID(), TExceptionKind::etMat, N_MatException->text());
}

// Works only in design mode, outside editing, with a key and after mayChange allows it. When the
// screenshot tool finishes, the tab reloads to show any material it added.
void TTemplateInfoFrm_Material::TakeSnapshot()
{
    if (!FIsDesign || IsEditing())
        return;
    if (TemplateMID().isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange())
        return;
    TScreenshotTool* tool =
        TScreenshotTool::TakeScreenshot(Context(), this, TemplateMID(), TScreenshotKind::SnapshotDialog, true);
    if (tool)
        connect(tool, &TScreenshotTool::finished, this, [this] { LoadData(); });
}
