/*
 * Connects the files module to the host. At registration it adds the file-type settings page and
 * three services, all backed by one shared TFilesSession. After each login it rebuilds the shared
 * type list, restarts the session, gives the workspace an opener for selected files, and may offer
 * the file-type form. Shutdown stops the session. GenerateLanguageFiles only constructs each form
 * once and lets it go out of scope.
 */
#include "files/ui/TFilesModule.h"

#include "config/FileKeys.h"
#include "config/SysConfig.h"
#include "db/TDMSystem.h"
#include "files/TFileTypeRepository.h"
#include "files/TSysFileType.h"
#include "files/ui/TFileBackupFrm.h"
#include "files/ui/TFileHistoryVersionFrm.h"
#include "files/ui/TFileTypeFrm.h"
#include "files/ui/TFilesSession.h"
#include "files/ui/TNewTesselFileFrm.h"
#include "files/ui/TOpenMarkFrm.h"
#include "files/ui/TRemarkFrm.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/IWorkspace.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleRegistrar.h"

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>

namespace {
// "文件类型设置" at start when the user has enabled no type yet. Not modal: the workspace
// stays usable behind it, and nothing waits for it.
void OfferFileTypeSetup(TModuleContext& context)
{
    // Returns early when the user ticked the no-more-show box. It also returns silently when the
    // check fails or the user already has an enabled type.
    if (!context.Config().Read(FileKeys::AlertFileTypeSetup))
        return;
    const Result<bool> enabled = TFileTypeRepository(context.DM().Data()).HasEnabledTypes(context.DM().UserCode());
    if (!enabled || enabled.value())
        return;
    // The dialog deletes itself on close, and the form, as its child, goes with it.
    auto* dialog = new QDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(Txt(TTextId::FileTypeSetup));
    auto* form = new TFileTypeFrm(context, {true, {}}, dialog);
    (new QVBoxLayout(dialog))->addWidget(form);
    dialog->resize(720, 520);
    form->Initialize();
    dialog->show();
}
} // namespace

TFilesModule::TFilesModule() : FSession(std::make_shared<TFilesSession>()) {}

TFilesModule::~TFilesModule() = default;

void TFilesModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddSettingsPage(
        QStringLiteral("TFileTypeFrm"),
        [](TModuleContext& context, QWidget* parent) {
            auto* page = new TFileTypeFrm(context, {}, parent);
            // While language files are generated the page only shows its texts.
            if (!context.DM().WriteLanguage())
                page->Initialize();
            return page;
        },
        [](TModuleContext&, QWidget* page) { static_cast<TFileTypeFrm*>(page)->Initialize(); });
    registrar.AddService<IStoredFileCommands>(FSession);
    registrar.AddService<IFolderExclusions>(FSession);
    registrar.AddService<IPreviewReplacer>(FSession);
}

void TFilesModule::AfterLogin(TModuleContext& context)
{
    // The type list follows the user who logged in; menus read it until the next login.
    if (const Status built = TSysFileType::Shared().Build(context.DM().Data(), context.DM().UserCode(),
                                                          TSysFileType::DefaultPictureFolder());
        !built)
        context.Notices().Warning(built.message());
    // A start failure is only warned about. Start returns the listen result after building
    // everything, so the session's commands still exist.
    if (const Status started = FSession->Start(context); !started)
        context.Notices().Warning(started.message());
    // The opener captures only a weak pointer, so a call made after the session is gone does
    // nothing.
    std::weak_ptr<TFilesSession> session = FSession;
    context.Workspace().SetSelectedFilesOpener([&context, session](const QStringList& mids) {
        if (const auto s = session.lock())
            s->OpenWithMarker(context, QApplication::activeWindow(), mids);
    });
    OfferFileTypeSetup(context);
}

void TFilesModule::Shutdown()
{
    FSession->Stop();
}

void TFilesModule::GenerateLanguageFiles(TModuleContext& context)
{
    TFileTypeFrm fileTypes(context);
    TFileHistoryVersionFrm versions(context, nullptr);
    TFileBackupFrm backups(context, nullptr);
    TRemarkFrm remark(context);
    TNewTesselFileFrm tessel(context);
    TOpenMarkFrm openMark(context, {}, {});
}
