/*
 * Runs the file-type settings form in a modal dialog and uses it to ask for a missing program.
 * `AskFileTypeExePath` first looks up a usable program. If there is none, it warns the user, opens
 * the form narrowed to that extension, then checks that the type is enabled for the user and looks
 * the program up again.
 */
#include "files/ui/AskFileTypeExePath.h"

#include "db/TDMSystem.h"
#include "files/TFileTypeLocal.h"
#include "files/TFileTypeRepository.h"
#include "lang/Texts.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"

#include <QDialog>
#include <QVBoxLayout>

namespace {
constexpr int AskingHeight = 350;
} // namespace

void ExecFileTypeForm(TModuleContext& context, QWidget* parent, const TFileTypeFrmOptions& options,
                      const TDialogRunner& run)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(Txt(TTextId::FileTypeSetup));
    auto* form = new TFileTypeFrm(context, options, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(form);
    // Width 720; height 520 for the full list, 350 when asking about one extension.
    dialog.resize(720, options.Extension.isEmpty() ? 520 : AskingHeight);
    form->Initialize();
    // A runner replaces `exec`, so a test can answer the dialog without entering its event loop.
    if (run)
        run(dialog);
    else
        dialog.exec();
}

Result<QString> AskFileTypeExePath(TModuleContext& context, QWidget* parent, const QString& extension,
                                   const TDialogRunner& run)
{
    TFileTypeLocal local(context.Config());
    if (const QString program = local.UsableExePath(extension); !program.isEmpty())
        return program;
    context.Dialogs().warning(parent, Txt(TTextId::NoProgramForExt).replace(QLatin1String("%s"), extension));
    // The extension is lowercased before it reaches the form.
    ExecFileTypeForm(context, parent, {false, extension.toLower()}, run);
    const Result<bool> enabled =
        TFileTypeRepository(context.DM().Data()).IsEnabled(extension, context.DM().UserCode());
    // A repository failure is passed on with its own code and message.
    if (!enabled)
        return Result<QString>::failure(enabled.code(), enabled.message());
    if (!enabled.value())
        return QString();
    // Looked up again because the form may have saved a program. The result can still be empty.
    return local.UsableExePath(extension);
}
