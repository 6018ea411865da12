/*
 * Builds the main window's two pages, the login page and the tile workspace, and drives the
 * session through them. The constructor wires the tile control, the actions, the selected-files
 * panel and the tick timer, and it registers the modules with the host. The login panel's seams
 * then call PrepareWorkspace, ShowUserAvatar and ShowWorkspace. Tile clicks come to OpenTile,
 * which checks rights and creates each module frame once, keyed by the lower-cased tile name.
 * Relogin, the language-file end, the outside request and the close path all go through
 * endWorkspace, which asks the modules before stopping the timer and the host; FForceClose then
 * lets closeEvent accept without asking again.
 */
#include "shell/TMainFrm.h"

#include "base/AppPaths.h"
#include "base/ResourceLibrary.h"
#include "config/CoreKeys.h"
#include "config/SysConfig.h"
#include "config/TileManageFile.h"
#include "core/account/ui/TLoginPage.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TVersionHandOver.h"
#include "core/sysparams/TSysParams.h"
#include "core/users/TAvatarCache.h"
#include "core/users/TUserRights.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/TAppTheme.h"
#include "modulekit/TModule.h"
#include "modulekit/TModuleContext.h"
#include "modulekit/TModuleHost.h"
#include "modulekit/TPreparation.h"
#include "shell/ShellKeys.h"
#include "shell/TModuleUnavailablePage.h"
#include "shell/TSelectedFilesPanel.h"
#include "shell/TSettingsModule.h"
#include "shell/TTileLook.h"
#include "shell/TTileMngFrm.h"
#include "shell/TTrayIcon.h"
#include "shell/TWorkspaceActions.h"
#include "shell/TWorkspaceTiles.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"
#include "widgets/TTileControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

namespace {
// The periodic tick of the modules; it also keeps the data connection in use.
constexpr int TickMilliseconds = 30000;

// What the workspace can host: its module tiles, the settings frame's pages and
// the basic-data page's reference dialogs.
TModuleKeys workspaceKeys()
{
    // These keys tell the host what the workspace can hold; empty settings-page keys are left out.
    TModuleKeys keys;
    for (const TTileDef& def : TWorkspaceTiles::All())
        if (def.Kind == TTileKind::Module)
            keys.Tiles << def.Name;
    for (const QString& key : TWorkspaceTiles::SettingsPageKeys())
        if (!key.isEmpty())
            keys.SettingsPages << key;
    for (const TBasicDataItem& item : TWorkspaceTiles::BasicDataItems())
        keys.ReferenceDialogs << item.Key();
    return keys;
}
} // namespace

// Member order matters: FNotices is declared before FContext, so the context receives an already
// constructed notices object, and this window is the context's workspace.
TMainFrm::TMainFrm(TDMSystem& dm, TSysConfig& config, std::vector<std::unique_ptr<TModule>> modules, QWidget* parent)
    : QMainWindow(parent), FDM(dm), FConfig(config),
      FContext(std::make_unique<TModuleContext>(dm, config, UserDialogs(), FNotices, *this)),
      FHost(std::make_unique<TModuleHost>(workspaceKeys()))
{
    setObjectName(QStringLiteral("MainFrm"));
    resize(1280, 800);
    // Programs start detached, with their own folder as the working directory, so they outlive
    // this process.
    FDesktop.StartProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    };
    FDesktop.OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    FDesktop.TrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

    FPages = new QStackedWidget(this);
    setCentralWidget(FPages);
    tc_Main = new TTileControl(FPages);
    tc_Main->setObjectName(QStringLiteral("tc_Main"));
    FLook = new TTileLook(*tc_Main, this);
    FLook->BuildTiles();
    // The designed layout, before anything else touches the tiles.
    tc_Main->saveLayout(AppPaths::ensureDir(InstallPath::LayoutRoot) + QStringLiteral("/OriginalLayout.ini"));
    // FActions reads the stored theme when it is built; applyTheme must follow, because it calls
    // FActions->ShowThemeItem.
    FActions = new TWorkspaceActions(*this, *tc_Main, FConfig.Read(CoreKeys::BlackTheme));
    applyTheme();

    // The login page is added first and made current; the workspace stays hidden until
    // ShowWorkspace switches the stack.
    FLoginPage = new TLoginPage(dm, config, FPages);
    FPages->addWidget(FLoginPage);
    FPages->addWidget(tc_Main);
    FPages->setCurrentWidget(FLoginPage);

    // After filling the session, the login panel calls back into this window through these seams.
    TLoginSequence::Seams seams;
    seams.prepareWorkspace = [this] { PrepareWorkspace(); };
    seams.showAvatar = [this] { ShowUserAvatar(); };
    seams.showWorkspace = [this] { ShowWorkspace(); };
    FLoginPage->loginPanel()->SetSeams(seams);

    dp_OrlanCADFilesSelected = new TSelectedFilesPanel(this);
    // The panel belongs to the pattern list's page: shown there while it holds files.
    connect(tc_Main, &TTileControl::detailShown, this, [this](const QString& name) {
        // Any other detail page hides the panel, and closing a detail page hides it too.
        dp_OrlanCADFilesSelected->setVisible(name == QLatin1String("tci_CAD") && dp_OrlanCADFilesSelected->Tag() == 1);
    });
    connect(tc_Main, &TTileControl::detailClosed, dp_OrlanCADFilesSelected, &QWidget::hide);
    connect(tc_Main, &TTileControl::itemClicked, this, &TMainFrm::OpenTile);
    connect(tc_Main, &TTileControl::checkedChanged, FActions, &TWorkspaceActions::UpdateVisibility);

    FTickTimer = new QTimer(this);
    FTickTimer->setInterval(TickMilliseconds);
    // The value of the server time is discarded; only the round trip matters.
    connect(FTickTimer, &QTimer::timeout, this, [this] {
        (void)FDM.GetServerNow();
        FHost->Tick(*FContext);
    });

    FLook->ApplyTexts();
    FActions->ApplyTexts();
    setWindowTitle(tc_Main->title());
    FActions->UpdateVisibility();
    // Modules register after the tile control and actions exist, and the context gets the host's
    // services only after every module has been added.
    registerModules(std::move(modules));
    FContext->SetServices(&FHost->Services());
}

