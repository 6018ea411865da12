#include "shell/TMainFrm.h"

#include "base/AppPaths.h"
#include "base/ResourceLibrary.h"
#include "config/SysConfig.h"
#include "config/TileManageFile.h"
#include "core/account/TAvatarFile.h"
#include "core/account/ui/TLoginPage.h"
#include "core/account/ui/TLoginPanel.h"
#include "core/account/ui/TVersionHandOver.h"
#include "lang/TLanguageFile.h"
#include "lang/TMultiLang.h"
#include "lang/TextIds.h"
#include "core/sysparams/TSysParams.h"
#include "core/users/TAvatarCache.h"
#include "core/users/TUserRights.h"
#include "core/users/ui/TFrame_UserInfo.h"
#include "core/users/ui/TFrame_UserManage.h"
#include "shell/TFrameSet.h"
#include "shell/TModuleRegistry.h"
#include "shell/TSelectedFilesPanel.h"
#include "shell/TTileMngFrm.h"
#include "shell/TWorkspaceTiles.h"
#include "db/TDMSystem.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"
#include "widgets/TFormPreparer.h"
#include "widgets/TThemeColors.h"
#include "widgets/TTileControl.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

namespace {
// Text-table entries used here.
constexpr int TxtWebSite = 48;
constexpr int TxtLanguageExit = 137;
constexpr int TxtComponentMissing = 93;
constexpr int TxtNoManagerRight = 646;
constexpr int TxtThemeChanged = 687;
constexpr int TxtQuitLogin = 690;
constexpr int TxtQuitWorkspace = 691;

const QString ProductTitle = QStringLiteral("Pelmora 服装箱包产品数据管理");

QString txt(int index)
{
    return MultiLang().text(index);
}

QPixmap pictureOf(const QByteArray& bytes)
{
    QPixmap p;
    p.loadFromData(bytes);
    return p;
}

struct ActionDef
{
    const char* name;
    const char* caption;
    int tag;
    const char* resource; // empty: the designed picture
    bool right;
};

// Action-bar items in bar order.
const ActionDef Actions[] = {
    {"tcabi_TileManage", "磁贴管理", 0, "TileMng", false},
    {"tcabi_LanguageFile", "生成语言文件", 0, "LangFile", false},
    {"tcabi_SaveLayout", "保存布局", 0, "SaveLayout", false},
    {"tcabi_Small", "小", 0, "", false},
    {"tcabi_Regular", "中", 1, "", false},
    {"tcabi_Large", "大", 2, "", false},
    {"tcabi_ExtraLarge", "超大", 3, "", false},
    {"tcabi_BlackTheme", "炫黑", 0, "", false},
    {"tcabi_WhiteTheme", "酷白", 1, "", false},
    {"tcabi_Default", "自定义", 0, "Default", false},
    {"tcabi_Designer", "设计师", 1, "Designer", false},
    {"tcabi_Plater", "纸样师", 2, "Plater", false},
    {"tcabi_Templater", "工艺师", 3, "Templater", false},
    {"tcabi_Buyer", "买手", 4, "Buyer", false},
    {"tcabi_Manager", "经理人", 5, "Manager", false},
    {"tcabi_Servicer", "服务商", 6, "Servicer", false},
    {"tcabi_CloseSel", "关闭所选", 0, "CloseSel", true},
    {"tcabi_Relog", "重新登录", 0, "Relogin", true},
};

// The action pictures are drawn light for the black theme; the white theme shows them dark.
QIcon themed(const QPixmap& picture, bool black)
{
    if (black || picture.isNull())
        return QIcon(picture);
    QPixmap dark(picture.size());
    dark.fill(Qt::transparent);
    QPainter p(&dark);
    p.drawPixmap(0, 0, picture);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(dark.rect(), QColor(0x45, 0x5A, 0x64));
    return QIcon(dark);
}

// Designed pictures of the size and theme items.
QIcon designedIcon(const QString& name, bool black)
{
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1.6));
    if (name == QLatin1String("tcabi_BlackTheme") || name == QLatin1String("tcabi_WhiteTheme")) {
        p.setBrush(name == QLatin1String("tcabi_BlackTheme") ? QColor(0x22, 0x22, 0x22) : QColor(0xF5, 0xF5, 0xF5));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.6));
        p.drawEllipse(QRectF(4, 4, 20, 20));
        return QIcon(pm);
    }
    const int cells = name == QLatin1String("tcabi_Small")     ? 4
                      : name == QLatin1String("tcabi_Regular") ? 8
                      : name == QLatin1String("tcabi_Large")   ? 12
                                                               : 16;
    p.setBrush(QColor(0x42, 0xA5, 0xF5));
    p.drawRoundedRect(QRectF(14 - cells / 2.0 - 2, 14 - cells / 2.0, cells + 4, cells), 2, 2);
    p.end();
    return themed(pm, black);
}
} // namespace

