/*
 * A profile panel that shows the session user's code, the masked current password with an inline
 * change form, the avatar, service contact lines and the build version. The constructor builds and
 * wires the widgets, Initialize fills in the service lines and the version, and SetUserCode and
 * SetPassword supply the user shown. An avatar is kept both as a local file and as a database
 * picture row; upload and delete change both and emit avatarChanged. A password change is checked
 * locally, sent to the account service without blocking, and only on success updates the session,
 * the field and the remembered password.
 */
#include "core/users/ui/TFrame_UserInfo.h"
#include "base/BuildVersion.h"

#include "base/ResourceLibrary.h"
#include "config/SysConfig.h"
#include "core/account/AccountKeys.h"
#include "core/account/TAvatarFile.h"
#include "core/users/TAvatarCache.h"
#include "core/users/TPasswordCheck.h"
#include "core/users/TUserRepository.h"
#include "core/users/ui/UsersTexts.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/TPreparation.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// Creates a label owned by parent and gives it an object name, as every widget in this frame has.
QLabel* caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
} // namespace

TFrame_UserInfo::TFrame_UserInfo(TDMSystem& dm, TSysConfig& config, QWidget* parent)
    : QFrame(parent), FDM(dm), FConfig(config)
{
    setObjectName(QStringLiteral("Frame_UserInfo"));

    // The fixed 128-pixel box is also the scaling target in showAvatar, which fits pictures into
    // 120 by 120 inside the border.
    img_Avatar = new QLabel(this);
    img_Avatar->setObjectName(QStringLiteral("img_Avatar"));
    img_Avatar->setFixedSize(128, 128);
    img_Avatar->setAlignment(Qt::AlignCenter);
    img_Avatar->setStyleSheet(QStringLiteral("border: 1px solid rgba(128,128,128,120); border-radius: 4px;"));
    auto* btn_Upload = new QPushButton(QStringLiteral("上传头像"), this);
    btn_Upload->setObjectName(QStringLiteral("btn_UploadAvatar"));
    auto* btn_Delete = new QPushButton(QStringLiteral("删除头像"), this);
    btn_Delete->setObjectName(QStringLiteral("btn_DeleteAvatar"));
    auto* avatarColumn = new QVBoxLayout;
    avatarColumn->setAlignment(Qt::AlignTop);
    avatarColumn->setSpacing(8);
    avatarColumn->addWidget(img_Avatar);
    avatarColumn->addWidget(btn_Upload);
    avatarColumn->addWidget(btn_Delete);
    avatarColumn->addStretch(1);

    lbl_UserCodeValue = new QLabel(this);
    lbl_UserCodeValue->setObjectName(QStringLiteral("lbl_UserCodeValue"));
    lbl_UserCodeValue->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 300;"));
    te_Password = new QLineEdit(this);
    te_Password->setObjectName(QStringLiteral("te_Password"));
    te_Password->setEchoMode(QLineEdit::Password);
    te_Password->setReadOnly(true);
    // The trailing action in the field and the button beside it both toggle the same change form.
    QAction* change = te_Password->addAction(QIcon(), QLineEdit::TrailingPosition);
    change->setText(QStringLiteral("…"));
    btn_ChangePassword = new QPushButton(QStringLiteral("修改密码"), this);
    btn_ChangePassword->setObjectName(QStringLiteral("btn_ChangePassword"));

    FPasswordBox = new QWidget(this);
    te_NewPassword = new QLineEdit(FPasswordBox);
    te_NewPassword->setObjectName(QStringLiteral("te_NewPassword"));
    te_NewPassword->setEchoMode(QLineEdit::Password);
    te_ConfirmPassword = new QLineEdit(FPasswordBox);
    te_ConfirmPassword->setObjectName(QStringLiteral("te_ConfirmPassword"));
    te_ConfirmPassword->setEchoMode(QLineEdit::Password);
    auto* btn_SavePassword = new QPushButton(QStringLiteral("保存"), FPasswordBox);
    btn_SavePassword->setObjectName(QStringLiteral("btn_SavePassword"));
    auto* btn_CancelPassword = new QPushButton(QStringLiteral("取消"), FPasswordBox);
    btn_CancelPassword->setObjectName(QStringLiteral("btn_CancelPassword"));
    auto* passwordForm = new QFormLayout(FPasswordBox);
    passwordForm->setContentsMargins(0, 0, 0, 0);
    passwordForm->addRow(caption(FPasswordBox, QStringLiteral("lbl_NewPassword"), QStringLiteral("新密码：")),
                         te_NewPassword);
    passwordForm->addRow(caption(FPasswordBox, QStringLiteral("lbl_ConfirmPassword"), QStringLiteral("确认新密码：")),
                         te_ConfirmPassword);
    auto* passwordButtons = new QHBoxLayout;
    passwordButtons->addStretch(1);
    passwordButtons->addWidget(btn_SavePassword);
    passwordButtons->addWidget(btn_CancelPassword);
    passwordForm->addRow(passwordButtons);
    FPasswordBox->setVisible(false);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(16);
    form->setVerticalSpacing(10);
    form->addRow(caption(this, QStringLiteral("lbl_UserCode"), QStringLiteral("用户帐号：")), lbl_UserCodeValue);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(8);
    passwordRow->addWidget(te_Password, 1);
    passwordRow->addWidget(btn_ChangePassword);
    form->addRow(caption(this, QStringLiteral("lbl_Password"), QStringLiteral("当前密码：")), passwordRow);
    form->addRow(FPasswordBox);

    auto* service = new QFormLayout;
    service->setVerticalSpacing(6);
    auto* lbl_Service = caption(this, QStringLiteral("lbl_Service"), QStringLiteral("服务信息"));
    lbl_Service->setStyleSheet(QStringLiteral("font-weight: bold; margin-top: 18px;"));
    // Each key names an entry of ServiceInfo. Its hint becomes the label's tooltip and, in
    // Initialize, the prefix of the label's text.
    const QList<QPair<QString, QString>> keys = {{"Company", "名称："},   {"Addr", "地址："}, {"Name", "联系人："},
                                                 {"Phone", "联系电话："}, {"QQ", "联系QQ："}, {"Email", "Email："}};
    for (const auto& [key, hint] : keys) {
        QLabel* label = caption(this, QStringLiteral("lbl_") + key, QString());
        label->setToolTip(hint);
        // The key is stored as a property because Initialize rebuilds the label's text from it.
        label->setProperty("serviceKey", key);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setVisible(false);
        service->addRow(label);
        FServiceLabels << label;
    }
    lbl_Version = caption(this, QStringLiteral("lbl_Version"), QString());
    lbl_Version->setStyleSheet(QStringLiteral("color: #8a8a8a; margin-top: 12px;"));

    auto* details = new QVBoxLayout;
    details->addLayout(form);
    details->addWidget(lbl_Service);
    details->addLayout(service);
    details->addWidget(lbl_Version);
    details->addStretch(1);
    auto* body = new QHBoxLayout;
    body->setSpacing(36);
    body->addLayout(avatarColumn);
    body->addLayout(details, 1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(64, 40, 64, 24);
    outer->addLayout(body);
    outer->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(te_Password), static_cast<QWidget*>(FPasswordBox)})
        w->setMinimumWidth(260);

    connect(change, &QAction::triggered, this, &TFrame_UserInfo::TogglePasswordFields);
    connect(btn_ChangePassword, &QPushButton::clicked, this, &TFrame_UserInfo::TogglePasswordFields);
    connect(btn_SavePassword, &QPushButton::clicked, this,
            [this] { SavePassword(te_NewPassword->text(), te_ConfirmPassword->text()); });
    connect(btn_CancelPassword, &QPushButton::clicked, this, &TFrame_UserInfo::CancelPassword);
    connect(btn_Upload, &QPushButton::clicked, this, [this] {
        // An empty file name skips the upload.
        const QString file = UserDialogs().openFileName(this, QString(), QString(), QStringLiteral("png图片 (*.png)"));
        if (!file.isEmpty())
            UploadAvatar(file);
    });
    connect(btn_Delete, &QPushButton::clicked, this, [this] {
        if (UserDialogs().question(this, Txt(TTextId::DeletePictureQuestion), QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes)
            DeleteAvatar();
    });
    CreateFrameEvent(this);
}