TMainFrm::~TMainFrm()
{
    FHost->Shutdown();
    // Frames go before the host and the context they refer to.
    for (const QPointer<QWidget>& frame : std::as_const(FFrames))
        delete frame.data();
    if (FTray)
        FTray->hide();
}

void TMainFrm::registerModules(std::vector<std::unique_ptr<TModule>> modules)
{
    // The settings module is added first. After the first refusal, the remaining modules are
    // dropped and FModuleStatus keeps that refusal.
    FModuleStatus = FHost->Add(std::make_unique<TSettingsModule>(*this));
    for (auto& module : modules) {
        if (!FModuleStatus)
            return;
        FModuleStatus = FHost->Add(std::move(module));
    }
}

void TMainFrm::SetDesktop(Desktop desktop)
{
    FDesktop = std::move(desktop);
}

bool TMainFrm::Start(bool checkVersion)
{
    // A failed version check returns before the login panel is prepared.
    if (checkVersion && !TVersionHandOver::Run(this))
        return false;
    FLoginPage->loginPanel()->Prepare();
    return true;
}

bool TMainFrm::IsWorkspaceShown() const
{
    return FPages->currentWidget() == tc_Main;
}

void TMainFrm::SetRegNum(int value)
{
    FRegNum = value;
    // The login panel keeps its own copy of the registration number.
    FLoginPage->loginPanel()->SetRegNum(value);
}

void TMainFrm::applyTheme()
{
    const bool black = FConfig.Read(CoreKeys::BlackTheme);
    TAppTheme::Apply(black);
    // Without the skin file the designed look stays; the theme item still lets the user switch.
    FActions->ShowThemeItem(black);
}

QString TMainFrm::UserLayoutFile() const
{
    // An empty result marks a user code that cannot name a folder; callers test isEmpty.
    const Result<QString> folder = AppPaths::userLayoutDir(FDM.UserCode());
    return folder.ok() ? folder.value() + QStringLiteral("/TileLayout.ini") : QString();
}