TMainFrm::TMainFrm(TDMSystem& dm, TSysConfig& config, QWidget* parent) : QMainWindow(parent), FDM(dm), FConfig(config)
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(ProductTitle);
    resize(1280, 800);
    FDesktop.StartProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    };
    FDesktop.OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    FDesktop.TrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

    FPages = new QStackedWidget(this);
    setCentralWidget(FPages);
    tc_Main = new TTileControl(FPages);
    tc_Main->setObjectName(QStringLiteral("tc_Main"));
    buildTiles();
    // The designed layout, before anything else touches the tiles.
    tc_Main->saveLayout(AppPaths::ensureDir(QStringLiteral("Resource/Layout")) + QStringLiteral("/OriginalLayout.ini"));
    buildActionBar();
    applyTheme();

    FLoginPage = new TLoginPage(dm, config, FPages);
    FPages->addWidget(FLoginPage);
    FPages->addWidget(tc_Main);
    FPages->setCurrentWidget(FLoginPage);

    TLoginSequence::Seams seams;
    seams.prepareWorkspace = [this] { PrepareWorkspace(); };
    seams.showAvatar = [this] { ShowUserAvatar(); };
    seams.showWorkspace = [this] { ShowWorkspace(); };
    FLoginPage->loginPanel()->SetSeams(seams);

    dp_OrlanCADFilesSelected = new TSelectedFilesPanel(this);
    // The panel belongs to the pattern list's page: shown there while it holds files.
    connect(tc_Main, &TTileControl::detailShown, this, [this](const QString& name) {
        dp_OrlanCADFilesSelected->setVisible(name == QLatin1String("tci_CAD") && dp_OrlanCADFilesSelected->Tag() == 1);
    });
    connect(tc_Main, &TTileControl::detailClosed, dp_OrlanCADFilesSelected, &QWidget::hide);
    connect(tc_Main, &TTileControl::itemClicked, this, &TMainFrm::OpenTile);
    connect(tc_Main, &TTileControl::checkedChanged, this, &TMainFrm::updateActionVisibility);
    applyTexts();
    updateActionVisibility();
}

TMainFrm::~TMainFrm()
{
    if (FTray)
        FTray->hide();
}

void TMainFrm::SetDesktop(Desktop desktop)
{
    FDesktop = std::move(desktop);
}

bool TMainFrm::Start()
{
    if (!TVersionHandOver::Run(this))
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
    FLoginPage->loginPanel()->SetRegNum(value);
}

void TMainFrm::buildTiles()
{
    tc_Main->setTitle(ProductTitle);
    tc_Main->setGroupCount(3);
    for (const TTileDef& def : TWorkspaceTiles::All()) {
        TTileItem item;
        item.Name = def.Name;
        item.Caption = def.Caption;
        item.Group = def.Group;
        item.Size = def.Size;
        item.ColorFrom = def.Color;
        item.ColorTo = def.Color.darker(118);
        item.Tag = def.UserSettable ? 99 : 0;
        if (def.Name == QLatin1String("tci_CADTask") || def.Name == QLatin1String("tci_DesignTask"))
            item.SecondText = QStringLiteral("0");
        if (def.Name == QLatin1String("tci_CurUser"))
            item.DetailCaption = QStringLiteral("当前用户");
        tc_Main->addItem(item);
    }
}

