/*
 * Lists a file's progress versions on top of the shared history form. It uses the shared columns
 * only and adds three actions, restore, view and edit remark, in that menu order. Restoring goes
 * through `RunRestore` in Version mode, which asks the swap question before changing places with
 * the current file.
 */
#include "files/ui/TFileHistoryVersionFrm.h"

#include "files/ui/FileHistoryTexts.h"
#include "lang/Texts.h"

#include <QAction>
#include <QMenu>

TFileHistoryVersionFrm::TFileHistoryVersionFrm(TModuleContext& context, IStoredFileOpener* opener, QWidget* parent)
    : TFileHistoryFrm(context, THistoryList::Versions, opener, parent)
{
    setObjectName(QStringLiteral("FileHistoryVersionFrm"));
    setWindowTitle(QStringLiteral("版本管理"));
    // No extra columns, so the remark column follows the shared ones.
    BuildColumns({});
    N_Restore = new QAction(QStringLiteral("还原(&R)"), this);
    N_Restore->setObjectName(QStringLiteral("N_Restore"));
    N_View = new QAction(QStringLiteral("查看 (文件的改动不更新至数据库)"), this);
    N_View->setObjectName(QStringLiteral("N_View"));
    N_EditRemark = new QAction(QStringLiteral("编辑备注"), this);
    N_EditRemark->setObjectName(QStringLiteral("N_EditRemark"));
    pm_History->addAction(N_Restore);
    pm_History->addAction(N_View);
    pm_History->addAction(N_EditRemark);
    connect(N_Restore, &QAction::triggered, this, &TFileHistoryVersionFrm::Restore);
    connect(N_View, &QAction::triggered, this, &TFileHistoryFrm::ViewCurrent);
    connect(N_EditRemark, &QAction::triggered, this, &TFileHistoryFrm::EditRemark);
    Prepare();
}

void TFileHistoryVersionFrm::Restore()
{
    // The version form's own swap question is the confirmation, and its restore hint is reported
    // when done.
    RunRestore(TRestoreMode::Version, FormText(FileHistoryTexts::VersionSwapQuestion),
               FormText(FileHistoryTexts::VersionRestoreHint));
}
