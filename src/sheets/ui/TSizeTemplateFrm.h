#pragma once

#include "base/Result.h"
#include "modulekit/TModuleFrame.h"
#include "sheets/SizeTemplatePoint.h"

#include <QList>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TGrid;
class TSizeTemplateModel;

// The library dialog's mode: maintenance from the basic-data page, or picking points for
// a size chart.
enum class TSizeTemplateEditType
{
    stetNone,
    stetEdit,
    stetSelect
};

// The size-template library "尺寸模板": the "尺寸分类" tree at the left, the points of the
// clicked category at the right. In stetEdit the toolbar writes each point at once; in
// stetSelect the user ticks points (in this dialog only) and confirms.
class TSizeTemplateFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TSizeTemplateFrm(TModuleContext& context, TSizeTemplateEditType editType, QWidget* parent = nullptr);

    // Picking: the library in selection mode captioned `caption`; the points ticked there, in
    // the library's order, or nullopt when the user cancels.
    static std::optional<QList<TSizeTemplatePoint>> SelectPoints(TModuleContext& context, QWidget* parent,
                                                                 const QString& caption);
    // Maintenance: the library in edit mode captioned `caption`.
    static void Maintain(TModuleContext& context, QWidget* parent, const QString& caption);

    TSizeTemplateEditType EditType() const { return FEditType; }
    // Reads the category tree and the units.
    void LoadData();
    // Shows the points of a category node (the tree's current node when found).
    void ShowCategory(const QString& categoryMid);
    QString CurrentCategory() const { return FCategoryMid; }
    TSizeTemplateModel* Model() const { return FModel; }
    // The model row of the grid's current row, -1 without one.
    int CurrentRow() const;
    void SetCurrentRow(int row);

    void NewPoint();
    void EditPoint();
    void DeletePoint();
    void SavePoint();
    void CancelEdit();
    void SelectAll();
    void InvertSelection();
    void EditCategories();
    // The ticked points in the library's order (points removed meanwhile are left out).
    Result<QList<TSizeTemplatePoint>> TickedPoints() const;

    QTreeWidget* tv_Category = nullptr;
    TGrid* grd_Template = nullptr;
    QToolBar* tb_Main = nullptr;
    QAction* tb_New = nullptr;
    QAction* tb_Edit = nullptr;
    QAction* tb_Delete = nullptr;
    QAction* tb_Save = nullptr;
    QAction* tb_Cancel = nullptr;
    QMenu* pm_Category = nullptr;
    QAction* N_SetCategory = nullptr;
    QAction* N_CollapseAll = nullptr;
    QAction* N_ExpandAll = nullptr;
    QWidget* pnl_Select = nullptr;
    QPushButton* btn_SelectAll = nullptr;
    QPushButton* btn_Invert = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;

protected:
    void reject() override;

private:
    void buildTree();
    void updateState();
    void reloadCategory(const QString& currentMid);
    bool report(const Status& status);
    QString categoryName(const QString& mid) const;

    TSizeTemplateEditType FEditType;
    TSizeTemplateModel* FModel = nullptr;
    QString FCategoryMid;
    QString FDefaultUnit; // the unit of the last point saved here
    QStringList FUnits;
};
