/*
 * Wraps file-store calls in the user's questions and messages. Each command makes a store for the
 * session's user and rights with StoreOf, runs a check or query, asks where needed, then makes the
 * change. It stops at the first status that is not ok. reported turns such a status into the
 * command's refusal warning or into an error box. ReplacePreviewWithQuestions reuses
 * AskForeignEdit, after its own overwrite question, to get the remark that goes with the change.
 */
#include "files/ui/TStoreCommands.h"

#include "db/TDMSystem.h"
#include "files/FileStoreTexts.h"
#include "files/TFileRefusalText.h"
#include "files/ui/FileHistoryTexts.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"

namespace {
// A refusal as its warning, another failure as an error box; false for both.
bool reported(TModuleContext& context, QWidget* parent, const Status& status,
              TFileCommand command = TFileCommand::Change)
{
    if (status.ok())
        return true;
    // The command chooses the refusal wording, so delete steps pass Delete and the others default
    // to Change; an empty text means the status is no refusal.
    const QString refusal = FileRefusalText(status, command);
    if (!refusal.isEmpty())
        context.Notices().Warning(refusal);
    else
        context.Dialogs().error(parent, status.message());
    return false;
}
} // namespace

TFileStore StoreOf(const TModuleContext& context)
{
    const TDMSystem& dm = context.DM();
    // A new store is built on every call from the current user right, table right and manager
    // flag.
    return TFileStore(dm.Context(), TRights{dm.UserRight(), dm.UserTabRight(), dm.IsManager()});
}

std::optional<QString> AskForeignEdit(TModuleContext& context, QWidget* parent, const QString& fileMid,
                                      const QString& operationCaption)
{
    const TFileStore store = StoreOf(context);
    const Result<TForeignEdit> edit = store.ConfirmForeignEdit(fileMid);
    if (!reported(context, parent, Status::from(edit)))
        return std::nullopt;
    // No question is needed here, so the empty remark lets the caller go on.
    if (!edit.value().Ask)
        return QString();
    // QString::replace puts the owner's name in place of every "%s" in the text.
    const QString question = FormText(FileStoreTexts::ForeignOwner).replace(QLatin1String("%s"), edit.value().Owner);
    if (context.Dialogs().question(parent, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return std::nullopt;
    // This is reached only after Yes; a failure here also cancels, so no change is made without
    // its remark.
    const Result<QString> remark = store.ForeignEditRemark(operationCaption);
    if (!reported(context, parent, Status::from(remark)))
        return std::nullopt;
    return remark.value();
}

bool ViewStoredFileWithMessages(TModuleContext& context, QWidget* parent, IStoredFileOpener* opener,
                                TViewWhich which, const QString& fileMid, int serialNo)
{
    if (!opener) {
        context.Notices().Warning(FormText(FileHistoryTexts::NoViewer));
        return false;
    }
    TWaitGuard wait;
    return reported(context, parent, StoreOf(context).ViewStoredFile(which, fileMid, serialNo, *opener));
}

bool DeleteStoredFileWithQuestion(TModuleContext& context, QWidget* parent, const QString& fileMid, bool designMode)
{
    // An empty mid means no row was chosen, and this is reported before any store call.
    if (fileMid.isEmpty()) {
        context.Notices().Warning(Txt(TTextId::NoRecord));
        return false;
    }
    const TFileStore store = StoreOf(context);
    // The check comes before the question, so the user is never asked about a delete that would be
    // refused.
    if (!reported(context, parent, store.CheckDelete(fileMid, designMode), TFileCommand::Delete))
        return false;
    if (context.Dialogs().question(parent, Txt(TTextId::DeleteQuestion), QMessageBox::Yes | QMessageBox::Cancel) !=
        QMessageBox::Yes)
        return false;
    if (!reported(context, parent, store.DeleteStoredFile(fileMid, designMode), TFileCommand::Delete))
        return false;
    context.Notices().Info(Txt(TTextId::Done));
    return true;
}

bool ReplacePreviewWithQuestions(TModuleContext& context, QWidget* parent, const QString& fileMid,
                                 const QByteArray& preview, const QByteArray& thumbnail)
{
    const TFileStore store = StoreOf(context);
    const Result<bool> has = store.HasPreview(fileMid);
    if (!reported(context, parent, Status::from(has)))
        return false;
    // The overwrite question is asked only when a preview exists; Cancel stops before the
    // foreign-edit question.
    if (has.value() && context.Dialogs().question(parent, FormText(FileStoreTexts::OverwritePreview),
                                                  QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return false;
    const std::optional<QString> remark =
        AskForeignEdit(context, parent, fileMid, FormText(FileStoreTexts::PreviewCaption));
    // nullopt covers both the user's No and a failure that was already reported, so nothing more
    // is said here.
    if (!remark)
        return false;
    if (!reported(context, parent, store.ReplacePreview(fileMid, preview, thumbnail, *remark)))
        return false;
    context.Notices().Info(Txt(TTextId::Done));
    return true;
}