void TMainFrm::buildActionBar()
{
    for (const ActionDef& a : Actions) {
        if (a.right)
            continue;
        QAction* action = tc_Main->addActionBarItem(QString::fromLatin1(a.name), QString::fromUtf8(a.caption),
                                                    designedIcon(QString::fromLatin1(a.name), FConfig.BlackTheme()));
        action->setProperty("tag", a.tag);
    }
    for (const ActionDef& a : Actions)
        if (a.right)
            tc_Main->addActionBarItem(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), QIcon(), true)
                ->setProperty("tag", a.tag);

    auto on = [this](const char* name, auto handler) {
        connect(tc_Main->actionBarItem(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("tcabi_Relog", [this] { Relogin(); });
    on("tcabi_TileManage", [this] { ShowTileManager(); });
    on("tcabi_LanguageFile", [this] {
        UserDialogs().information(this, txt(TxtLanguageExit));
        FDM.SetWriteLanguage(true);
        FForceClose = true;
        close();
        QCoreApplication::quit();
    });
    on("tcabi_CloseSel", [this] { CloseSelected(); });
    on("tcabi_SaveLayout", [this] { SaveLayout(); });
    for (const char* size : {"tcabi_Small", "tcabi_Regular", "tcabi_Large", "tcabi_ExtraLarge"})
        on(size, [this, size] {
            SetCheckedSize(tc_Main->actionBarItem(QString::fromLatin1(size))->property("tag").toInt());
        });
    on("tcabi_BlackTheme", [this] { SwitchTheme(true); });
    on("tcabi_WhiteTheme", [this] { SwitchTheme(false); });
    for (const char* role : {"tcabi_Default", "tcabi_Designer", "tcabi_Plater", "tcabi_Templater", "tcabi_Buyer",
                             "tcabi_Manager", "tcabi_Servicer"})
        on(role, [this, role] {
            QAction* item = tc_Main->actionBarItem(QString::fromLatin1(role));
            if (ApplyRole(item->property("tag").toInt()))
                ShowInfoNotice(txt(TextIds::RoleLayout).replace(QLatin1String("%s"), item->text()));
        });
}

void TMainFrm::applyTheme()
{
    const bool black = FConfig.BlackTheme();
    const TThemeColors colors = TThemeColors::forTheme(black);
    TFormPreparer::settings().Colors = colors;
    const bool skinned = TTheme::apply(black, colors);
    // The theme items only show when the skin file is there: one for the other theme.
    tc_Main->actionBarItem(QStringLiteral("tcabi_BlackTheme"))->setVisible(skinned && !black);
    tc_Main->actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->setVisible(skinned && black);
    if (!skinned) {
        // Without the skin file the designed appearance stays; the theme item still lets the user switch.
        tc_Main->actionBarItem(QStringLiteral("tcabi_BlackTheme"))->setVisible(!black);
        tc_Main->actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->setVisible(black);
    }
}

void TMainFrm::applyTexts()
{
    // Tile and action captions by component name from TMainFrm.ini (section ConTrol), always
    // from the built-in texts, so that a language chosen on the login panel applies at login.
    TLanguageFile file(QStringLiteral("TMainFrm"));
    const QString section = QStringLiteral("ConTrol");
    for (const TTileDef& def : TWorkspaceTiles::All()) {
        TTileItem* tile = tc_Main->item(def.Name);
        if (def.Name == QLatin1String("tci_CurUser")) {
            tile->DetailCaption = file.text(section, QStringLiteral("tci_CurUser_Detail"), QStringLiteral("当前用户"));
            continue;
        }
        if (def.Caption.isEmpty())
            continue;
        tile->Caption = file.text(section, def.Name, def.Caption);
        tile->DetailCaption = tile->Caption;
    }
    for (const ActionDef& a : Actions)
        tc_Main->actionBarItem(QString::fromLatin1(a.name))
            ->setText(file.text(section, QString::fromLatin1(a.name), QString::fromUtf8(a.caption)));
    tc_Main->setTitle(file.text(section, QStringLiteral("tc_Main"), ProductTitle));
    setWindowTitle(tc_Main->title());
    tc_Main->itemsChanged();
}

void TMainFrm::loadPictures()
{
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    for (const TTileDef& def : TWorkspaceTiles::All()) {
        QString resource;
        if (TWorkspaceTiles::HasOwnPicture(def.Name)) {
            const QString own =
                AppPaths::path(QStringLiteral("Resource/TilePictures/%1.png").arg(TWorkspaceTiles::BareName(def.Name)));
            if (QFileInfo(own).isFile()) {
                tc_Main->item(def.Name)->Picture = QPixmap(own);
                continue;
            }
            resource = TWorkspaceTiles::BareName(def.Name);
        } else if (def.Name == QLatin1String("tci_WebSite")) {
            resource = QStringLiteral("SewvanaNet");
        }
        if (resource.isEmpty())
            continue;
        const QPixmap picture = pictureOf(library.read(resource));
        if (!picture.isNull())
            tc_Main->item(def.Name)->Picture = picture;
    }
    for (const ActionDef& a : Actions) {
        if (!*a.resource)
            continue;
        const QPixmap picture = pictureOf(library.read(QString::fromLatin1(a.resource)));
        if (!picture.isNull())
            tc_Main->actionBarItem(QString::fromLatin1(a.name))->setIcon(themed(picture, FConfig.BlackTheme()));
    }
    tc_Main->itemsChanged();
}

void TMainFrm::startAdvertisement()
{
    const QString advertise = TResourceLibrary::advertiseLibraryPath();
    if (!QFileInfo(advertise).isFile() || FAdvertTimer)
        return;
    TResourceLibrary library(advertise);
    QList<QPixmap> adFrames, sampleFrames;
    for (int i = 1; i <= 10; ++i) {
        const QPixmap frame = pictureOf(library.read(QStringLiteral("img_%1").arg(i)));
        if (!frame.isNull())
            (i <= 5 ? adFrames : sampleFrames) << frame;
    }
    if (adFrames.isEmpty())
        return;
    FAdvertTimer = new QTimer(this);
    FAdvertTimer->setInterval(2000);
    auto step = std::make_shared<int>(0);
    auto show = [this, adFrames, sampleFrames, step] {
        tc_Main->item(QStringLiteral("tci_Advertisement"))->Picture = adFrames.at(*step % adFrames.size());
        TTileItem* sample = tc_Main->item(QStringLiteral("tci_Sample"));
        if (sample->Visible && !sampleFrames.isEmpty())
            sample->Picture = sampleFrames.at(*step % sampleFrames.size());
        ++*step;
        tc_Main->itemsChanged();
    };
    show();
    connect(FAdvertTimer, &QTimer::timeout, this, show);
    FAdvertTimer->start();
}

QString TMainFrm::UserLayoutFile() const
{
    return AppPaths::ensureDir(QStringLiteral("Resource/Layout/") + FDM.UserCode()) + QStringLiteral("/TileLayout.ini");
}

void TMainFrm::applyTileManage()
{
    const TTileManageFile tiles = TTileManageFile::forInstallation();
    if (!tiles.Exists())
        return;
    for (const TTileItem& item : tc_Main->items()) {
        if (item.Tag != 99)
            continue;
        TTileItem* tile = tc_Main->item(item.Name);
        if (const QString caption = tiles.Caption(item.Name); !caption.isEmpty()) {
            tile->Caption = caption;
            tile->DetailCaption = caption;
        }
        if (const std::optional<int> color = tiles.Color(item.Name)) {
            // Stored as 0x00BBGGRR.
            const QColor c(*color & 0xFF, (*color >> 8) & 0xFF, (*color >> 16) & 0xFF);
            if (c != tile->ColorFrom) {
                tile->ColorFrom = c;
                tile->ColorTo = c;
            }
        }
        const int size = std::clamp(tiles.Size(item.Name), 0, 3);
        if (size != tile->Size)
            tile->Size = TTileSize(size);
    }
}

void TMainFrm::applyRightsLook()
{
    // Tiles the module rights do not open stay in place (their click explains why) but are drawn grey.
    const TRights rights{FDM.UserRight(), FDM.UserTabRight(), FDM.IsManager()};
    for (const TTileItem& item : tc_Main->items()) {
        if (TWorkspaceTiles::Allowed(item.Name, rights) || item.Name == QLatin1String("tci_UserManagement"))
            continue;
        TTileItem* tile = tc_Main->item(item.Name);
        tile->ColorFrom = QColor(0x75, 0x75, 0x75);
        tile->ColorTo = QColor(0x5F, 0x5F, 0x5F);
    }
}

void TMainFrm::PrepareWorkspace()
{
    // Managers are those the account service grants the manager bit.
    FDM.SetIsManager(IsManagerRight(FDM.UserRight()));
    FTaskCheckInterval = TSysParams(FDM.Data()).GetSysNumber(TSysNumberKind::TaskInterval);
    applyTexts();
    loadPictures();
    tc_Main->item(QStringLiteral("tci_WebSite"))->Caption = txt(TxtWebSite);
    TTileItem* user = tc_Main->item(QStringLiteral("tci_CurUser"));
    user->Caption = FDM.UserCode();
    const QString layout = UserLayoutFile();
    if (QFileInfo(layout).isFile())
        tc_Main->loadLayout(layout);
    applyTileManage();
    applyRightsLook();
    tc_Main->setItemVisible(QStringLiteral("tci_UserManagement"), FDM.IsManager());
    startAdvertisement();
    tc_Main->itemsChanged();
}

void TMainFrm::ShowUserAvatar()
{
    const QString code = FDM.UserCode();
    const QString fetched = TAvatarCache::FetchUserPicture(FDM, code);
    QPixmap avatar;
    if (!fetched.isEmpty())
        avatar.load(fetched);
    if (avatar.isNull())
        avatar =
            pictureOf(TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), QStringLiteral("Anonymous")));
    if (!avatar.isNull())
        tc_Main->item(QStringLiteral("tci_CurUser"))->Picture =
            avatar.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    tc_Main->itemsChanged();
}

