#pragma once

#include "modulekit/TModuleFrame.h"

#include <QStringList>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;
class QToolBar;
class TBasicSizeModel;
class TGrid;

// The basic-size picker "基本尺码": the sizes with ticks (a double-click toggles, the ticks
// stay in this dialog), an edit panel (尺码, 描述, 类型) that the toolbar maintains the list
// with, and the selection panel with OK and Cancel (hidden for maintenance).
class TBasicSizeFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TBasicSizeFrm(TModuleContext& context, bool picking, QWidget* parent = nullptr);

    // The sizes ticked on OK, in the picker's order (`preselected` ticked at the start), or
    // nullopt when the user cancels.
    static std::optional<QStringList> PickSizes(TModuleContext& context, QWidget* parent,
                                                const QStringList& preselected);
    // Maintenance: the list without its selection panel.
    static void Maintain(TModuleContext& context, QWidget* parent);

    // Reads the sizes and ticks those named in `preselected`.
    void LoadData(const QStringList& preselected = {});
    TBasicSizeModel* Model() const { return FModel; }
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // The ticked sizes in the list's order.
    QStringList TickedSizes() const;

    void NewSize();
    void EditSize();
    void DeleteSize();
    // Writes the row in edit; false when it was refused (it stays in edit).
    bool SaveSize();
    void CancelEdit();

    QToolBar* tb_Main = nullptr;
    QAction* tb_New = nullptr;
    QAction* tb_Edit = nullptr;
    QAction* tb_Delete = nullptr;
    QAction* tb_Save = nullptr;
    QAction* tb_Cancel = nullptr;
    TGrid* grd_Size = nullptr;
    QLineEdit* edt_Size = nullptr;
    QLineEdit* edt_Desc = nullptr;
    QLineEdit* edt_MixName = nullptr;
    QWidget* pnl_Select = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;

public slots:
    void accept() override;

private:
    void showCurrent();
    void updateState();
    void reload(const QString& currentMid);

    TBasicSizeModel* FModel = nullptr;
};
