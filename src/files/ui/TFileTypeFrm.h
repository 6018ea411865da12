#pragma once

#include "files/TFileTypeLocal.h"
#include "files/TFileTypeRepository.h"
#include "modulekit/TModuleFrame.h"

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QUrl;
class TFileTypeModel;
class TGrid;

// How the form was opened: by the watchers' start-up check ("下次不再显示" shown), or by
// the asking flow for one extension (the list holds only that type).
struct TFileTypeFrmOptions
{
    bool OpenedAtStart = false;
    QString Extension;
};

// "文件类型设置": the user enables kinds of file for himself ("使用", his own rows),
// assigns programs per extension, and sets the ET and Orlan switches and folders of this
// workstation. Embeds without border as a settings page or sits in a modal dialog.
class TFileTypeFrm : public TModuleFrame
{
    Q_OBJECT
public:
    explicit TFileTypeFrm(TModuleContext& context, const TFileTypeFrmOptions& options = {},
                          QWidget* parent = nullptr);

    // Loads the types and the settings; not run while language files are written.
    void Initialize();

    // Where "打开" sends a folder (the desktop's file manager by default).
    void SetUrlOpener(std::function<bool(const QUrl&)> opener) { FOpenUrl = std::move(opener); }
    // What "重新登录" does; by default the program ends and the restarter starts it again.
    void SetReloginHandler(std::function<void()> handler) { FRelogin = std::move(handler); }

    // The commands of the grid's row `row` (in model order) and of the panels.
    void FocusRow(int row);
    void AssignProgram(int row);
    void CancelProgram(int row);
    void ChooseFolder(TFileTypeLocal::TFolder which);
    void OpenFolder(TFileTypeLocal::TFolder which);
    void ChooseOutputExe();
    void Relogin();

    TGrid* grd_FileType = nullptr;
    TFileTypeModel* FModel = nullptr;
    QLabel* lbl_ExePath = nullptr;
    QFrame* pnl_ET = nullptr;
    QCheckBox* cb_DelPrjAfterSavePla = nullptr;
    QLineEdit* te_FileLoadDir = nullptr;
    QLineEdit* te_OutputPath = nullptr;
    QLineEdit* te_OutputExe = nullptr;
    QFrame* pnl_Orlan = nullptr;
    QCheckBox* cb_ShowCADTemplate = nullptr;
    QLabel* lbl_Relogin = nullptr;
    QLabel* img_Arrow = nullptr;
    QCheckBox* cb_NoMoreShow = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    QFrame* buildEtPanel();
    QFrame* buildOrlanPanel();
    QWidget* buildFoot();
    void addProgramButtons();
    void showCurrent();
    bool changeUse(const TFileTypeRow& row, bool used);
    QString rowExtension(int row) const;
    QLineEdit* folderEdit(TFileTypeLocal::TFolder which) const;
    void notSaved();

    TFileTypeFrmOptions FOptions;
    TFileTypeRepository FRepository;
    TFileTypeLocal FLocal;
    std::function<bool(const QUrl&)> FOpenUrl;
    std::function<void()> FRelogin;
    QTimer* FArrowTimer = nullptr;
    int FCurrentRow = -1;
};
