/*
 * Runs the user-management page: a user list, a code and name header with the avatar, and a grid
 * of rights groups, one per TRightsEditor group, whose boxes edit the selected user. A click on a
 * rights box changes FEditor and posts the rights to the account service at once, while Save,
 * Delete and ResetPassword go through the same service via TUserAdministration; only renaming
 * writes straight to the local repository. FMode and FBusy together decide, in applyState, which
 * controls are usable, and FShowing marks updates made by the code itself so that the boxes'
 * toggled handlers do not post them back. Every service reply ends in finish(), which clears the
 * busy state, reports failures and emits commandFinished.
 */
#include "core/users/ui/TFrame_UserManage.h"
#include "core/users/ui/TTableHeaders.h"
#include "core/users/ui/TUserTable.h"

#include "base/ResourceLibrary.h"
#include "base/UserCode.h"
#include "config/SysConfig.h"
#include "core/users/ui/UsersTexts.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/TPreparation.h"
#include "widgets/IUserDialogs.h"
#include "widgets/Notices.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using TReport = TUserAdministration::Report;
using TOutcome = TUserAdministration::Outcome;

// Why the account service did not do a command, with the code of the user it was for.
QString refusal(const TReport& report, const QString& code)
{
    // Known refusal codes get their own text; the user code replaces "%s" for an invalid account.
    const QString reason = report.errorInfo;
    if (reason == QLatin1String("NotManager"))
        return FormText(UsersTexts::NotManager);
    if (reason == QLatin1String("NotAuthorized"))
        return FormText(UsersTexts::NotAuthorized);
    if (reason == QLatin1String("NoSuchAccount") || reason == QLatin1String("InvalidAccount"))
        return Txt(TTextId::AccountInvalid).replace(QLatin1String("%s"), code);
    if (reason == QLatin1String("SameAccountAlreadyExist"))
        return Txt(TTextId::UserCodeExists);
    // Any other refusal shows the raw reason, followed by ": " and the detail when the service
    // sent one.
    const QString detail = report.detail.isEmpty() ? reason : reason + QStringLiteral(": ") + report.detail;
    return FormText(UsersTexts::ServiceRefused).arg(detail);
}
} // namespace

