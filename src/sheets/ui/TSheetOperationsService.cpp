/*
 * Carries out the process-sheet operations that need the user: each method tests a right or the
 * sheet's state, asks for confirmation or input, calls a sheet domain object (SheetDeletion,
 * SheetSchedule, SheetCopy or SheetAnomalies) and reports the outcome through the context's
 * notices. Refusals come back as a Status or Result whose code warnDeletionRefusal or
 * warnScheduleRefusal maps to a warning text. A code that maps to no refusal is shown as an error
 * with the raw message. The methods that change data check first, then ask, then change, so the
 * user is not asked about a sheet the check already rejects.
 */
#include "sheets/ui/TSheetOperationsService.h"

#include "core/sysparams/TSysParams.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "lists/ui/TExceptionNoteFrm.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/SheetAnomalies.h"
#include "sheets/SheetCopy.h"
#include "sheets/SheetDeletion.h"
#include "sheets/SheetSchedule.h"
#include "sheets/ui/SheetEditorTexts.h"
#include "sheets/ui/SheetOperationTexts.h"
#include "sheets/ui/TFullCopyTemplateFrm.h"
#include "sheets/ui/TTemplateExceptionFrm.h"
#include "sheets/ui/TTemplateOrderFrm.h"
#include "widgets/IUserDialogs.h"

#include <QPlainTextEdit>

namespace {
// Questions start or join their lines with CRLF; the delete question is prefixed with one so its
// text begins on a second line.
const QString LineBreak = QStringLiteral("\r\n");

// Replaces every "%s" in the text with the argument; an empty argument simply removes the
// placeholder, as the locked-record warning does.
QString withArgument(QString text, const QString& argument)
{
    return text.replace(QLatin1String("%s"), argument);
}

// Builds the session's rights on each call from the data module's user right, tab right and
// manager flag.
TRights rightsOf(const TModuleContext& context)
{
    const TDMSystem& dm = context.DM();
    return TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()};
}

// Returns true after warning when the right is missing, so callers can write `if
// (refuseWithoutRight(...)) return`.
bool refuseWithoutRight(TModuleContext& context, TFunctionRight right)
{
    if (rightsOf(context).Has(right))
        return false;
    context.Notices().Warning(Txt(TTextId::NoRight));
    return true;
}

// The note dialog of an anomaly: "备注:" and the hint preset; OK needs a note.
class TAnomalyNoteFrm : public TExceptionNoteFrm
{
public:
    // The base gets an empty preset; the text is set here to the label, a line break and the hint,
    // and the cursor is moved to its end so typing continues after the hint.
    TAnomalyNoteFrm(TModuleContext& context, const QString& caption, const QString& hint, QWidget* parent)
        : TExceptionNoteFrm(context, caption, QString(), parent)
    {
        mm_Note->setPlainText(Txt(TTextId::NoteLabel) + QLatin1Char('\n') + hint);
        mm_Note->moveCursor(QTextCursor::End);
    }

    void accept() override
    {
        // SheetAnomalies decides whether the note is enough; when it is not, the dialog stays open
        // with a warning instead of closing.
        if (!SheetAnomalies::IsNoteAcceptable(Note())) {
            Context().Notices().Warning(FormText(SheetOperationTexts::NoteRequired));
            return;
        }
        TExceptionNoteFrm::accept();
    }
};

// Turns a failed deletion status into one message: a known refusal code gets its own warning, and
// any other code becomes an error showing the status message.
void warnDeletionRefusal(TModuleContext& context, const Status& failure)
{
    INotices& notices = context.Notices();
    const std::optional<TSheetDeletionRefusal> refusal = SheetDeletionRefusalOf(failure.code());
    if (!refusal) {
        notices.Error(failure.message());
        return;
    }
    switch (*refusal) {
    case TSheetDeletionRefusal::Vanished:
        notices.Warning(Txt(TTextId::RecordVanished));
        return;
    case TSheetDeletionRefusal::Locked:
        notices.Warning(withArgument(Txt(TTextId::RecordLocked), QString()));
        return;
    case TSheetDeletionRefusal::OthersSheet:
        notices.Warning(withArgument(Txt(TTextId::OthersRecord), Txt(TTextId::SheetInfo)));
        return;
    case TSheetDeletionRefusal::HasFiles:
        notices.Warning(FormText(SheetEditorTexts::HasStoredFiles));
        return;
    }
}

// The same mapping for scheduling; a Locked refusal is reported with the audited-record text.
void warnScheduleRefusal(TModuleContext& context, int code, const QString& message)
{
    INotices& notices = context.Notices();
    const std::optional<TScheduleRefusal> refusal = ScheduleRefusalOf(code);
    if (!refusal) {
        notices.Error(message);
        return;
    }
    switch (*refusal) {
    case TScheduleRefusal::Vanished:
        notices.Warning(Txt(TTextId::RecordVanished));
        return;
    case TScheduleRefusal::Locked:
        notices.Warning(Txt(TTextId::RecordAudited));
        return;
    case TScheduleRefusal::PatternStarted:
        notices.Warning(FormText(SheetOperationTexts::PatternStarted));
        return;
    }
}
} // namespace

