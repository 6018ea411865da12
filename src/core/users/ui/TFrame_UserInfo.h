#pragma once

#include "core/account/TAccountClient.h"

#include <QFrame>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDMSystem;
class TSysConfig;

// The current user's page: code, avatar with upload and removal, password
// change through the account service, the service contact and the version.
class TFrame_UserInfo : public QFrame
{
    Q_OBJECT
public:
    TFrame_UserInfo(TDMSystem& dm, TSysConfig& config, QWidget* parent = nullptr);

    // The account service to ask; by default the one the configuration names.
    void SetAccountClient(const TAccountClient& client) { FClient = client; }
    // The service contact from the session and the version label.
    void Initialize();

    QString UserCode() const { return FUserCode; }
    // Shows the code and, when it changed, the user's avatar.
    void SetUserCode(const QString& code);
    void SetUserName(const QString& name) { FUserName = name; }
    void SetPassword(const QString& password);

    // The password field's button: shows or hides the new-password fields.
    void TogglePasswordFields();
    // "保存": the checks, then the account service, asked without blocking (the
    // password fields are disabled meanwhile). False when a check refused the
    // password or a change is under way; otherwise passwordChangeFinished() tells
    // the outcome. A change takes effect in the session and, when "记住密码" was
    // ticked at the login, in the remembered password at once.
    bool SavePassword(const QString& newPassword, const QString& confirmation);
    bool IsBusy() const { return FBusy; }
    void CancelPassword();
    bool PasswordFieldsVisible() const;

    bool UploadAvatar(const QString& pngFile);
    bool DeleteAvatar();
    bool HasAvatarPicture() const;

signals:
    // The avatar changed; the main window reloads the current-user tile's picture.
    void avatarChanged();
    void passwordChangeFinished(bool changed);

private:
    void showAvatar();
    void finishPasswordChange(const QString& newPassword, const TServiceAnswer& answer);
    void setBusy(bool busy);

    TDMSystem& FDM;
    TSysConfig& FConfig;
    std::optional<TAccountClient> FClient;
    bool FBusy = false;
    QString FUserCode;
    QString FUserName;
    QString FPassword;
    QLabel* img_Avatar;
    QLabel* lbl_UserCodeValue;
    QLineEdit* te_Password;
    QLineEdit* te_NewPassword;
    QLineEdit* te_ConfirmPassword;
    QWidget* FPasswordBox;
    QPushButton* btn_ChangePassword;
    QLabel* lbl_Version;
    QList<QLabel*> FServiceLabels;
};
