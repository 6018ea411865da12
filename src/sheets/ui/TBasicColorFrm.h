#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/BasicColorRepository.h"
#include "sheets/TReferenceRowsModel.h"
#include "sheets/ui/ReferenceDialogParts.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class TGrid;

using TBasicColorModel = TReferenceRowsModel<TBasicColor>;

// The colour dialog "基本颜色": the colours (序号, 色号, 名称(中), 名称(英) hidden, 色谱 as a
// swatch, 选择) maintained with the toolbar and an edit panel shown only while editing,
// whose "C" button chooses the 色谱 colour. With its selection panel a double-click or
// "确 定(&O)" closes with OK. The 选择 ticks stay in this dialog.
class TBasicColorFrm : public TModuleDialog
{
    Q_OBJECT
public:
    enum Column
    {
        ColSerialNo,
        ColColorNo,
        ColColor,
        ColColorEN,
        ColColType,
        ColSelected
    };

    // `selecting` shows the 选择 column and the OK/Cancel panel.
    TBasicColorFrm(TModuleContext& context, bool selecting, QWidget* parent = nullptr);

    // Maintenance from the basic-data page: without the selection panel.
    static void Maintain(TModuleContext& context, QWidget* parent);
    // A pick: with `several` the ticked colours (the current one when none is ticked),
    // otherwise the colour double-clicked, without the selection panel; the colours whose
    // numbers are in `excludedColorNos` are not offered. nullopt when the user cancels.
    static std::optional<QList<TBasicColor>> PickColors(TModuleContext& context, QWidget* parent, bool several,
                                                        const QStringList& excludedColorNos = {});

    // Leaves the colours with these numbers out of the list (from the next load on).
    void SetExcludedColorNos(const QStringList& numbers) { FExcludedColorNos = numbers; }
    void LoadData();
    TBasicColorModel* Model() const { return FModel; }
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // What OK hands back: the ticked colours, else the current one.
    QList<TBasicColor> PickedColors() const;

    void NewColor();
    void EditColor();
    void DeleteColor();
    // Writes the colour in edit; false when it was refused (it stays in edit).
    bool SaveColor();
    void CancelEdit();
    // "C": the system colour dialog for the colour in edit.
    void ChooseColType();
    // The 色谱 value the edit panel holds.
    std::optional<int> EditColType() const { return FEditColType; }

    QToolBar* tb_Main = nullptr;
    TEditCommands Commands; // tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel
    TGrid* grd_Color = nullptr;
    QWidget* pnl_Edit = nullptr;
    QSpinBox* edt_SerialNo = nullptr;
    QLineEdit* edt_ColorNo = nullptr;
    QLineEdit* edt_Color = nullptr;
    QLineEdit* edt_ColorEN = nullptr;
    QLabel* lbl_Sample = nullptr;
    QPushButton* btn_Color = nullptr;
    QWidget* pnl_Select = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;

public slots:
    void accept() override;

private:
    void reload(const QString& currentMid);
    void showCurrent();
    void showSample();
    void updateState();

    TBasicColorModel* FModel = nullptr;
    std::optional<int> FEditColType;
    QStringList FExcludedColorNos;
};
