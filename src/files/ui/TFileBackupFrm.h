#pragma once

#include "files/ui/TFileHistoryFrm.h"

class QAction;

// "更改管理": a file's automatic and manual backups; a backup restores by replacing the
// file (and going) or by changing places with it, and its owner may delete it.
class TFileBackupFrm : public TFileHistoryFrm
{
    Q_OBJECT
public:
    TFileBackupFrm(TModuleContext& context, IStoredFileOpener* opener, QWidget* parent = nullptr);

    void ReplaceAndDelete();
    void Swap();
    void Delete();

    QMenu* N_Restore = nullptr;
    QAction* N_ReplaceAndDelete = nullptr;
    QAction* N_Swap = nullptr;
    QAction* N_Delete = nullptr;
    QAction* N_View = nullptr;
    QAction* N_EditRemark = nullptr;

protected:
    QVariant Shown(const QString& field, const QVariant& value) const override;
};
