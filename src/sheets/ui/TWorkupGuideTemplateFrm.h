#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/SubTableRows.h"

#include <QStringList>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class TGrid;
class TSubTableModel;
class TWorkupStepPanel;

// The work-up library "缝制工艺模板": the "缝制工艺分类" tree at the left, the steps of the
// clicked node at the right with an edit panel (number, description, picture) above them.
// State "Edit" maintains the library, each save written at once with its picture; state
// "Select" lets the user mark steps for a sheet: the marks live in this dialog only.
class TWorkupGuideTemplateFrm : public TModuleDialog
{
    Q_OBJECT
public:
    static inline const QString SelectState = QStringLiteral("Select");
    static inline const QString EditState = QStringLiteral("Edit");

    TWorkupGuideTemplateFrm(TModuleContext& context, const QString& state, QWidget* parent = nullptr);

    // Picking for a sheet: the keys of the steps marked when the user confirmed (possibly
    // none), or nothing when the user closed the dialog.
    static std::optional<QStringList> PickSteps(TModuleContext& context, QWidget* parent);
    // Maintenance from the basic-data page.
    static void Maintain(TModuleContext& context, QWidget* parent);

    QString State() const { return FState; }
    // Reads the classification tree (the node shown stays current).
    void LoadData();
    void ShowCategory(const QString& nodeMid);
    QString CurrentCategory() const { return FCategoryMid; }
    TSubTableModel* Model() const { return FModel; }
    int CurrentRow() const;
    void SetCurrentRow(int row);
    bool IsEditing() const { return !FEditState.isEmpty(); }

    void NewStep();
    void EditStep();
    void DeleteStep();
    // Writes the step in edit; false when refused or not written (it stays in edit).
    bool SaveStep();
    void CancelEdit();
    void EditCategories();
    // State "Select": marks or unmarks a row of the shown node.
    void ToggleMark(int row);
    // The marked steps in the order they were marked.
    const QStringList& MarkedKeys() const { return FMarked; }

    QTreeWidget* tv_Category = nullptr;
    QMenu* pm_Category = nullptr;
    QAction* N_EditCategory = nullptr;
    QToolBar* tb_Main = nullptr;
    QAction* tb_New = nullptr;
    QAction* tb_Edit = nullptr;
    QAction* tb_Delete = nullptr;
    QAction* tb_Save = nullptr;
    QAction* tb_Cancel = nullptr;
    TWorkupStepPanel* pnl_Edit = nullptr;
    TGrid* grd_Steps = nullptr;
    QWidget* pnl_Select = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Close = nullptr;

protected:
    void reject() override;

private:
    void buildTree();
    void buildGrid();
    void reloadCategory(const QString& currentMid);
    void showCurrent();
    void beginEdit(const TSubTableRow& step, bool isNew);
    void endEdit();
    void updateState();
    TDbContext Db() const;
    bool report(const Status& status) const;

    QString FState;
    QString FCategoryMid;
    QString FEditState; // "New", "Edit", or empty while browsing
    QStringList FMarked;
    TSubTableModel* FModel = nullptr;
};
