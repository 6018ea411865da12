/*
 * Each command builds a SubTemplateRepository on the data module's context for one call, shows a
 * failed Result or Status as an error notice and stops with the grid untouched. Renumbering and
 * choosing fusing entries change the sheet, so they ask mayChange first. Filing rows into the
 * library leaves the sheet as it is and does not ask. The two fusing commands do nothing unless
 * the kind is sttFusing, and both get their category through FChooser.
 */
#include "sheets/ui/TTemplateInfoFrm_Other.h"

#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/SubTemplateRepository.h"
#include "sheets/ui/OtherTabsTexts.h"
#include "sheets/ui/SheetAnomalyMark.h"
#include "sheets/ui/TNormalDataFrm.h"
#include "sheets/ui/TOtherRowsModel.h"
#include "widgets/TGrid.h"
#include "widgets/TGridFilterModel.h"

// The commands of the other sub-table tabs beside editing: numbering, the anomaly note and
// the fusing library.

void TTemplateInfoFrm_Other::loadFusingCategories()
{
    // The list is replaced in place, so everyone sharing the FCategories pointer sees the new
    // categories; on failure the old list stays.
    const Result<QStringList> categories = SubTemplateRepository(Context().DM().Context()).FusingCategories();
    if (!categories) {
        Context().Notices().Error(categories.message());
        return;
    }
    *FCategories = categories.value();
}

void TTemplateInfoFrm_Other::RefreshSerialNumbers()
{
    // An empty table only warns, before mayChange is asked.
    if (FModel->rowCount() == 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!mayChange())
        return;
    // The order the user sees, then any row the filter row hides.
    QStringList mids;
    // Rows shown through the filter come first in their displayed order. Example: rows A, B, C
    // shown sorted as C, A with B filtered out give the order C, A, B.
    const TGridFilterModel* shown = grd_Main->filterModel();
    for (int r = 0; r < shown->rowCount(); ++r)
        mids << FModel->RowAt(shown->mapToSource(shown->index(r, 0)).row()).value(QStringLiteral("MID")).toString();
    for (const TSubTableRow& row : FModel->Rows())
        if (const QString mid = row.value(QStringLiteral("MID")).toString(); !mids.contains(mid))
            mids << mid;
    const Status renumbered = SubTemplateRepository(Context().DM().Context()).Renumber(mids);
    if (!renumbered) {
        Context().Notices().Error(renumbered.message());
        return;
    }
    // The current row is kept by MID because renumbering can move it; with no current row,
    // reloadAt gets an empty MID.
    const int current = CurrentRow();
    reloadAt(current >= 0 ? FModel->RowAt(current).value(QStringLiteral("MID")).toString() : QString());
}

void TTemplateInfoFrm_Other::ChooseFusingTemplate()
{
    if (FSubTableType != TSubTableType::sttFusing || !mayChange())
        return;
    // Passing true lets entries be marked; with nothing marked the command ends silently.
    const std::optional<TNormalDataChoice> choice = FChooser(this, FormText(OtherTabsTexts::FusingCaption), true);
    if (!choice || choice->Marked.isEmpty())
        return;
    // Marked entries still need a category node with a MID and a level of at least 1; otherwise
    // the user is warned.
    if (choice->Node.MID.isEmpty() || choice->Node.Level < 1) {
        Context().Notices().Warning(FormText(OtherTabsTexts::ChooseFusingCategory));
        return;
    }
    QStringList entries;
    for (const TClassificationPick& entry : choice->Marked)
        entries << entry.MID;
    const Status appended = SubTemplateRepository(Context().DM().Context())
                                .AppendFusingEntries(TemplateMID(), choice->Node.TypeName, entries, FModel->rowCount());
    if (!appended) {
        Context().Notices().Error(appended.message());
        return;
    }
    // The whole sheet is reloaded so the appended rows appear.
    LoadData();
}

void TTemplateInfoFrm_Other::AddToFusingTemplate()
{
    if (FSubTableType != TSubTableType::sttFusing)
        return;
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    QStringList mids;
    for (int row : rows)
        mids << FModel->RowAt(row).value(QStringLiteral("MID")).toString();
    // Passing false asks only for a category node, with no entries to mark.
    const std::optional<TNormalDataChoice> choice = FChooser(this, FormText(OtherTabsTexts::FusingCaption), false);
    if (!choice)
        return;
    if (choice->Node.MID.isEmpty() || choice->Node.Level < 1) {
        Context().Notices().Warning(FormText(OtherTabsTexts::ChooseFusingCategory));
        return;
    }
    const Result<int> filed =
        SubTemplateRepository(Context().DM().Context()).AddToFusingLibrary(choice->Node.MID, mids);
    if (!filed) {
        Context().Notices().Error(filed.message());
        return;
    }
    // A count of zero means nothing was filed and gives a warning instead of the done notice.
    if (filed.value() == 0)
        Context().Notices().Warning(Txt(TTextId::NoRecord));
    else
        Context().Notices().Info(Txt(TTextId::Done));
}

void TTemplateInfoFrm_Other::MarkAnomaly()
{
    if (FModel->rowCount() == 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    // The kind caption fills the anomaly caption's %1.
    MarkSheetAnomaly(Context(), this, TemplateMID(), TExceptionKind::etProcess,
                     FormText(OtherTabsTexts::AnomalyCaption).arg(KindCaption()));
}
