#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class TDMSystem;
class TFrameSet;
class TFrame_UserInfo;
class TLoginPage;
class TSelectedFilesPanel;
class TSysConfig;
class TTileControl;

// The main window: the login page first, then, after a successful login, the
// tile workspace whose tiles open the working modules as detail pages.
//
// Use: construct with the process's data module and configuration, call
// Start() (the version check; false means an update was handed over and the
// program must end), then show(). The login panel fills the session and calls
// PrepareWorkspace() and ShowWorkspace() through its seams.
class TMainFrm : public QMainWindow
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

    TMainFrm(TDMSystem& dm, TSysConfig& config, QWidget* parent = nullptr);
    ~TMainFrm() override;

    void SetDesktop(Desktop desktop);
    // Runs the version check of the window's creation; false when the program must end.
    bool Start();

    TDMSystem& DM() const { return FDM; }
    TSysConfig& Config() const { return FConfig; }
    TTileControl* TileControl() const { return tc_Main; }
    TLoginPage* LoginPage() const { return FLoginPage; }
    bool IsWorkspaceShown() const;

    int RegNum() const { return FRegNum; }
    void SetRegNum(int value);
    int TaskCheckInterval() const { return FTaskCheckInterval; }
    void SetTaskCheckInterval(int minutes) { FTaskCheckInterval = minutes; }
    bool IsQuit() const { return FIsQuit; }

    // Login step 8: manager recognition, tile pictures, the user's layout,
    // TileManage.ini captions, colours and sizes, the user-management tile.
    void PrepareWorkspace();
    // Login step 9: the current user's avatar on the current-user tile.
    void ShowUserAvatar();
    // Login step 12: the notification-area icon, then the workspace replaces the login page.
    void ShowWorkspace();

    // Copies the role layout of the session's role over the user's
    // TileLayout.ini and reloads it; false when the picture library is missing.
    bool SetUserRoleLayout();
    // Sets the session role (written to AutoInfo/UserRole) and applies its layout.
    bool ApplyRole(int role);

    // The tile's click: rights, then its module frame, web page or program.
    void OpenTile(const QString& name);
    // The module frame a tile created, or null.
    QWidget* ModuleFrame(const QString& name) const { return FFrames.value(name.toLower()); }

    // The user's tile layout file, Resource/Layout/<user code>/TileLayout.ini.
    QString UserLayoutFile() const;
    void SaveLayout();
    void CloseSelected();
    void SetCheckedSize(int size);
    void SwitchTheme(bool black);
    // "重新登录": no automatic login next time, end, and let the restarter start us again.
    void Relogin();
    // The tray menu's "退出(&X)".
    void ExitFromTray();
    void ShowTileManager();

    // Adds a pattern file to the selected-files panel; false ("当前文件已选") when it is
    // there already, which ends the caller's operation.
    bool AddSelectedOrlanCADFile(const QString& mid, const QString& fileName);
    TSelectedFilesPanel* SelectedFilesPanel() const { return dp_OrlanCADFilesSelected; }

signals:
    void workspaceShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildTiles();
    void buildActionBar();
    void applyTheme();
    void applyTexts();
    void loadPictures();
    void applyTileManage();
    void applyRightsLook();
    void updateActionVisibility();
    void startAdvertisement();
    void addTrayIcon();
    QWidget* createFrame(const QString& name);
    void openWebPage(const QString& path);
    bool askQuestion(int textIndex);

    TDMSystem& FDM;
    TSysConfig& FConfig;
    Desktop FDesktop;
    QStackedWidget* FPages;
    TLoginPage* FLoginPage;
    TTileControl* tc_Main;
    QSystemTrayIcon* FTray = nullptr;
    TSelectedFilesPanel* dp_OrlanCADFilesSelected;
    QTimer* FAdvertTimer = nullptr;
    QHash<QString, QPointer<QWidget>> FFrames;
    QPointer<TFrame_UserInfo> FUserInfo;
    bool FIsQuit = false;
    bool FForceClose = false;
    bool FShownOnce = false;
    int FRegNum = 3000;
    int FTaskCheckInterval = 1;
};