void TFrame_UserInfo::Initialize()
{
    // ServiceInfo: "Company=…;Addr=…;…"
    QHash<QString, QString> info;
    // Entries are split on ';' and empty ones are dropped. Each entry is then split at its first
    // '=', so "Addr=a=b" keeps "a=b" as the value. An entry that starts with '=' or has no '=' is
    // ignored.
    for (const QString& pair : FDM.ServiceInfo().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            info.insert(pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed());
    }
    for (QLabel* label : FServiceLabels) {
        const QString key = label->property("serviceKey").toString();
        // A label is shown only when its key is present. A key with an empty value still shows,
        // with just the hint and separator.
        label->setVisible(info.contains(key));
        // The hints carry their own colon ("名称："), so only a blank separates the value.
        const QString hint = label->toolTip();
        // A hint that ends in either the wide or the ASCII colon gets a blank before the value;
        // any other hint gets ": " added.
        const bool colon = hint.endsWith(QChar(0xFF1A)) || hint.endsWith(QLatin1Char(':'));
        label->setText(hint + (colon ? QStringLiteral(" ") : QStringLiteral(": ")) + info.value(key));
    }
    // Every "%s" in the version text is replaced by the build version.
    lbl_Version->setText(Txt(TTextId::VersionNumber).replace(QLatin1String("%s"), BuildVersion()));
}

