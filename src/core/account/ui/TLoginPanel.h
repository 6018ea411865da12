#pragma once

#include "core/account/TAccountClient.h"
#include "core/account/TLoginSequence.h"

#include <QFrame>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TDBConnectPanel;
class TDMSystem;
class TRegCounter;
class TSysConfig;

// The login panel of the main window: user code with its history and avatar,
// password, "记住密码" and "自动登录", the database-connection panel, the
// language menu, the sign-up link and the registered-user counter. Its texts
// come from the language file TLoginPanel.ini (section ConTrol).
class TLoginPanel : public QFrame
{
    Q_OBJECT
public:
    TLoginPanel(TDMSystem& dm, TSysConfig& config, QWidget* parent = nullptr);
    ~TLoginPanel() override;

    // The steps of the login that later modules provide (workspace, task thread, …).
    void SetSeams(TLoginSequence::Seams seams) { FSeams = std::move(seams); }
    // The account service to ask; by default the one the configuration names.
    void SetAccountClient(const TAccountClient& client) { FClient = client; }

    // Fills the panel from the installation: server list, texts, pictures,
    // remembered settings and the login history.
    void Prepare();
    // Once shown: focus, and the automatic login when it is ticked and a password is there.
    void AfterShown();
    // Starts the login with the panel's values; false when it did not start (an
    // incomplete form, whose field gets the focus, or a login already under way).
    // While the account service is asked the panel is busy: its controls are
    // disabled. loggedIn() or loginFailed() tells the end.
    bool Login();
    bool IsBusy() const { return FBusy; }

    int RegNum() const;
    void SetRegNum(int value);
    // After a sign-up: the account joins the list, is selected, and its password filled in.
    void AddAccount(const QString& account, const QString& password);
    void ApplyTexts();
    void ShowAvatar();

    QComboBox* userCodeBox() const { return FUserCode; }
    QLineEdit* passwordEdit() const { return FPassword; }
    QCheckBox* rememberBox() const { return FRemember; }
    QCheckBox* autoLoginBox() const { return FAutoLogin; }
    QPushButton* loginButton() const { return FLoginButton; }
    QToolButton* clearHistoryButton() const { return FClearHistory; }
    QToolButton* databaseButton() const { return FDatabaseButton; }
    TDBConnectPanel* databasePanel() const { return FDatabase; }
    QLabel* avatar() const { return FAvatar; }
    QMenu* languageMenu() const { return FLanguageMenu; }

signals:
    void loggedIn();
    void loginFailed();
    void signUpRequested();

private:
    void loadPictures();
    void loadRemembered();
    void loadHistory();
    void clearHistory();
    void buildLanguageMenu();
    void switchLanguage(const QString& language);
    // The language folder of the texts, for this program and, through [Language] File, the others.
    void useLanguageFolder(const QString& folder);
    void focusProblem(const TLoginProblem& problem);
    void setBusy(bool busy);
    void finishLogin(const TLoginSequence::Report& report);

    TDMSystem& FDM;
    TSysConfig& FConfig;
    std::optional<TAccountClient> FClient;
    TLoginSequence::Seams FSeams;
    bool FBusy = false;

    QLabel* FTitle;
    QLabel* FAvatar;
    QLabel* FUserLabel;
    QComboBox* FUserCode;
    QLabel* FPasswordLabel;
    QLineEdit* FPassword;
    QCheckBox* FRemember;
    QCheckBox* FAutoLogin;
    QToolButton* FClearHistory;
    QPushButton* FLoginButton;
    QPushButton* FSignUp;
    QToolButton* FDatabaseButton;
    QToolButton* FLanguageButton;
    QMenu* FLanguageMenu;
    TDBConnectPanel* FDatabase;
    TRegCounter* FCounter;
};