void TMainFrm::addTrayIcon()
{
    if (FTray || !FDesktop.TrayAvailable())
        return;
    FTray = new QSystemTrayIcon(windowIcon().isNull() ? QApplication::windowIcon() : windowIcon(), this);
    FTray->setObjectName(QStringLiteral("TrayIcon"));
    FTray->setToolTip(tc_Main->title());
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pm_Tray"));
    TLanguageFile file(QStringLiteral("TMainFrm"));
    const auto text = [&](const char* key, const char* builtIn) {
        return file.text(QStringLiteral("ConTrol"), QString::fromLatin1(key), QString::fromUtf8(builtIn));
    };
    QAction* show = menu->addAction(text("N_Show", "显示"));
    show->setObjectName(QStringLiteral("N_Show"));
    show->setVisible(false);
    QAction* setup = menu->addAction(text("N_Setup", "系统设置"));
    setup->setObjectName(QStringLiteral("N_Setup"));
    setup->setVisible(false);
    menu->addSeparator();
    QAction* exit = menu->addAction(text("N_Exit", "退出(&X)"));
    exit->setObjectName(QStringLiteral("N_Exit"));
    connect(exit, &QAction::triggered, this, &TMainFrm::ExitFromTray);
    FTray->setContextMenu(menu);
    // A click on the icon brings the minimised window back.
    connect(FTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            showNormal();
            raise();
            activateWindow();
        }
    });
    FTray->show();
}

