#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/BasicUnitRepository.h"
#include "sheets/TReferenceRowsModel.h"
#include "sheets/ui/ReferenceDialogParts.h"

class QLineEdit;
class QToolBar;
class TGrid;

using TBasicUnitModel = TReferenceRowsModel<TBasicUnit>;

// The unit dialog "基本单位": the units (编号, 名称, 符号) maintained with the toolbar and an
// edit panel shown only while editing; Escape closes it.
class TBasicUnitFrm : public TModuleDialog
{
    Q_OBJECT
public:
    enum Column
    {
        ColUnitNo,
        ColUnitName,
        ColUnitMark
    };

    explicit TBasicUnitFrm(TModuleContext& context, QWidget* parent = nullptr);

    // Maintenance from the basic-data page.
    static void Maintain(TModuleContext& context, QWidget* parent);

    void LoadData();
    TBasicUnitModel* Model() const { return FModel; }
    int CurrentRow() const;
    void SetCurrentRow(int row);

    void NewUnit();
    void EditUnit();
    void DeleteUnit();
    // Writes the unit in edit; false when it was refused (it stays in edit).
    bool SaveUnit();
    void CancelEdit();

    QToolBar* tb_Main = nullptr;
    TEditCommands Commands; // tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel
    TGrid* grd_Unit = nullptr;
    QWidget* pnl_Edit = nullptr;
    QLineEdit* edt_UnitNo = nullptr;
    QLineEdit* edt_UnitName = nullptr;
    QLineEdit* edt_UnitMark = nullptr;

private:
    void reload(const QString& currentMid);
    void showCurrent();
    void updateState();

    TBasicUnitModel* FModel = nullptr;
};
