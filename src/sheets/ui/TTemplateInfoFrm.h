#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QToolBar;
class TModuleContext;

// Whether a tab form is embedded for editing (its toolbar shown) or for viewing only.
enum class TEditType
{
    etNone,
    etEdit,
    etView
};

// The pending edit of a tab's own toolbar.
enum class TEditMode
{
    emNone,
    emInsert,
    emEdit
};

// The base of every tab form of the process-sheet editor: one sub-table of one sheet (or
// pattern template), with its toolbar "新增 编辑 删除 保存 取消" and the browsing and editing
// states. A subclass loads its data in LoadData and does the toolbar's work in the On…
// handlers; the base keeps the state the container and the hosts set.
class TTemplateInfoFrm : public QWidget
{
    Q_OBJECT
public:
    TTemplateInfoFrm(TModuleContext& context, QWidget* parent = nullptr);

    // The table of the owning record, whose cStandardSize is the base size: "KmTemplete" or,
    // for a style's size chart, "KmBasicStyle". Any other name is refused (returns false).
    QString TableName() const { return FTableName; }
    bool SetTableName(const QString& table);

    // The owning record's key; a new key reloads the data.
    QString TemplateMID() const { return FTemplateMID; }
    void SetTemplateMID(const QString& mid);

    TEditType EditType() const { return FEditType; }
    virtual void SetEditType(TEditType type);

    TEditMode EditMode() const { return FEditMode; }
    void SetEditMode(TEditMode mode) { FEditMode = mode; }

    // Shown inside a template picker: the toolbar is hidden.
    bool Select() const { return FSelect; }
    virtual void SetSelect(bool select);

    // True for a process sheet, false for a pattern template.
    bool Operate4Template() const { return FOperate4Template; }
    virtual void SetOperate4Template(bool value) { FOperate4Template = value; }

    // The base size: cStandardSize of the owning record, or the system's default size in
    // template mode; empty when there is no row.
    QString StandardSize() const;

    // Reloads the tab's data for TemplateMID.
    virtual void LoadData() {}
    // Browsing enables 新增/编辑/删除 and resets EditMode; editing enables 保存/取消.
    virtual void SetBrowseState(bool browse);
    // Closes the tab's data and forgets the key.
    virtual void CloseDataSet();
    // A pending edit of this tab (保存 enabled).
    virtual bool IsEditing() const;

    QToolBar* ToolBar() const { return tb_Main; }

signals:
    // The sheet's size list was changed by this tab; the container reloads the tabs that
    // show sizes.
    void SizeListChanged();

protected:
    TModuleContext& Context() const { return FContext; }
    virtual void OnNew() {}
    virtual void OnEdit() {}
    virtual void OnDelete() {}
    virtual void OnSave() {}
    virtual void OnCancel() {}

    QToolBar* tb_Main = nullptr;
    QAction* btn_New = nullptr;
    QAction* btn_Edit = nullptr;
    QAction* btn_Delete = nullptr;
    QAction* btn_Save = nullptr;
    QAction* btn_Cancel = nullptr;

private:
    void updateToolBarVisibility();

    TModuleContext& FContext;
    QString FTableName = QStringLiteral("KmTemplete");
    QString FTemplateMID;
    TEditType FEditType = TEditType::etNone;
    TEditMode FEditMode = TEditMode::emNone;
    bool FSelect = false;
    bool FOperate4Template = true;
    bool FToolBarShown = true;
};
