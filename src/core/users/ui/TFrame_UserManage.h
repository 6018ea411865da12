#pragma once

#include "core/users/TRightsEditor.h"
#include "core/users/TUserRepository.h"

#include <QFrame>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMSystem;

// User management (managers only): the user list, the rights editor with one
// group per module, and adding, editing, copying, deleting users and resetting
// their passwords.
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

    TFrame_UserManage(TDMSystem& dm, QWidget* parent = nullptr);

    // The caption of the pattern-template group (the tile's caption).
    void SetTemplateCaption(const QString& caption);
    void Initialize();
    void LoadData();

    // The commands of the buttons; each returns whether it did its work.
    void Add();
    void Edit();
    void Copy();
    bool Save();
    void Cancel();
    bool Delete();
    bool ResetPassword();

    Mode CurrentMode() const { return FMode; }
    QTableWidget* UserList() const { return FList; }
    QLineEdit* CodeEdit() const { return te_Code; }
    QLineEdit* NameEdit() const { return te_Name; }
    QCheckBox* ModuleBox(TModuleRight module) const { return FModuleBoxes.value(module); }
    QCheckBox* RightBox(TFunctionRight right) const { return FRightBoxes.value(static_cast<int>(right)); }
    QString CurrentCode() const;
    // The fixed three-digit password of new and reset users ([Users] InitialPassword of the configuration).
    static QString InitialPassword();

private:
    void showUser(int row);
    void showRights();
    void postRights();
    void setMode(Mode mode);

    TDMSystem& FDM;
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
