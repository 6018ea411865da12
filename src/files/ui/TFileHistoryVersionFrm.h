#pragma once

#include "files/ui/TFileHistoryFrm.h"

class QAction;

// "版本管理": a file's named progress versions; a version restores by changing places
// with the current file.
class TFileHistoryVersionFrm : public TFileHistoryFrm
{
    Q_OBJECT
public:
    TFileHistoryVersionFrm(TModuleContext& context, IStoredFileOpener* opener, QWidget* parent = nullptr);

    void Restore();

    QAction* N_Restore = nullptr;
    QAction* N_View = nullptr;
    QAction* N_EditRemark = nullptr;
};
