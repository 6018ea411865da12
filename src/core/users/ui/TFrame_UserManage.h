#pragma once

#include "core/users/TRightsEditor.h"
#include "core/users/TUserAdministration.h"
#include "core/users/TUserRepository.h"

#include <QFrame>
#include <QHash>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMSystem;
class TSysConfig;

// User management (managers only): the user list, the rights editor with one
// group per module, and adding, editing, copying, deleting users and resetting
// their passwords. Adding, rights, resetting and deleting act on the account
// service first and then on the local user table (TUserAdministration); while
// the service is asked the frame is busy (its controls disabled).
class TFrame_UserManage : public QFrame
{
    Q_OBJECT
public:
    enum class Mode
    {
        Browse,
        Add,
        Edit
    };

    TFrame_UserManage(TDMSystem& dm, TSysConfig& config, QWidget* parent = nullptr);

    // The account service to ask; by default the one the configuration names.
    void SetAccountClient(const TAccountClient& client) { FClient = client; }
    // The caption of the pattern-template group (the tile's caption).
    void SetTemplateCaption(const QString& caption);
    void Initialize();
    void LoadData();

    // The commands of the buttons. Save, Delete and ResetPassword return whether the
    // command went ahead (its checks passed, its question was answered yes, the
    // frame was not busy); commandFinished() then tells the outcome, also for a
    // rights box (each box posts at once).
    void Add();
    void Edit();
    void Copy();
    bool Save();
    void Cancel();
    bool Delete();
    bool ResetPassword();

    Mode CurrentMode() const { return FMode; }
    bool IsBusy() const { return FBusy; }
    QTableWidget* UserList() const { return FList; }
    QLineEdit* CodeEdit() const { return te_Code; }
    QLineEdit* NameEdit() const { return te_Name; }
    QCheckBox* ModuleBox(TModuleRight module) const { return FModuleBoxes.value(module); }
    QCheckBox* RightBox(TFunctionRight right) const { return FRightBoxes.value(static_cast<int>(right)); }
    QString CurrentCode() const;

signals:
    void commandFinished(bool done);

private:
    void showUser(int row);
    void showRights();
    void postRights();
    void setMode(Mode mode);
    void setBusy(bool busy);
    void applyState();
    TUserAdministration administration() const;
    // Ends a service command: runs `onDone` when it succeeded, else shows what went
    // wrong; then tells commandFinished().
    void finish(const TUserAdministration::Report& report, const QString& code,
                const std::function<void()>& onDone = {});
    int rowOf(const QString& code) const;

    TDMSystem& FDM;
    TSysConfig& FConfig;
    std::optional<TAccountClient> FClient;
    bool FBusy = false;
    TRightsEditor FEditor;
    QList<TUserRow> FUsers;
    Mode FMode = Mode::Browse;
    qint64 FPendingRight = 0;
    qint64 FPendingTabRight = 0;
    bool FShowing = false;
    QTableWidget* FList;
    QLineEdit* te_Code;
    QLineEdit* te_Name;
    QLabel* img_Avatar;
    QLabel* lbl_4;
    QWidget* FRightsPanel;
    QHash<qint64, QCheckBox*> FModuleBoxes;
    QHash<int, QCheckBox*> FRightBoxes;
    QHash<QString, QPushButton*> FButtons;
};
