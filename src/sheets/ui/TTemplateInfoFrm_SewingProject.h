#pragma once

#include "sheets/ui/TTemplateInfoFrm.h"

#include <QList>

class QMenu;
class TGrid;
class TSubTableModel;
class SewingProjectRepository;

// The sewing operations "缝制工程" of a process sheet, one row per operation, edited in the
// grid cells; operations come from and go to the sewing library ("模板", "添加到模板") and
// through the user's clipboard ("复制(&C)", "粘贴(&P)").
class TTemplateInfoFrm_SewingProject : public TTemplateInfoFrm
{
    Q_OBJECT
public:
    explicit TTemplateInfoFrm_SewingProject(TModuleContext& context, QWidget* parent = nullptr);

    void LoadData() override;
    void SetBrowseState(bool browse) override;
    void CloseDataSet() override;

    TSubTableModel* Model() const { return FModel; }
    TGrid* Grid() const { return grd_SewingProject; }
    // The model row of the grid's current row, -1 without one.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // The model rows of the grid's selected rows, in model order.
    QList<int> SelectedRows() const;

    // "模板": appends the operations picked in the sewing library.
    void ChooseFromTemplate();
    // "添加到模板": copies the selected operations into a library node the user chooses.
    void AddToTemplate();
    // "复制(&C)": the selected operations replace the user's clipboard.
    void CopyRows();
    // "粘贴(&P)": the user's clipboard is added to the sheet.
    void PasteRows();

    // The session flag set by the first copy of the session ("粘贴(&P)" stays enabled
    // without it: the clipboard is kept in the database across sessions).
    static bool PasteEnabled() { return FPasteEnable_SewingProject; }

    QAction* btn_Template = nullptr;
    QAction* btn_AddToTemplate = nullptr;
    QMenu* pm_Grid = nullptr;
    QAction* N_Copy = nullptr;
    QAction* N_Paste = nullptr;

protected:
    void OnNew() override;
    void OnEdit() override;
    void OnDelete() override;
    void OnSave() override;
    void OnCancel() override;

private:
    SewingProjectRepository Repository() const;
    QStringList selectedMids() const;
    bool refusedWhileEditing();
    bool mayChangeSheet() const;

    static inline bool FPasteEnable_SewingProject = false;

    TSubTableModel* FModel = nullptr;
    TGrid* grd_SewingProject = nullptr;
};