void TFrame_UserInfo::SetUserCode(const QString& code)
{
    lbl_UserCodeValue->setText(code);
    // The same code with a picture already shown skips the fetch. A new code, or a cleared avatar,
    // fetches again and redraws.
    if (code == FUserCode && !img_Avatar->pixmap().isNull())
        return;
    FUserCode = code;
    // showAvatar runs after the fetch and reads whatever local file then exists for the code.
    TAvatarCache::FetchUserPicture(FDM, code);
    showAvatar();
}

void TFrame_UserInfo::SetPassword(const QString& password)
{
    // FPassword is the value TPasswordCheck compares against and the old password sent to the
    // service.
    FPassword = password;
    te_Password->setText(password);
}

void TFrame_UserInfo::showAvatar()
{
    QPixmap picture;
    // The picture is chosen in order: the user's local file, then "Anonymous" from the main
    // resource library, then an empty pixmap.
    if (const QString path = TAvatarFile::ExistingPathFor(FUserCode); !path.isEmpty())
        picture.load(path);
    if (picture.isNull())
        picture.loadFromData(
            TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), QStringLiteral("Anonymous")));
    // The picture is scaled to fit the label size minus 8 pixels each way, keeping its aspect
    // ratio; for example, a 400 by 200 picture becomes 120 by 60.
    img_Avatar->setPixmap(picture.isNull() ? QPixmap()
                                           : picture.scaled(img_Avatar->size() - QSize(8, 8), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
}

// True whenever showAvatar drew something, including the anonymous fallback; DeleteAvatar makes it
// false.
bool TFrame_UserInfo::HasAvatarPicture() const
{
    return !img_Avatar->pixmap().isNull();
}

void TFrame_UserInfo::TogglePasswordFields()
{
    // isVisibleTo(this) checks the box relative to the frame, so the toggle also works while the
    // frame itself is hidden.
    const bool show = !FPasswordBox->isVisibleTo(this);
    FPasswordBox->setVisible(show);
    // Hiding goes through CancelPassword, so both fields are cleared as well.
    if (show)
        te_NewPassword->setFocus();
    else
        CancelPassword();
}

bool TFrame_UserInfo::PasswordFieldsVisible() const
{
    return FPasswordBox->isVisibleTo(this);
}

void TFrame_UserInfo::CancelPassword()
{
    te_NewPassword->clear();
    te_ConfirmPassword->clear();
    FPasswordBox->setVisible(false);
}

bool TFrame_UserInfo::SavePassword(const QString& newPassword, const QString& confirmation)
{
    // FBusy refuses a second request while one is running. A false return means nothing was sent,
    // which also happens when a check fails.
    if (FBusy)
        return false;
    if (const std::optional<QString> problem = TPasswordCheck::Check(FPassword, newPassword, confirmation)) {
        ShowWarningNotice(*problem);
        return false;
    }
    // The client in FClient is used when one is set; otherwise a client is made from the
    // configured endpoint for this single call.
    const TAccountClient client = FClient ? *FClient : TAccountClient(TAccountEndpoint::fromConfig(FConfig));
    // The trimmed password is the one sent now and stored later, the same value that
    // TPasswordCheck compared.
    const QString fresh = newPassword.trimmed();
    setBusy(true);
    // A true return means only that the request was sent; the outcome arrives in
    // finishPasswordChange and is signalled through passwordChangeFinished.
    client.Send(client.ModifyPassword(FUserCode.trimmed(), FPassword.trimmed(), fresh), this,
                [this, fresh](const TServiceAnswer& answer) { finishPasswordChange(fresh, answer); });
    return true;
}

void TFrame_UserInfo::finishPasswordChange(const QString& newPassword, const TServiceAnswer& answer)
{
    // Busy is cleared first, so the form is usable again whatever the outcome.
    setBusy(false);
    // On failure the session, the field and the remembered password all keep the old password.
    if (!answer.isNoError()) {
        ShowWarningNotice(Txt(TTextId::PasswordChangeFailed));
        emit passwordChangeFinished(false);
        return;
    }
    // The session asks the service with this password from now on (a second change,
    // administrator requests), and the next automatic login uses it.
    FDM.SetPassword(newPassword);
    // SetPassword also updates FPassword, so the next check compares against the new password.
    SetPassword(newPassword);
    CancelPassword();
    // The remembered password is rewritten only when remembering is on. A failed write shows a
    // warning instead of the success notice, although the service change itself succeeded.
    if (FConfig.Read(AccountKeys::RecPswrd) && !AccountKeys::WritePswrd(FConfig, newPassword))
        ShowWarningNotice(FormText(UsersTexts::RememberedPasswordNotSaved));
    else
        ShowInfoNotice(Txt(TTextId::PasswordChanged));
    emit passwordChangeFinished(true);
}

void TFrame_UserInfo::setBusy(bool busy)
{
    FBusy = busy;
    FPasswordBox->setEnabled(!busy);
    btn_ChangePassword->setEnabled(!busy);
    te_Password->setEnabled(!busy);
}

bool TFrame_UserInfo::UploadAvatar(const QString& pngFile)
{
    QFile source(pngFile);
    const QString target = TAvatarFile::PathFor(FUserCode);
    // If the code has no target path or the source cannot be read, this returns false without any
    // notice.
    if (target.isEmpty() || !source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray png = source.readAll();
    // The folder is created first. QSaveFile replaces the target only on commit, so a failed write
    // leaves the previous file in place.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) {
        ShowErrorNotice(file.errorString());
        return false;
    }
    // The local file is written and shown before the database row changes, and avatarChanged is
    // emitted whether or not the database update succeeds.
    showAvatar();
    const Status stored = TUserRepository(FDM).ReplaceAvatar(FUserCode, png, FDM.UserCode());
    emit avatarChanged();
    if (!stored) {
        ShowErrorNotice(stored.message());
        return false;
    }
    return true;
}

bool TFrame_UserInfo::DeleteAvatar()
{
    // The local file is removed without checking the result, and the label is cleared even when
    // the database delete fails.
    if (const QString path = TAvatarFile::PathFor(FUserCode); !path.isEmpty())
        QFile::remove(path);
    const Status removed = TUserRepository(FDM).DeleteAvatar(FUserCode);
    // Clearing leaves no pixmap, so HasAvatarPicture becomes false and the next SetUserCode with
    // the same code fetches again.
    img_Avatar->clear();
    emit avatarChanged();
    if (!removed)
        ShowErrorNotice(removed.message());
    return removed.ok();
}