TFrame_UserManage::TFrame_UserManage(TDMSystem& dm, TSysConfig& config, QWidget* parent)
    : QFrame(parent), FDM(dm), FConfig(config)
{
    setObjectName(QStringLiteral("Frame_UserManage"));
    FList = TUserTable::Create(this, QStringLiteral("grd_Users"));
    FList->setMinimumWidth(280);

    te_Code = new QLineEdit(this);
    te_Code->setObjectName(QStringLiteral("te_Code"));
    te_Code->setReadOnly(true);
    te_Name = new QLineEdit(this);
    te_Name->setObjectName(QStringLiteral("te_Name"));
    te_Name->setReadOnly(true);
    img_Avatar = new QLabel(this);
    img_Avatar->setObjectName(QStringLiteral("img_Avatar"));
    img_Avatar->setFixedSize(72, 72);
    img_Avatar->setAlignment(Qt::AlignCenter);
    auto* fields = new QFormLayout;
    auto* lbl_Code = new QLabel(QStringLiteral("用户帐号"), this);
    lbl_Code->setObjectName(QStringLiteral("lbl_Code"));
    auto* lbl_Name = new QLabel(QStringLiteral("用户名"), this);
    lbl_Name->setObjectName(QStringLiteral("lbl_Name"));
    fields->addRow(lbl_Code, te_Code);
    fields->addRow(lbl_Name, te_Name);
    auto* head = new QHBoxLayout;
    head->addWidget(img_Avatar);
    head->addLayout(fields, 1);

    FRightsPanel = new QWidget(this);
    auto* groups = new QGridLayout(FRightsPanel);
    groups->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    // Groups are laid out two per row (index 0 and 1 on row 0, 2 and 3 on row 1), and each group's
    // right boxes sit two per row under its title row: the fourth box (n = 3) goes to row 2,
    // column 1.
    for (const TRightsGroup& g : TRightsEditor::Groups()) {
        auto* box = new QGroupBox(FRightsPanel);
        box->setObjectName(g.Name);
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto* title = new QLabel(g.Caption, box);
        title->setObjectName(QStringLiteral("lbl_%1").arg(index + 1));
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* enable = new QCheckBox(QStringLiteral("启用"), box);
        enable->setObjectName(g.Name + QStringLiteral("_Enable"));
        enable->setProperty("tag", qint64(g.Module));
        FModuleBoxes.insert(g.Module, enable);
        auto* layout = new QGridLayout(box);
        layout->addWidget(title, 0, 0);
        layout->addWidget(enable, 0, 1);
        int n = 0;
        for (const TRightBox& r : g.Boxes) {
            auto* check = new QCheckBox(r.Caption, box);
            check->setObjectName(QStringLiteral("cb_Right%1").arg(static_cast<int>(r.Right)));
            check->setProperty("tag", static_cast<int>(r.Right));
            FRightBoxes.insert(static_cast<int>(r.Right), check);
            layout->addWidget(check, 1 + n / 2, n % 2);
            ++n;
            const TFunctionRight right = r.Right;
            // A ticked or cleared right is posted to the service at once; FShowing is set while
            // showRights or LoadData change boxes, so their setChecked calls are not posted back.
            connect(check, &QCheckBox::toggled, this, [this, right](bool on) {
                if (FShowing)
                    return;
                FEditor.SetRight(right, on);
                postRights();
            });
        }
        const TModuleRight module = g.Module;
        // Changing a module can change which right boxes are ticked or enabled, so the boxes are
        // redrawn from the editor before the rights are posted.
        connect(enable, &QCheckBox::toggled, this, [this, module](bool on) {
            if (FShowing)
                return;
            FEditor.SetModule(module, on);
            showRights();
            postRights();
        });
        groups->addWidget(box, index / 2, index % 2);
        // The fourth group's title is kept so SetTemplateCaption can rename it.
        if (index == 3)
            lbl_4 = title;
        ++index;
    }

    groups->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    // The object names are also the keys of FButtons, which the connects below and applyState look
    // buttons up by.
    const QList<QPair<QString, QString>> commands = {{"btn_Add", "新 增"},
                                                     {"btn_Edit", "编 辑"},
                                                     {"btn_Copy", "复 制"},
                                                     {"btn_Save", "保 存"},
                                                     {"btn_Cancel", "取 消"},
                                                     {"btn_Delete", "删 除"},
                                                     {"btn_ResetPassword", "重置密码"},
                                                     {"btn_Refresh", "刷 新"}};
    for (const auto& [name, caption] : commands) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        FButtons.insert(name, button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(FButtons["btn_Add"], &QPushButton::clicked, this, &TFrame_UserManage::Add);
    connect(FButtons["btn_Edit"], &QPushButton::clicked, this, &TFrame_UserManage::Edit);
    connect(FButtons["btn_Copy"], &QPushButton::clicked, this, &TFrame_UserManage::Copy);
    connect(FButtons["btn_Save"], &QPushButton::clicked, this, &TFrame_UserManage::Save);
    connect(FButtons["btn_Cancel"], &QPushButton::clicked, this, &TFrame_UserManage::Cancel);
    connect(FButtons["btn_Delete"], &QPushButton::clicked, this, &TFrame_UserManage::Delete);
    connect(FButtons["btn_ResetPassword"], &QPushButton::clicked, this, &TFrame_UserManage::ResetPassword);
    connect(FButtons["btn_Refresh"], &QPushButton::clicked, this, &TFrame_UserManage::LoadData);

    auto* right = new QVBoxLayout;
    right->addLayout(head);
    right->addWidget(FRightsPanel, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(FList);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->addLayout(buttons);
    outer->addLayout(body, 1);
    // Only the new current row is used; a click on a row shows that user.
    connect(FList, &QTableWidget::currentCellChanged, this, [this](int row) { showUser(row); });
    CreateFrameEvent(this);
    TTableHeaders::Apply(FList, QStringLiteral("TFrame_UserManage"), {"col_UserCode", "col_UserName"});
    // Applies the Browse enabled states to the controls just built.
    setMode(Mode::Browse);
}

// Builds a new administration object on each call, with the client set through SetAccountClient
// or, when none was set, one for the endpoint in the configuration.
TUserAdministration TFrame_UserManage::administration() const
{
    return TUserAdministration(FDM, FConfig,
                               FClient ? *FClient : TAccountClient(TAccountEndpoint::fromConfig(FConfig)));
}

void TFrame_UserManage::finish(const TReport& report, const QString& code, const std::function<void()>& onDone)
{
    // Busy is cleared first, so the controls are usable again before onDone reloads or reselects
    // rows and before any notice is shown.
    setBusy(false);
    const QString unchanged = QStringLiteral("\r\n") + FormText(UsersTexts::UsersUnchanged);
    switch (report.outcome) {
    case TOutcome::Done:
        if (onDone)
            onDone();
        break;
    case TOutcome::Refused:
        ShowWarningNotice(refusal(report, code) + unchanged);
        break;
    case TOutcome::Unreachable:
        ShowErrorNotice(FormText(UsersTexts::ServiceUnreachable).arg(report.detail) + unchanged);
        break;
    // This failure's notice has no "users unchanged" line, unlike a refusal or an unreachable
    // service.
    case TOutcome::MirrorFailed:
        ShowErrorNotice(FormText(UsersTexts::MirrorFailed).arg(report.detail));
        break;
    }
    emit commandFinished(report.outcome == TOutcome::Done);
}

// Linear search of the loaded rows; -1 when the code is not in the list.
int TFrame_UserManage::rowOf(const QString& code) const
{
    for (int row = 0; row < FUsers.size(); ++row)
        if (FUsers.at(row).Code == code)
            return row;
    return -1;
}

void TFrame_UserManage::SetTemplateCaption(const QString& caption)
{
    lbl_4->setText(caption);
}

void TFrame_UserManage::Initialize()
{
    setMode(Mode::Browse);
}

void TFrame_UserManage::LoadData()
{
    // The current user's code is kept so the same user stays selected after the reload.
    const QString keep = CurrentCode();
    const Result<QList<TUserRow>> users = TUserRepository(FDM).Users();
    // On a read failure the old list and display stay as they were.
    if (!users) {
        ShowErrorNotice(users.message());
        return;
    }
    FUsers = users.value();
    FShowing = true;
    // Fill returns the kept user's row or a negative number; qMax falls back to the first row.
    const int focus = qMax(0, TUserTable::Fill(FList, FUsers, keep));
    FShowing = false;
    if (!FUsers.isEmpty())
        FList->setCurrentCell(focus, 0);
    // Called directly because setCurrentCell emits no change when the row stays the same; with an
    // empty list, -1 clears the fields and rights.
    showUser(FUsers.isEmpty() ? -1 : focus);
}

QString TFrame_UserManage::CurrentCode() const
{
    const int row = FList->currentRow();
    return row >= 0 && row < FUsers.size() ? FUsers.at(row).Code : QString();
}

void TFrame_UserManage::showUser(int row)
{
    // In Add or Edit mode the edit fields are left alone, so typed text is not overwritten.
    if (FMode != Mode::Browse)
        return;
    const bool has = row >= 0 && row < FUsers.size();
    te_Code->setText(has ? FUsers.at(row).Code : QString());
    te_Name->setText(has ? FUsers.at(row).Name : QString());
    FEditor.Load(has ? FUsers.at(row).UserRight : 0, has ? FUsers.at(row).UserTabRight : 0);
    showRights();
    QPixmap avatar;
    if (has)
        avatar.loadFromData(TUserRepository(FDM).Avatar(FUsers.at(row).Code).value());
    // Falls back to the "Anonymous" picture from the resource library, and to an empty pixmap when
    // that also fails; a picture is scaled to fit 64x64 inside the 72x72 label.
    if (avatar.isNull())
        avatar.loadFromData(
            TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), QStringLiteral("Anonymous")));
    img_Avatar->setPixmap(avatar.isNull() ? QPixmap()
                                          : avatar.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrame_UserManage::showRights()
{
    // Set while boxes are changed here, so their toggled handlers neither post rights nor call
    // this again.
    FShowing = true;
    for (const TRightsGroup& g : TRightsEditor::Groups()) {
        FModuleBoxes.value(g.Module)->setChecked(FEditor.IsModuleEnabled(g.Module));
        for (const TRightBox& r : g.Boxes) {
            QCheckBox* box = FRightBoxes.value(static_cast<int>(r.Right));
            box->setChecked(FEditor.IsTicked(r.Right));
            box->setEnabled(FEditor.IsBoxEnabled(r.Right));
        }
    }
    FShowing = false;
}

void TFrame_UserManage::postRights()
{
    const QString code = CurrentCode();
    // Without a selected user there is nothing to post.
    if (code.isEmpty())
        return;
    setBusy(true);
    administration().SetRights(code, FEditor.UserRight(), FEditor.UserTabRight(), this,
                               [this, code](const TReport& report) {
                                   // The row is looked up again by code, because the list may have
                                   // been reloaded while the service was asked.
                                   const int row = rowOf(code);
                                   if (row >= 0 && report.outcome == TOutcome::Done) {
                                       FUsers[row].UserRight = report.userRight;
                                       FUsers[row].UserTabRight = report.userTabRight;
                                   }
                                   // The boxes show what holds: the service's rights, or the old ones.
                                   if (row >= 0 && row == FList->currentRow()) {
                                       FEditor.Load(FUsers.at(row).UserRight, FUsers.at(row).UserTabRight);
                                       showRights();
                                   }
                                   finish(report, code);
                               });
}

void TFrame_UserManage::setMode(Mode mode)
{
    FMode = mode;
    applyState();
}

void TFrame_UserManage::setBusy(bool busy)
{
    FBusy = busy;
    applyState();
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TFrame_UserManage::applyState()
{
    const bool browse = FMode == Mode::Browse;
    FList->setEnabled(browse && !FBusy);
    FRightsPanel->setEnabled(browse && !FBusy);
    te_Code->setReadOnly(FMode != Mode::Add);
    te_Name->setReadOnly(browse);
    te_Code->setEnabled(!FBusy);
    te_Name->setEnabled(!FBusy);
    for (auto it = FButtons.cbegin(); it != FButtons.cend(); ++it) {
        const bool saveOrCancel = it.key() == QLatin1String("btn_Save") || it.key() == QLatin1String("btn_Cancel");
        it.value()->setEnabled(!FBusy && browse != saveOrCancel);
    }
}

void TFrame_UserManage::Add()
{
    FPendingRight = 0;
    FPendingTabRight = 0;
    setMode(Mode::Add);
    te_Code->clear();
    te_Name->clear();
    te_Code->setFocus();
}

void TFrame_UserManage::Copy()
{
    const int row = FList->currentRow();
    FPendingRight = row >= 0 ? FUsers.at(row).UserRight : 0;
    FPendingTabRight = row >= 0 ? FUsers.at(row).UserTabRight : 0;
    setMode(Mode::Add);
    te_Code->clear();
    te_Name->clear();
    te_Code->setFocus();
}

void TFrame_UserManage::Edit()
{
    if (CurrentCode().isEmpty()) {
        ShowWarningNotice(Txt(TTextId::NoRecord));
        return;
    }
    setMode(Mode::Edit);
    te_Name->setFocus();
}

// Returns false only when busy or a check fails; a rename that fails still returns true, and
// commandFinished(false) reports it.
bool TFrame_UserManage::Save()
{
    if (FBusy)
        return false;
    const QString code = te_Code->text().trimmed();
    if (code.isEmpty()) {
        ShowWarningNotice(Txt(TTextId::UserCodeEmpty));
        te_Code->setFocus();
        return false;
    }
    TUserRepository users(FDM);
    // Edit mode only renames the local user; the account service is not asked.
    if (FMode != Mode::Add) {
        const Status renamed = users.RenameUser(code, te_Name->text().trimmed());
        if (!renamed) {
            ShowErrorNotice(renamed.message());
        } else {
            setMode(Mode::Browse);
            LoadData();
            FList->setCurrentCell(rowOf(code), 0);
        }
        emit commandFinished(renamed.ok());
        return true;
    }
    if (!IsValidUserCode(code)) {
        ShowWarningNotice(Txt(TTextId::AccountInvalid).replace(QLatin1String("%s"), code));
        te_Code->setFocus();
        return false;
    }
    // A failed count is shown as an error and an existing code as a warning; in both cases the
    // frame stays in Add mode.
    if (const Result<int> n = users.CountCode(code); !n || n.value() > 0) {
        if (n)
            ShowWarningNotice(Txt(TTextId::UserCodeExists));
        else
            ShowErrorNotice(n.message());
        te_Code->setFocus();
        return false;
    }
    // The "Anonymous" resource is sent as the new user's first avatar.
    const QByteArray anonymous =
        TResourceLibrary::readFrom(TResourceLibrary::mainLibraryPath(), QStringLiteral("Anonymous"));
    setBusy(true);
    // New users get the pending rights: zero after Add, the selected user's rights after Copy.
    administration().AddUser({code, te_Name->text().trimmed(), FPendingRight, FPendingTabRight}, anonymous, this,
                             [this, code](const TReport& report) {
                                 // On success the new user is selected; on failure the frame stays
                                 // in Add mode with the typed values.
                                 finish(report, code, [this, code] {
                                     setMode(Mode::Browse);
                                     LoadData();
                                     FList->setCurrentCell(rowOf(code), 0);
                                 });
                             });
    return true;
}

void TFrame_UserManage::Cancel()
{
    setMode(Mode::Browse);
    // Shows the current row again, refilling the fields Add or Copy cleared.
    showUser(FList->currentRow());
}

bool TFrame_UserManage::Delete()
{
    if (FBusy)
        return false;
    const QString code = CurrentCode();
    if (code.isEmpty()) {
        ShowWarningNotice(Txt(TTextId::NoRecord));
        return false;
    }
    // Nothing is sent unless the question is answered Yes.
    if (UserDialogs().question(this, QStringLiteral("\r\n") + Txt(TTextId::DeleteQuestion),
                               QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
        return false;
    setBusy(true);
    administration().DeleteUser(code, this, [this, code](const TReport& report) {
        finish(report, code, [this] {
            LoadData();
            ShowInfoNotice(Txt(TTextId::Deleted));
        });
    });
    return true;
}

bool TFrame_UserManage::ResetPassword()
{
    if (FBusy)
        return false;
    const QString code = CurrentCode();
    if (code.isEmpty()) {
        ShowWarningNotice(Txt(TTextId::NoRecord));
        return false;
    }
    const TUserAdministration admin = administration();
    setBusy(true);
    // The password is taken from the same administration object that does the reset, so the notice
    // shows the value that object set.
    admin.ResetPassword(code, this, [this, code, password = admin.InitialPassword()](const TReport& report) {
        // The reset value is the documented initial password, not a secret of the user.
        finish(report, code, [password] {
            ShowInfoNotice(Txt(TTextId::Done) + QStringLiteral("\r\n") +
                           FormText(UsersTexts::PasswordReset).arg(password));
        });
    });
    return true;
}
