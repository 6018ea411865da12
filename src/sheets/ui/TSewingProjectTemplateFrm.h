#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/SewingSelection.h"

#include <QList>
#include <optional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolBar;
class TGrid;
class TSubTableModel;
class TTypeTreeWidget;

// The sewing library "缝制工程模板": the "缝制工程分类" tree at the left, the operations of
// the clicked node at the right. In state "Edit" the toolbar and an edit panel write each
// operation at once; in state "Select" the user marks operations of one node after another
// into the selection list (in this dialog only, nothing is written) and confirms.
class TSewingProjectTemplateFrm : public TModuleDialog
{
    Q_OBJECT
public:
    static inline const QString SelectState = QStringLiteral("Select");
    static inline const QString EditState = QStringLiteral("Edit");

    explicit TSewingProjectTemplateFrm(TModuleContext& context, QWidget* parent = nullptr);

    // Picking: the rows of the selection list in the order picked (library columns, cType
    // the name of the node each was picked in), or nullopt when the user closes the dialog.
    static std::optional<QList<TSubTableRow>> PickRows(TModuleContext& context, QWidget* parent);
    // Maintenance from the basic-data page: the library in state "Edit".
    static void Maintain(TModuleContext& context, QWidget* parent);

    // "Select" (the state on creation) or "Edit"; any other text counts as "Select".
    QString State() const { return FState; }
    void SetState(const QString& state);

    // Reads the category tree (the shown node stays current when still there).
    void LoadData();
    // Shows the operations of a node.
    void ShowNode(const QString& nodeMid);
    QString CurrentNode() const { return FNodeMid; }
    TSubTableModel* Model() const { return FModel; }
    TSubTableModel* SelectedModel() const { return FSelectedModel; }
    const SewingSelection& Selection() const { return FSelection; }
    // The model row of the library grid's current row, -1 without one.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    bool IsEditing() const;

    // State "Edit".
    void NewRow();
    void EditRow();
    void DeleteRow();
    // Writes the operation in edit; false when refused (it stays in edit) or failed.
    bool SaveRow();
    void CancelEdit();
    void EditCategories();

    // State "Select".
    void ToggleRow(int row);
    void SelectAll();
    void InvertSelection();
    // Removes a row of the selection list (its mark goes with it).
    void RemoveSelected(int listRow);
    // Closes with OK, refused while the selection list is empty.
    void Confirm();

    QToolBar* tb_Main = nullptr;
    QAction* tb_New = nullptr;
    QAction* tb_Edit = nullptr;
    QAction* tb_Delete = nullptr;
    QAction* tb_Save = nullptr;
    QAction* tb_Cancel = nullptr;
    QSplitter* spl_Main = nullptr;
    TTypeTreeWidget* tv_Category = nullptr;
    QMenu* pm_Category = nullptr;
    QAction* N_EditCategory = nullptr;
    QAction* N_ExpandAll = nullptr;
    QAction* N_CollapseAll = nullptr;
    TGrid* grd_Library = nullptr;
    QWidget* pnl_Edit = nullptr;
    QLineEdit* edt_SerialNo = nullptr;
    QLineEdit* edt_Name = nullptr;
    QPlainTextEdit* mmo_Desc = nullptr;
    QLineEdit* edt_Price = nullptr;
    QWidget* pnl_Pick = nullptr;
    QPushButton* btn_SelectAll = nullptr;
    QPushButton* btn_Invert = nullptr;
    QGroupBox* gb_Selected = nullptr;
    TGrid* grd_Selected = nullptr;
    QWidget* pnl_Buttons = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Close = nullptr;

    // Closing drops an operation in edit.
    void reject() override;

private:
    void buildEditPanel();
    void buildSelectPanels();
    void reload(const QString& currentMid);
    void refreshMarks();
    void beginEditing();
    void updateState();
    QString nodeName() const;
    QString midAt(const TSubTableModel* model, int row) const;

    QString FState = SelectState;
    QString FNodeMid;
    TSubTableModel* FModel = nullptr;
    TSubTableModel* FSelectedModel = nullptr;
    SewingSelection FSelection;
};
