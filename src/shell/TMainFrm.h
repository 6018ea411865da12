#pragma once

#include "base/Result.h"
#include "modulekit/INotices.h"
#include "modulekit/IWorkspace.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

enum class TTextId;
class QStackedWidget;
class QTimer;
class TDMSystem;
class TLoginPage;
class TModule;
class TModuleContext;
class TModuleHost;
class TSelectedFilesPanel;
class TSysConfig;
class TTileControl;
class TTileLook;
class TTrayIcon;
class TWorkspaceActions;

// The main window: the login page first, then, after a successful login, the
// tile workspace whose tiles open the modules' frames as detail pages. It hosts
// the modules the program lists and is the workspace they reach through their
// context.
//
// Use: construct with the process's data module, configuration and modules;
// check ModuleStatus() (a module that registers a key the workspace does not
// have is a fault of the build); call Start() (the version check; false means
// an update was handed over and the program must end), then show(). A start
// by the update client skips the version check: after a failed update the
// installed release runs, and the update is offered at the next start. The login
// panel fills the session and calls PrepareWorkspace() and ShowWorkspace().
class TMainFrm : public QMainWindow, public IWorkspace
{
    Q_OBJECT
public:
    // Ways out to the desktop; tests replace them so that nothing is started.
    struct Desktop
    {
        std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
        std::function<void(const QUrl& url)> OpenUrl;
        // Whether the desktop has a notification area.
        std::function<bool()> TrayAvailable;
    };

    TMainFrm(TDMSystem& dm, TSysConfig& config, std::vector<std::unique_ptr<TModule>> modules = {},
             QWidget* parent = nullptr);
    ~TMainFrm() override;

    // Whether every module registered; the first refusal otherwise.
    const Status& ModuleStatus() const { return FModuleStatus; }
    TModuleHost& Host() const { return *FHost; }
    TModuleContext& Context() const { return *FContext; }

    void SetDesktop(Desktop desktop);
    // Runs the version check of the window's creation (unless `checkVersion` is
    // false) and prepares the login panel; false when the program must end.
    bool Start(bool checkVersion = true);

    TDMSystem& DM() const { return FDM; }
    TSysConfig& Config() const { return FConfig; }
    TTileControl* TileControl() const { return tc_Main; }
    TLoginPage* LoginPage() const { return FLoginPage; }
    bool IsWorkspaceShown() const;

    int RegNum() const { return FRegNum; }
    void SetRegNum(int value);
    bool IsQuit() const { return FIsQuit; }

    // After the login has filled the session: manager recognition, tile pictures, the
    // user's layout, TileManage.ini captions, colours and sizes, the user-management tile.
    void PrepareWorkspace();
    // The current user's avatar on the current-user tile.
    void ShowUserAvatar();
    // The notification-area icon, the modules' after-login work, then the workspace
    // replaces the login page.
    void ShowWorkspace();

    // Copies the role layout of the session's role over the user's
    // TileLayout.ini and reloads it; false when the picture library is missing.
    Status SetUserRoleLayout();
    // Sets the session role (written to AutoInfo/UserRole) and applies its layout.
    bool ApplyRole(int role);

    // The tile's click: rights, then its module frame, web page or program.
    void OpenTile(const QString& name) override;
    // The module frame a tile created, or null.
    QWidget* ModuleFrame(const QString& name) const { return FFrames.value(name.toLower()); }

    // The user's tile layout file, Resource/Layout/<user code>/TileLayout.ini; empty
    // for a user code that cannot name a folder.
    QString UserLayoutFile() const;
    void SaveLayout();
    void CloseSelected();
    void SetCheckedSize(int size);
    void SwitchTheme(bool black);
    // "重新登录": no automatic login next time, end, and let the restarter start us again.
    void Relogin();
    // "生成语言文件": tells the user, ends, and the language pass runs after the loop.
    void EndForLanguageFiles();
    // The tray menu's "退出(&X)".
    void ExitFromTray();
    // A request from outside to end (the update client): the modules are asked
    // about unsaved edits and stopped as at any quit, without the quit
    // question; the user may keep the program running.
    void EndOnRequest();
    void ShowTileManager();

    TSelectedFilesPanel* SelectedFilesPanel() const { return dp_OrlanCADFilesSelected; }

    // IWorkspace
    bool AddSelectedOrlanCADFile(const QString& mid, const QString& fileName) override;
    void SetSelectedFilesOpener(std::function<void(const QStringList& mids)> opener) override;
    int TaskCheckInterval() const override { return FTaskCheckInterval; }
    void SetTaskCheckInterval(int minutes) override { FTaskCheckInterval = minutes; }
    const TCurrentLink& CurrentLink() const override { return FCurrentLink; }
    void SetCurrentLink(const TCurrentLink& link) override { FCurrentLink = link; }
    QString TileCaption(const QString& key) const override;
    void RefreshUserAvatar() override { ShowUserAvatar(); }

signals:
    void workspaceShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void registerModules(std::vector<std::unique_ptr<TModule>> modules);
    void applyTheme();
    void addTrayIcon();
    QWidget* createFrame(const QString& name);
    void openWebPage(const QString& path);
    bool askQuestion(TTextId text);
    // Asks the modules, then stops them; false keeps the window open.
    bool endWorkspace();

    TDMSystem& FDM;
    TSysConfig& FConfig;
    TPopupNotices FNotices;
    std::unique_ptr<TModuleContext> FContext;
    std::unique_ptr<TModuleHost> FHost;
    Status FModuleStatus;
    Desktop FDesktop;
    QStackedWidget* FPages;
    TLoginPage* FLoginPage;
    TTileControl* tc_Main;
    TTileLook* FLook;
    TWorkspaceActions* FActions;
    TTrayIcon* FTray = nullptr;
    TSelectedFilesPanel* dp_OrlanCADFilesSelected;
    QTimer* FTickTimer;
    QHash<QString, QPointer<QWidget>> FFrames;
    TCurrentLink FCurrentLink;
    bool FIsQuit = false;
    bool FForceClose = false;
    bool FEndRequested = false;
    bool FShownOnce = false;
    int FRegNum = 3000;
    int FTaskCheckInterval = 1;
};