void TMainFrm::PrepareWorkspace()
{
    // Managers are those the account service grants the manager bit.
    FDM.SetIsManager(IsManagerRight(FDM.UserRight()));
    // A module may change this later through SetTaskCheckInterval.
    FTaskCheckInterval = TSysParams(FDM.Data()).GetSysNumber(TSysNumberKind::TaskInterval);
    // Forms made from now on keep their grid layouts in this user's folder.
    TFormPreparer::Current() = FContext->Preparation();
    FLook->ApplyTexts();
    FActions->ApplyTexts();
    FLook->LoadPictures();
    FActions->LoadPictures(FConfig.Read(CoreKeys::BlackTheme));
    tc_Main->item(QStringLiteral("tci_WebSite"))->Caption = Txt(TTextId::WebSite);
    tc_Main->item(QStringLiteral("tci_CurUser"))->Caption = FDM.UserCode();
    // The user's layout is loaded before ApplyTileManage and ApplyRights, so these act on it
    // rather than being overwritten by it; a missing file keeps the designed layout.
    const QString layout = UserLayoutFile();
    if (!layout.isEmpty() && QFileInfo(layout).isFile())
        tc_Main->loadLayout(layout);
    FLook->ApplyTileManage();
    FLook->ApplyRights(TRights{FDM.UserRight(), FDM.UserTabRight(), FDM.IsManager()});
    // Set after the rights pass, so this tile follows the manager flag alone.
    tc_Main->setItemVisible(QStringLiteral("tci_UserManagement"), FDM.IsManager());
    FLook->StartAdvertisement();
    // A single itemsChanged after all the caption and visibility changes repaints the tiles.
    tc_Main->itemsChanged();
}

void TMainFrm::ShowUserAvatar()
{
    const QString fetched = TAvatarCache::FetchUserPicture(FDM, FDM.UserCode());
    QPixmap avatar;
    if (!fetched.isEmpty())
        avatar.load(fetched);
    // Falls back from the fetched picture to the library's Anonymous picture; if both fail, the
    // tile keeps its previous picture.
    if (avatar.isNull())
        avatar.loadFromData(
            TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), QStringLiteral("Anonymous")));
    // Scaled to fit 72x72 while keeping the aspect ratio, for example 144x96 becomes 72x48.
    if (!avatar.isNull())
        tc_Main->item(QStringLiteral("tci_CurUser"))->Picture =
            avatar.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    tc_Main->itemsChanged();
}

void TMainFrm::addTrayIcon()
{
    // Only one icon is made, and none when there is no notification area; closeEvent then exits
    // instead of minimising.
    if (FTray || !FDesktop.TrayAvailable())
        return;
    FTray = new TTrayIcon(*this, tc_Main->title());
    connect(FTray, &TTrayIcon::exitRequested, this, &TMainFrm::ExitFromTray);
    FTray->show();
}

void TMainFrm::ShowWorkspace()
{
    // Order: tray, the modules' after-login work, timer, then the page switch, so IsWorkspaceShown
    // turns true only once the modules are ready.
    addTrayIcon();
    FHost->AfterLogin(*FContext);
    FTickTimer->start();
    FPages->setCurrentWidget(tc_Main);
    tc_Main->setFocus();
    emit workspaceShown();
}

Status TMainFrm::SetUserRoleLayout()
{
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    if (!library.isLoaded())
        return Status::failure(1, QDir::toNativeSeparators(TResourceLibrary::mainLibraryPath()));
    const QString file = UserLayoutFile();
    if (file.isEmpty())
        return Status::failure(1, QStringLiteral("\"%1\" is not a valid user code").arg(FDM.UserCode()));
    // saveTo replaces the file as a whole, so a failure keeps the previous layout.
    if (!library.saveTo(TResourceLibrary::roleLayoutName(UserRoleToInt(FDM.UserRole())), file))
        return Status::failure(1, QDir::toNativeSeparators(file));
    // Reloads the saved file, then sets the user-management tile from the manager flag again, as
    // PrepareWorkspace does.
    tc_Main->loadLayout(file);
    tc_Main->setItemVisible(QStringLiteral("tci_UserManagement"), FDM.IsManager());
    return {};
}

bool TMainFrm::ApplyRole(int role)
{
    // The session role changes before the write, so it stays changed even when saving fails.
    FDM.SetUserRole(UserRoleFromInt(role));
    // A failed configuration write skips the layout copy and reports the configuration file.
    Status applied = FConfig.Write(CoreKeys::UserRole, role)
                         ? SetUserRoleLayout()
                         : Status::failure(1, QDir::toNativeSeparators(FConfig.FileName()));
    if (!applied)
        ShowSaveFailure(this, applied.message());
    return applied.ok();
}

void TMainFrm::SaveLayout()
{
    const QString file = UserLayoutFile();
    // An invalid user code fails without touching the tile control.
    const Status saved = file.isEmpty()
                             ? Status::failure(1, QStringLiteral("\"%1\" is not a valid user code").arg(FDM.UserCode()))
                             : tc_Main->saveLayout(file);
    if (saved)
        ShowInfoNotice(Txt(TTextId::Done));
    else
        ShowSaveFailure(this, saved.message());
}

void TMainFrm::CloseSelected()
{
    // The user's layout is saved only when something was checked; the action bar is refreshed
    // either way.
    const QStringList checked = tc_Main->checkedItems();
    for (const QString& name : checked)
        tc_Main->setItemVisible(name, false);
    if (!checked.isEmpty())
        SaveLayout();
    FActions->UpdateVisibility();
}