void TMainFrm::ShowWorkspace()
{
    addTrayIcon();
    FPages->setCurrentWidget(tc_Main);
    tc_Main->setFocus();
    emit workspaceShown();
}

bool TMainFrm::SetUserRoleLayout()
{
    TResourceLibrary library(TResourceLibrary::mainLibraryPath());
    if (!library.isLoaded())
        return false;
    const QString file = UserLayoutFile();
    QFile::remove(file);
    if (!library.saveTo(TResourceLibrary::roleLayoutName(UserRoleToInt(FDM.UserRole())), file))
        return false;
    tc_Main->loadLayout(file);
    tc_Main->setItemVisible(QStringLiteral("tci_UserManagement"), FDM.IsManager());
    return true;
}

bool TMainFrm::ApplyRole(int role)
{
    FDM.SetUserRole(UserRoleFromInt(role));
    FConfig.SetUserRole(role);
    return SetUserRoleLayout();
}

void TMainFrm::SaveLayout()
{
    const Status saved = tc_Main->saveLayout(UserLayoutFile());
    if (saved)
        ShowInfoNotice(txt(TextIds::Done));
    else
        ShowErrorNotice(saved.message());
}

void TMainFrm::CloseSelected()
{
    const QStringList checked = tc_Main->checkedItems();
    for (const QString& name : checked)
        tc_Main->setItemVisible(name, false);
    if (!checked.isEmpty())
        SaveLayout();
    updateActionVisibility();
}

