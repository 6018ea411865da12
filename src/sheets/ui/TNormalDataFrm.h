#pragma once

#include "lists/IReferenceDialogs.h"
#include "modulekit/TModuleFrame.h"

#include <QList>
#include <QModelIndex>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QToolBar;
class QTreeView;
class TGrid;
struct TypeNode;

// What the classification dialog hands back on OK: the chosen node and, in selection mode,
// the entries marked below the node last clicked.
struct TNormalDataChoice
{
    TClassificationPick Node; // empty MID when no node was current
    QList<TClassificationPick> Marked;
};

// The classification dialog "规范数据": one KmNormalType tree (the classification named by
// NormalType) with an editing toolbar, an edit panel shown while editing, the "款式" level
// hints, reordering by dragging within one level (managers, "款式" only) and, in selection
// mode, the entries below the clicked node with marks kept in the dialog.
class TNormalDataFrm : public TModuleDialog
{
    Q_OBJECT
public:
    explicit TNormalDataFrm(TModuleContext& context, QWidget* parent = nullptr);

    // Shows the dialog on `normalType` captioned `caption` (the default caption when empty),
    // its toolbar shown when `canEdit`, the entries panel when `selectEntries`; nullopt
    // when the user cancels.
    static std::optional<TNormalDataChoice> Choose(TModuleContext& context, QWidget* parent,
                                                   const QString& normalType, const QString& caption, bool canEdit,
                                                   bool selectEntries = false);
    // Maintenance from the basic-data page: the toolbar shown, no entries panel.
    static void Maintain(TModuleContext& context, QWidget* parent, const QString& normalType,
                         const QString& caption = QString());

    // Creates the root when missing and loads the tree and the hints (done on every show).
    void LoadData();
    // The tree's current node, level counted from the classification's root.
    std::optional<TypeNode> CurrentNode() const;
    QModelIndex IndexOf(const QString& mid) const;
    void SetCurrent(const QString& mid);
    TNormalDataChoice Choice() const;
    bool IsEditing() const { return FEditMode != EditMode::Browse; }
    // Whether nodes can be reordered by dragging: "款式", a manager, the toolbar shown.
    bool CanDragNodes() const;

    void NewNode();
    void EditNode();
    void DeleteNode();
    // Writes the node in edit; false when refused or cancelled (it stays in edit).
    bool SaveNode();
    void CancelEdit();
    void SelectAll();
    // A mouse press on a node: records SelNode, ParentNode and SelLvl (level 1 or deeper)
    // and, in selection mode, lists the node's entries.
    void PressNode(const QModelIndex& index);
    // A double-click: closes with OK, or refuses a node of another level than the pressed one.
    void ActivateNode(const QModelIndex& index);
    // The end of a drag from SelNode onto `target`; false when the target is not accepted.
    bool DropNode(const QModelIndex& target);

    // The fields callers and the drawing rely on.
    QString NormalType;
    bool bCanSelNormalData = false;
    int SelLvl = -1;
    QString SelNode;
    QString ParentNode;
    QString KNode1;
    QString KNode2;
    bool StyleTypeChanged = false;
    bool bSerailChange = false;
    QString PreName;

    QToolBar* ToolBar1 = nullptr;
    QAction* tb_New = nullptr;
    QAction* tb_Edit = nullptr;
    QAction* tb_Delete = nullptr;
    QAction* tb_Save = nullptr;
    QAction* tb_Cancel = nullptr;
    QStandardItemModel* Qry_Type = nullptr;
    QTreeView* dxDBTreeView1 = nullptr;
    QMenu* pm_Tree = nullptr;
    QAction* act_ExpandAll = nullptr;
    QAction* act_CollapseAll = nullptr;
    QLabel* lbl_Hint = nullptr;
    QLabel* lbl_DragHint = nullptr;
    QWidget* pnl_Edit = nullptr;
    QLineEdit* edt_Parent = nullptr;
    QLineEdit* edt_TypeNo = nullptr;
    QLineEdit* edt_TypeName = nullptr;
    QLineEdit* edt_Desc = nullptr;
    QSplitter* spl_Sel = nullptr;
    QWidget* pnl_Sel = nullptr;
    QStandardItemModel* Qry_SelNormalData = nullptr;
    TGrid* grd_SelNormalData = nullptr;
    QPushButton* btn_SelAll = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EditMode
    {
        Browse,
        Insert,
        Edit
    };

    bool toolbarShown() const;
    bool isStyle() const;
    int levelOf(const QModelIndex& index) const;     // below the root
    int viewLevelOf(const QModelIndex& index) const; // depth in the tree as shown
    QModelIndex currentIndex() const;
    bool siblingBears(const QModelIndex& parent, const QString& name) const;
    void reload(const QString& currentMid);
    void loadEntries(const QModelIndex& index);
    void updateState();
    void setEditMode(EditMode mode);

    EditMode FEditMode = EditMode::Browse;
    QString FEditMID;
    QString FEditParent;
    int FEditLevel = 0;
    QPoint FPressPos;
    bool FDragging = false;
};
