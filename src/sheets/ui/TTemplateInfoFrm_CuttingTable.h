#pragma once

#include "sheets/ui/TTemplateInfoFrm.h"

class QMenu;
class TSubTableGrid;

// The cutting-room instructions "裁床表" of a process sheet (TemplateCuttingTable): one row
// per instruction with its checks and requirements, stamped with who wrote and changed it.
class TTemplateInfoFrm_CuttingTable : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_CuttingTable(TModuleContext& context, QWidget* parent = nullptr);

    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    TSubTableGrid* Grid() const { return grd_Cutting; }
    void MarkAnomaly();

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;

private:
    bool mayChange();

    TSubTableGrid* grd_Cutting = nullptr;
    QMenu* pm_Grid = nullptr;
    QAction* N_CutException = nullptr;
};