void TMainFrm::SetCheckedSize(int size)
{
    TTileManageFile tiles = TTileManageFile::forInstallation();
    bool changed = false;
    for (const QString& name : tc_Main->checkedItems()) {
        tiles.SetSize(name, size);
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
    FConfig.SetBlackTheme(black);
    tc_Main->actionBarItem(QStringLiteral("tcabi_BlackTheme"))->setVisible(!black);
    tc_Main->actionBarItem(QStringLiteral("tcabi_WhiteTheme"))->setVisible(black);
    ShowInfoNotice(txt(TxtThemeChanged));
}

void TMainFrm::updateActionVisibility()
{
    const bool any = !tc_Main->checkedItems().isEmpty();
    for (const char* name : {"tcabi_CloseSel", "tcabi_Small", "tcabi_Regular", "tcabi_Large", "tcabi_ExtraLarge"})
        tc_Main->actionBarItem(QString::fromLatin1(name))->setVisible(any);
}

void TMainFrm::Relogin()
{
    FConfig.SetAutoLogin(false);
    const QString restarter = AppPaths::path(QStringLiteral("Assistant/Other/Restarter"));
    FForceClose = true;
    close();
    FDesktop.StartProgram(restarter, {QCoreApplication::applicationFilePath()});
    QCoreApplication::quit();
}

void TMainFrm::ExitFromTray()
{
    FIsQuit = true;
    close();
}

void TMainFrm::ShowTileManager()
{
    TTileMngFrm dialog(*tc_Main, this);
    if (dialog.exec() == QDialog::Accepted)
        ShowInfoNotice(txt(TextIds::Done));
}

bool TMainFrm::AddSelectedOrlanCADFile(const QString& mid, const QString& fileName)
{
    return dp_OrlanCADFilesSelected->AddFile(mid, fileName);
}

bool TMainFrm::askQuestion(int textIndex)
{
    return UserDialogs().question(this, txt(textIndex), QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes;
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    if (FForceClose) {
        event->accept();
        return;
    }
    if (!IsWorkspaceShown()) {
        if (FIsQuit || askQuestion(TxtQuitLogin))
            event->accept();
        else
            event->ignore();
        return;
    }
    // Without a notification area a minimised window could not be brought back: closing asks and exits.
    if (FIsQuit || !FTray) {
        if (askQuestion(TxtQuitWorkspace)) {
            event->accept();
            return;
        }
        FIsQuit = false;
        event->ignore();
        return;
    }
    event->ignore();
    showMinimized();
}

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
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
    if (name == QLatin1String("tci_Setup"))
        return new TFrameSet(*this, tc_Main);
    if (name == QLatin1String("tci_UserManagement")) {
        auto* frame = new TFrame_UserManage(FDM, tc_Main);
        frame->SetTemplateCaption(tc_Main->item(QStringLiteral("tci_CADTemplate"))->Caption);
        frame->Initialize();
        frame->LoadData();
        return frame;
    }
    if (const TModuleFactory factory = TModuleRegistry::Find(name))
        return factory(tc_Main, FDM);
    return new TModuleUnavailablePage(tc_Main->item(name)->Caption, tc_Main);
}

void TMainFrm::OpenTile(const QString& name)
{
    const TTileDef* def = TWorkspaceTiles::Find(name);
    if (!def)
        return;
    const TRights rights{FDM.UserRight(), FDM.UserTabRight(), FDM.IsManager()};
    switch (def->Kind) {
    case TTileKind::WebPage:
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
        if (!FDM.ServiceQQ().isEmpty()) {
            showMinimized();
            QUrl chat(QStringLiteral("tencent://message/"));
            chat.setQuery(QStringLiteral("uin=%1&Site=技术营销&Menu=yes")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(FDM.ServiceQQ()))));
            FDesktop.OpenUrl(chat);
        }
        return;
    case TTileKind::Program: {
        const QString portal = AppPaths::path(QStringLiteral("Assistant/Other/PelmoraWebEngine"));
        if (!QFileInfo(portal).isExecutable()) {
            ShowWarningNotice(txt(TxtComponentMissing));
            return;
        }
        FDesktop.StartProgram(portal, {QFileInfo(QCoreApplication::applicationFilePath()).fileName()});
        return;
    }
    case TTileKind::Module:
        break;
    }
    if (name == QLatin1String("tci_UserManagement") && !FDM.IsManager()) {
        ShowWarningNotice(txt(TxtNoManagerRight));
        return;
    }
    if (!TWorkspaceTiles::Allowed(name, rights)) {
        ShowWarningNotice(txt(TextIds::NoRight));
        return;
    }
    if (name == QLatin1String("tci_CurUser")) {
        if (!FUserInfo) {
            FUserInfo = new TFrame_UserInfo(FDM, tc_Main);
            FUserInfo->Initialize();
            connect(FUserInfo, &TFrame_UserInfo::avatarChanged, this, &TMainFrm::ShowUserAvatar);
            FFrames.insert(name.toLower(), FUserInfo.data());
        }
        FUserInfo->SetUserCode(FDM.UserCode());
        FUserInfo->SetUserName(FDM.UserName());
        FUserInfo->SetPassword(FDM.Password());
        tc_Main->setDetail(name, FUserInfo, tc_Main->item(name)->DetailCaption);
        return;
    }
    if (FFrames.value(name.toLower()))
        return;
    // A frame that fails while it is created leaves the tile without a page.
    QWidget* frame = createFrame(name);
    if (!frame)
        return;
    FFrames.insert(name.toLower(), frame);
    tc_Main->setDetail(name, frame, tc_Main->item(name)->DetailCaption);
}

void TMainFrm::openWebPage(const QString& path)
{
    const QString host = FConfig.ReadString(QStringLiteral("Server"), QStringLiteral("WebHost"),
                                            QStringLiteral("https://www.pelmora.net"));
    showMinimized();
    FDesktop.OpenUrl(QUrl(host + path));
}