void TMainFrm::SetCheckedSize(int size)
{
    // Sizes go first to the installation's tile-manage file. The first failed write reports that
    // file and stops, which leaves earlier tiles resized but the layout unsaved.
    TTileManageFile tiles = TTileManageFile::forInstallation();
    bool changed = false;
    for (const QString& name : tc_Main->checkedItems()) {
        if (!tiles.SetSize(name, size)) {
            ShowSaveFailure(this, QDir::toNativeSeparators(tiles.FileName()));
            return;
        }
        // Only tiles whose size really changes mark the layout for saving.
        if (tc_Main->item(name)->Size != size) {
            tc_Main->setItemSize(name, TTileSize(size));
            changed = true;
        }
    }
    if (changed)
        SaveLayout();
}

void TMainFrm::SwitchTheme(bool black)
{
    // Only the stored setting and the theme item change here; TAppTheme::Apply runs from
    // applyTheme at construction.
    if (!FConfig.Write(CoreKeys::BlackTheme, black)) {
        ShowSaveFailure(this, QDir::toNativeSeparators(FConfig.FileName()));
        return;
    }
    FActions->ShowThemeItem(black);
    ShowInfoNotice(Txt(TTextId::ThemeChanged));
}

void TMainFrm::Relogin()
{
    // Without this write the restart would log the same user in again.
    if (!FConfig.Write(CoreKeys::AutoLogin, false)) {
        ShowSaveFailure(this, QDir::toNativeSeparators(FConfig.FileName()));
        return;
    }
    // If a module refuses to quit, automatic login is already off but the window stays open.
    if (!endWorkspace())
        return;
    // FForceClose lets closeEvent accept without the quit question; the restarter receives this
    // executable's path.
    FForceClose = true;
    close();
    FDesktop.StartProgram(AppPaths::path(InstallPath::Restarter), {QCoreApplication::applicationFilePath()});
    QCoreApplication::quit();
}

void TMainFrm::EndForLanguageFiles()
{
    UserDialogs().information(this, Txt(TTextId::ExitAfterLanguage));
    if (!endWorkspace())
        return;
    // The write-language flag is set only after the modules have agreed to quit.
    FDM.SetWriteLanguage(true);
    FForceClose = true;
    close();
    QCoreApplication::quit();
}

void TMainFrm::ExitFromTray()
{
    // With FIsQuit set, closeEvent asks and exits instead of minimising to the tray.
    FIsQuit = true;
    close();
}

void TMainFrm::EndOnRequest()
{
    // A second request while the modules still ask is the same request.
    if (FEndRequested)
        return;
    FEndRequested = true;
    const bool ended = endWorkspace();
    // Reset before the result is checked, so a refused end still lets a later request through.
    FEndRequested = false;
    if (!ended)
        return;
    FForceClose = true;
    close();
    QCoreApplication::quit();
}

void TMainFrm::ShowTileManager()
{
    TTileMngFrm dialog(*tc_Main, this);
    if (dialog.exec() == QDialog::Accepted)
        ShowInfoNotice(Txt(TTextId::Done));
}

bool TMainFrm::AddSelectedOrlanCADFile(const QString& mid, const QString& fileName)
{
    return dp_OrlanCADFilesSelected->AddFile(mid, fileName);
}

void TMainFrm::SetSelectedFilesOpener(std::function<void(const QStringList& mids)> opener)
{
    // The panel hands over its ids as one comma-separated string; empty parts are dropped, so
    // "a,,b" gives two ids.
    dp_OrlanCADFilesSelected->SetOpener(
        [opener = std::move(opener)](const QString& mids) { opener(mids.split(QLatin1Char(','), Qt::SkipEmptyParts)); });
}

QString TMainFrm::TileCaption(const QString& key) const
{
    const TTileItem* item = tc_Main->item(key);
    return item ? item->Caption : QString();
}

