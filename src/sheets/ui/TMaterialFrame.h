#pragma once

#include "base/Result.h"
#include "modulekit/TModuleFrame.h"
#include "sheets/MaterialRecord.h"
#include "sheets/MaterialType.h"
#include "sheets/ui/TTemplateInfoFrm.h" // TEditType: etEdit maintains, etView picks

#include <QHash>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class TGrid;
class TMaterialListModel;
class TMaterialTypeTree;
class MaterialRepository;

// The material library "我的面辅料": the material-type tree with its editor at the left,
// the materials of the clicked type, the current material's thumbnail and details at the
// right, and, when picking, the list of picked materials.
class TMaterialFrame : public TModuleFrame
{
    Q_OBJECT
public:
    TMaterialFrame(TModuleContext& context, TEditType editType, QWidget* parent = nullptr);

    TEditType EditType() const { return FEditType; }
    // Reads the type tree and the units.
    void LoadData();
    // Lists the materials of a type (and makes it the tree's current node).
    void ShowType(const QString& typeMid);
    QString CurrentType() const { return FTypeMid; }
    TMaterialListModel* Materials() const { return FMaterials; }
    TMaterialListModel* Picked() const { return FPicked; }
    // The model row of the materials grid's current row, -1 without one.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    bool IsEditingMaterial() const { return FMaterialState != TState::Browse; }
    bool IsEditingType() const { return FTypeState != TState::Browse; }

    // Types.
    void NewBigType();
    void NewSubType();
    void EditCurrentType();
    void DeleteType();
    void SaveType();
    void CancelType();
    // Materials.
    void NewMaterial();
    void CopyMaterial();
    void EditMaterial();
    void DeleteMaterial();
    void SaveMaterial();
    void CancelMaterial();
    void AddPicture();
    void DeletePicture();
    // Picking: marks a listed material (adds a copy to the picked list) or unmarks it.
    void SetMarked(int row, bool marked);
    void RemovePicked(int pickedRow);

    // The editor of a column of the details page (a QLineEdit or QComboBox).
    QWidget* Editor(const QString& column) const { return FEditors.value(column); }
    void SetEditorText(const QString& column, const QString& text);

    TMaterialTypeTree* tv_MatType = nullptr;
    QMenu* pm_Type = nullptr;
    QAction* N_NewBigType = nullptr;
    QAction* N_NewSubType = nullptr;
    QAction* N_EditType = nullptr;
    QAction* N_DeleteType = nullptr;
    QAction* N_ExpandAll = nullptr;
    QAction* N_CollapseAll = nullptr;
    QWidget* pnl_TypeEdit = nullptr;
    QLineEdit* ed_TypeNo = nullptr;
    QLineEdit* ed_TypeName = nullptr;
    QComboBox* cb_TypeKind = nullptr;
    QPushButton* btn_TypeSave = nullptr;
    QPushButton* btn_TypeCancel = nullptr;
    QToolBar* tb_Main = nullptr;
    QAction* tb_New = nullptr;
    QAction* tb_Copy = nullptr;
    QAction* tb_Edit = nullptr;
    QAction* tb_Delete = nullptr;
    QAction* tb_Save = nullptr;
    QAction* tb_Cancel = nullptr;
    QAction* tb_Detail = nullptr;
    TGrid* grd_Material = nullptr;
    QLabel* img_Thumb = nullptr;
    QStackedWidget* pc_Right = nullptr;
    QLabel* img_Picture = nullptr;
    QMenu* pm_Picture = nullptr;
    QAction* N_AddPicture = nullptr;
    QAction* N_DeletePicture = nullptr;
    QToolButton* btn_More = nullptr;
    QWidget* pnl_More = nullptr;
    QPushButton* btn_Supplier = nullptr;
    QWidget* pnl_Picked = nullptr;
    TGrid* grd_Picked = nullptr;

private:
    // The row the material commands act on, -1 after telling the user why there is none.
    int currentMaterialRow();
    enum class TState
    {
        Browse,
        Insert,
        Edit
    };

    QWidget* buildDetails();
    MaterialRepository Repository() const;
    bool report(const Status& status);
    void updateState();
    void showCurrent();
    void showThumbnail(const QString& mid);
    void fillTypeChoices(const TMaterialRecord& material);
    void fillLevel(int level);
    void readEditors(TMaterialRecord& material) const;
    void beginMaterial(const TMaterialRecord& material, TState state);
    void reloadTypes(const QString& currentMid);
    void chooseSupplier();
    bool refuseMaterial(const Status& status);

    TEditType FEditType;
    TMaterialTypes FTypes;
    QString FTypeMid;
    QStringList FUnits;
    TMaterialListModel* FMaterials = nullptr;
    TMaterialListModel* FPicked = nullptr;
    QHash<QString, QWidget*> FEditors;
    TState FMaterialState = TState::Browse;
    TMaterialRecord FEdited; // the material in edit, with the columns the page does not show
    TState FTypeState = TState::Browse;
    TMaterialType FEditedType;
    bool FFilling = false;
};
