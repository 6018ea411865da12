/*
 * Lists a file's backups on top of the shared history form. It adds a backup-type column and a
 * restore submenu with two modes, replace-and-delete and swap, plus delete, view and edit-remark
 * actions. `Shown` turns backup-type codes into captions. Both restore modes go through
 * `RunRestore` with their own question. `Delete` checks permission, asks, deletes and reloads.
 */
#include "files/ui/TFileBackupFrm.h"

#include "files/ui/FileHistoryTexts.h"
#include "lang/Texts.h"
#include "modulekit/TModuleContext.h"
#include "widgets/IUserDialogs.h"

#include <QAction>
#include <QMenu>

TFileBackupFrm::TFileBackupFrm(TModuleContext& context, IStoredFileOpener* opener, QWidget* parent)
    : TFileHistoryFrm(context, THistoryList::Backups, opener, parent)
{
    setObjectName(QStringLiteral("FileBackupFrm"));
    setWindowTitle(QStringLiteral("更改管理"));
    // This column comes after the shared columns and before the remark column, which
    // `BuildColumns` always puts last.
    BuildColumns({TGridColumn(QStringLiteral("cBakupType"), QStringLiteral("类型"), TColumnKind::Text, 100)});
    // The submenu belongs to `pm_History`, so it pops up with the rest of the context menu.
    N_Restore = pm_History->addMenu(QStringLiteral("还原(&R)"));
    N_Restore->setObjectName(QStringLiteral("N_Restore"));
    N_ReplaceAndDelete = new QAction(QStringLiteral("替换并删除(&R)"), this);
    N_ReplaceAndDelete->setObjectName(QStringLiteral("N_ReplaceAndDelete"));
    N_Swap = new QAction(QStringLiteral("对调(&R)"), this);
    N_Swap->setObjectName(QStringLiteral("N_Swap"));
    N_Delete = new QAction(QStringLiteral("删除(&D)"), this);
    N_Delete->setObjectName(QStringLiteral("N_Delete"));
    N_View = new QAction(QStringLiteral("查看 (文件的改动不更新至数据库)"), this);
    N_View->setObjectName(QStringLiteral("N_View"));
    N_EditRemark = new QAction(QStringLiteral("编辑备注"), this);
    N_EditRemark->setObjectName(QStringLiteral("N_EditRemark"));
    N_Restore->addAction(N_ReplaceAndDelete);
    N_Restore->addAction(N_Swap);
    pm_History->addAction(N_Delete);
    pm_History->addAction(N_View);
    pm_History->addAction(N_EditRemark);
    // View and edit-remark connect to the base slots. Only the restore and delete commands are
    // this form's own.
    connect(N_ReplaceAndDelete, &QAction::triggered, this, &TFileBackupFrm::ReplaceAndDelete);
    connect(N_Swap, &QAction::triggered, this, &TFileBackupFrm::Swap);
    connect(N_Delete, &QAction::triggered, this, &TFileBackupFrm::Delete);
    connect(N_View, &QAction::triggered, this, &TFileHistoryFrm::ViewCurrent);
    connect(N_EditRemark, &QAction::triggered, this, &TFileHistoryFrm::EditRemark);
    Prepare();
}

QVariant TFileBackupFrm::Shown(const QString& field, const QVariant& value) const
{
    // Other fields go to the base class, which captions `cFileType_`.
    if (field != QLatin1String("cBakupType"))
        return TFileHistoryFrm::Shown(field, value);
    const QString kind = value.toString();
    if (kind == QLatin1String("Modify"))
        return FormText(FileHistoryTexts::KindModify);
    if (kind == QLatin1String("OutputPrint"))
        return FormText(FileHistoryTexts::KindOutputPrint);
    if (kind == QLatin1String("Grading"))
        return FormText(FileHistoryTexts::KindGrading);
    if (kind == QLatin1String("ExceptionModify"))
        return FormText(FileHistoryTexts::KindExceptionModify);
    // An unrecognized code is shown as stored.
    return value;
}

void TFileBackupFrm::ReplaceAndDelete()
{
    // Both restore modes report the same hint; only the question differs.
    RunRestore(TRestoreMode::ReplaceAndDelete, FormText(FileHistoryTexts::BackupReplaceQuestion),
               FormText(FileHistoryTexts::BackupRestoreHint));
}

void TFileBackupFrm::Swap()
{
    RunRestore(TRestoreMode::Swap, FormText(FileHistoryTexts::BackupSwapQuestion),
               FormText(FileHistoryTexts::BackupRestoreHint));
}

void TFileBackupFrm::Delete()
{
    const std::optional<THistoryKey> key = RequireCurrent();
    if (!key)
        return;
    const TFileHistory history = History();
    // The check runs before the confirmation, so a refused delete never asks.
    if (const Status allowed = history.CheckDelete(*key); !allowed) {
        Report(allowed);
        return;
    }
    // Only Yes goes on; any other answer returns.
    if (Context().Dialogs().question(this, Txt(TTextId::DeleteQuestion), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    if (const Status deleted = history.DeleteCopy(*key); !deleted) {
        Report(deleted);
        return;
    }
    // Reloads without a serial, so focus goes to the first row now that the deleted copy is gone.
    Reload();
}