bool TMainFrm::askQuestion(TTextId text)
{
    return UserDialogs().question(this, Txt(text), QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
}

bool TMainFrm::endWorkspace()
{
    // While the login page is showing, the modules are neither asked nor stopped.
    if (!IsWorkspaceShown())
        return true;
    // A refusal leaves the timer and the host running.
    if (!FHost->CanQuit(*FContext, this))
        return false;
    FTickTimer->stop();
    FHost->Shutdown();
    return true;
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    if (FForceClose) {
        event->accept();
        return;
    }
    // On the login page, a tray exit closes without asking; any other close asks the quit
    // question.
    if (!IsWorkspaceShown()) {
        if (FIsQuit || askQuestion(TTextId::QuitQuestion))
            event->accept();
        else
            event->ignore();
        return;
    }
    // Without a notification area a minimised window could not be brought back: closing asks and exits.
    if (FIsQuit || !FTray) {
        if (askQuestion(TTextId::QuitStopsWatching) && endWorkspace()) {
            event->accept();
            return;
        }
        // FIsQuit is cleared on refusal, so a later close of the window minimises again.
        FIsQuit = false;
        event->ignore();
        return;
    }
    // With a tray icon, closing the window only minimises it.
    event->ignore();
    showMinimized();
}

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Deferred with singleShot(0) so that AfterShown runs once the window is on screen, and only
    // on the first show.
    if (FShownOnce)
        return;
    FShownOnce = true;
    QTimer::singleShot(0, this, [this] {
        if (!IsWorkspaceShown())
            FLoginPage->loginPanel()->AfterShown();
    });
}

QWidget* TMainFrm::createFrame(const QString& name)
{
    // An unregistered tile gets a placeholder page with the tile's caption; a registered Create
    // may return null.
    if (const TTileEntry* tile = FHost->Tile(name))
        return tile->Create(*FContext, tc_Main);
    return new TModuleUnavailablePage(tc_Main->item(name)->Caption, tc_Main);
}

void TMainFrm::OpenTile(const QString& name)
{
    // Names missing from the workspace definitions are ignored.
    const TTileDef* def = TWorkspaceTiles::Find(name);
    if (!def)
        return;
    switch (def->Kind) {
    case TTileKind::WebPage:
        // Each path is appended to the configured web host.
        if (name == QLatin1String("tci_About"))
            openWebPage(QStringLiteral("/SNS/Group/GroupInfo?GroupId=25"));
        else if (name == QLatin1String("tci_Tutorial"))
            openWebPage(QStringLiteral("/pelmorasoft/help.html"));
        else if (name == QLatin1String("tci_Advertisement"))
            openWebPage(QStringLiteral("/video/pelmora/pelmora-auto.html"));
        else
            openWebPage(QStringLiteral("/"));
        return;
    case TTileKind::ServiceChat:
        // An empty contact id makes the tile do nothing; otherwise the id is percent-encoded into
        // the uin query.
        if (!FDM.ServiceQQ().isEmpty()) {
            showMinimized();
            QUrl chat(QStringLiteral("tencent://message/"));
            chat.setQuery(QStringLiteral("uin=%1&Site=技术营销&Menu=yes")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(FDM.ServiceQQ()))));
            FDesktop.OpenUrl(chat);
        }
        return;
    case TTileKind::Program: {
        const QString portal = AppPaths::path(InstallPath::WebEngine);
        // The program receives only this executable's file name, not its path.
        if (!QFileInfo(portal).isExecutable()) {
            ShowWarningNotice(Txt(TTextId::ComponentMissing));
            return;
        }
        FDesktop.StartProgram(portal, {QFileInfo(QCoreApplication::applicationFilePath()).fileName()});
        return;
    }
    case TTileKind::Module:
        break;
    }
    // This check comes before the general rights check, so a non-manager gets the more specific
    // notice.
    if (name == QLatin1String("tci_UserManagement") && !FDM.IsManager()) {
        ShowWarningNotice(Txt(TTextId::NoManagerRight));
        return;
    }
    if (!TWorkspaceTiles::Allowed(name, TRights{FDM.UserRight(), FDM.UserTabRight(), FDM.IsManager()})) {
        ShowWarningNotice(Txt(TTextId::NoRight));
        return;
    }
    // A second click reopens the existing frame, through Reopened if it is set, instead of
    // creating another; QPointer gives null for a deleted frame, which is then created again.
    if (QWidget* existing = FFrames.value(name.toLower())) {
        if (const TTileEntry* tile = FHost->Tile(name); tile && tile->Reopened)
            tile->Reopened(*FContext, existing);
        return;
    }
    // A frame that fails while it is created leaves the tile without a page.
    QWidget* frame = createFrame(name);
    if (!frame)
        return;
    FFrames.insert(name.toLower(), frame);
    tc_Main->setDetail(name, frame, tc_Main->item(name)->DetailCaption);
}

void TMainFrm::openWebPage(const QString& path)
{
    const QString host = FConfig.Read(ShellKeys::WebHost);
    showMinimized();
    FDesktop.OpenUrl(QUrl(host + path));
}