bool TSheetOperationsService::DeleteProcessSheet(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    if (sheetMid.isEmpty()) {
        context.Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    // The deletion object fixes whether other users' sheets may be deleted (by the right or by
    // being a manager), so Check and Delete judge with the same permission.
    const SheetDeletion deletion(context.DM().Context(),
                                 rightsOf(context).HasOrManager(TFunctionRight::SheetDeleteOthers));
    // Checking before asking spares the user from confirming a deletion that cannot happen; Delete
    // reports its own refusals through the same mapping.
    if (Status s = deletion.Check(sheetMid); !s) {
        warnDeletionRefusal(context, s);
        return false;
    }
    if (context.Dialogs().question(parent, LineBreak + Txt(TTextId::DeleteQuestion),
                                   QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return false;
    if (Status s = deletion.Delete(sheetMid, TSheetDeletionScope::HeaderOnly); !s) {
        warnDeletionRefusal(context, s);
        return false;
    }
    context.Notices().Info(Txt(TTextId::Done));
    return true;
}

bool TSheetOperationsService::ScheduleTemplate(TModuleContext& context, QWidget* parent, const QString& sheetMid,
                                               bool schedule)
{
    using namespace SheetOperationTexts;
    // Scheduling and unscheduling need the same right, and it is tested before the sheet is read.
    if (refuseWithoutRight(context, TFunctionRight::SheetSampleSchedule))
        return false;
    const SheetSchedule schedules(context.DM().Context());
    // The check returns the sheet's current pattern maker, planner and plan date, which the
    // questions below show.
    const Result<TSheetScheduleState> state = schedules.Check(sheetMid);
    if (!state) {
        warnScheduleRefusal(context, state.code(), state.message());
        return false;
    }
    Status changed;
    if (schedule) {
        // A sheet that already has a pattern maker asks first whether to reschedule; with an empty
        // pattern maker the order dialog opens directly.
        if (!state->PatternMaker.isEmpty() &&
            context.Dialogs().question(parent,
                                       FormText(Reschedule) + LineBreak +
                                           withArgument(FormText(PatternMakerLine), state->PatternMaker),
                                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        TTemplateOrderFrm dialog(context, state->PatternMaker, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Plan() is dereferenced without a test, so an accepted dialog is taken to mean that a
        // plan was chosen.
        changed = schedules.Schedule(sheetMid, *dialog.Plan());
    } else {
        // The unschedule question lists the current assignment one fact per line, with the plan
        // time formatted down to seconds.
        const QString question =
            QStringList{FormText(Unschedule), withArgument(FormText(PatternMakerLine), state->PatternMaker),
                        withArgument(FormText(PlannerLine), state->Planner),
                        withArgument(FormText(PlanTimeLine),
                                     state->PlanDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))}
                .join(LineBreak);
        if (context.Dialogs().question(parent, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        changed = schedules.Unschedule(sheetMid);
    }
    // A failure from either branch goes through the same refusal mapping.
    if (!changed) {
        warnScheduleRefusal(context, changed.code(), changed.message());
        return false;
    }
    context.Notices().Info(Txt(TTextId::Done));
    return true;
}

QString TSheetOperationsService::FullCopyTemplate(TModuleContext& context, QWidget* parent, const QString& sheetMid)
{
    // A full copy needs its own right; an empty string on every path except success tells the
    // caller that no copy was made.
    if (refuseWithoutRight(context, TFunctionRight::SheetWholeCopy))
        return {};
    const SheetCopy copier(context.DM().Context());
    // The source's style number is read first, both to prefill the dialog and so that a failure
    // stops the copy before the dialog opens.
    const Result<QString> sourceStyleNo = copier.SourceStyleNo(sheetMid);
    if (!sourceStyleNo) {
        TFullCopyTemplateFrm::ShowFailure(context, Status::from(sourceStyleNo));
        return {};
    }
    // A system switch is passed to the dialog as its shared flag.
    const bool shared = TSysParams(context.DM().Data()).GetSysSwitch(QStringLiteral("b2"));
    TFullCopyTemplateFrm dialog(context, sourceStyleNo.value(), shared, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The wait guard lives only inside this lambda, so its wait ends before any failure or success
    // message is shown.
    const Result<QString> copy = [&] {
        const TWaitGuard wait;
        return copier.Copy(sheetMid, {dialog.SheetNo(), dialog.StyleNo(), dialog.DiffTemplateWithSameStyleNo()});
    }();
    if (!copy) {
        TFullCopyTemplateFrm::ShowFailure(context, Status::from(copy));
        return {};
    }
    context.Notices().Info(Txt(TTextId::Done));
    // On success the caller gets the string the copy returned.
    return copy.value();
}

std::optional<QString> TSheetOperationsService::AskAnomalyNote(TModuleContext& context, QWidget* parent,
                                                               TExceptionKind kind, const QString& hint)
{
    // The caption is the exception kind's caption as the exception form words it.
    TAnomalyNoteFrm note(context, TTemplateExceptionFrm::TypeCaption(kind), hint, parent);
    if (note.exec() != QDialog::Accepted)
        return std::nullopt;
    // nullopt means the user cancelled; an accepted note has already passed the test in accept().
    return note.Note();
}

void TSheetOperationsService::ShowExceptionRecords(TModuleContext& context, QWidget* parent, const QString& recordMid,
                                                   int mode)
{
    // Mode 0 reads the records of a file; any other value reads those of a sheet.
    const Result<QList<TAnomalyRecord>> records = SheetAnomalies(context.DM().Context())
                                                      .Records(recordMid, mode == 0 ? TAnomalyRecordMode::File
                                                                                    : TAnomalyRecordMode::Sheet);
    if (!records) {
        context.Notices().Error(records.message());
        return;
    }
    // An empty list produces a warning instead of an empty dialog.
    if (records.value().isEmpty()) {
        context.Notices().Warning(FormText(SheetOperationTexts::NoRecords));
        return;
    }
    TTemplateExceptionFrm dialog(context, parent);
    dialog.SetRecords(records.value());
    dialog.exec();
}
