#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDMSystem;

// The current user's page: code, avatar with upload and removal, password
// change through the account service, the service contact and the version.
class TFrame_UserInfo : public QFrame
{
    Q_OBJECT
public:
    // Asks the account service to change a password; true on success.
    using PasswordChanger =
        std::function<bool(const QString& user, const QString& oldPassword, const QString& newPassword)>;

    TFrame_UserInfo(TDMSystem& dm, QWidget* parent = nullptr);

    void SetPasswordChanger(PasswordChanger changer) { FChangePassword = std::move(changer); }
    // The service contact from the session and the version label.
    void Initialize();

    QString UserCode() const { return FUserCode; }
    // Shows the code and, when it changed, the user's avatar.
    void SetUserCode(const QString& code);
    void SetUserName(const QString& name) { FUserName = name; }
    void SetPassword(const QString& password);

    // The password field's button: shows or hides the new-password fields.
    void TogglePasswordFields();
    // "保存": the checks, then the account service; true when the password changed.
    bool SavePassword(const QString& newPassword, const QString& confirmation);
    void CancelPassword();
    bool PasswordFieldsVisible() const;

    bool UploadAvatar(const QString& pngFile);
    bool DeleteAvatar();
    bool HasAvatarPicture() const;

signals:
    // The avatar changed; the main window reloads the current-user tile's picture.
    void avatarChanged();

private:
    void showAvatar();

    TDMSystem& FDM;
    PasswordChanger FChangePassword;
    QString FUserCode;
    QString FUserName;
    QString FPassword;
    QLabel* img_Avatar;
    QLabel* lbl_UserCodeValue;
    QLineEdit* te_Password;
    QLineEdit* te_NewPassword;
    QLineEdit* te_ConfirmPassword;
    QWidget* FPasswordBox;
    QLabel* lbl_Version;
    QList<QLabel*> FServiceLabels;
};
