#pragma once

#include "modulekit/TModuleFrame.h"
#include "sheets/SheetHeaderRepository.h"
#include "sheets/ui/TTabFormRegistry.h"

#include <QHash>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStandardItemModel;
class QToolBar;
class QToolButton;
class TPopupEdit;
class TSheetDropDown;
class TSubTemplateInfoFrm;
struct TSheetHeaderColumn;

// "板单信息": the header of one process sheet above its sub-table container. Browsing
// shows the row; 编 辑 checks the lock and edits the header (the container is disabled
// meanwhile), 保 存 checks and stores it, 取 消 reverts; 删 除 deletes the sheet with its
// sub-tables and closes the dialog. While the header or a tab has a pending edit the
// dialog does not close.
class TSizeFrm : public TModuleDialog
{
    Q_OBJECT
public:
    TSizeFrm(TModuleContext& context, QWidget* parent = nullptr, const TTabFormRegistry& registry = TabFormRegistry());

    // The key of the sheet shown: setting it shows that sheet (or nothing, when empty).
    QString AMID() const { return FAMID; }
    void SetAMID(const QString& mid);

    // Whether the header is being edited (保 存 enabled).
    bool IsEditing() const { return FEditing; }
    // Whether the sheet was saved or deleted while the dialog was open.
    bool Changed() const { return FChanged; }
    TSubTemplateInfoFrm* SubTemplateInfo() const { return FSubTemplateInfo; }
    // The editor of a header column (for tests and focus); null for an unknown column.
    QWidget* Editor(const QString& column) const;

    void Edit();
    void Save();
    void Delete();
    void Cancel();
    void CopyFromTemplates();
    void AddStylePicture();
    void DeleteStylePicture();

    // Closing is refused while the header or a tab edits.
    void reject() override;

    QToolBar* tb_Main;
    QAction* btn_Edit;
    QAction* btn_Delete;
    QAction* btn_Save;
    QAction* btn_Cancel;
    QAction* btn_CADTemplate;
    QLabel* img_StylePic;
    QMenu* pm_StylePic;
    QAction* mi_AddStylePic;
    QAction* mi_DeleteStylePic;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How a field is read and shown.
    struct TField
    {
        const TSheetHeaderColumn* Column = nullptr;
        QWidget* Editor = nullptr;
        std::function<std::optional<QVariant>()> Get; // nothing: the text is no valid value
        std::function<void(const QVariant&)> Set;
    };

    void buildFields(QWidget* panel);
    QWidget* newEditor(const QString& column, QWidget* parent);
    QWidget* withButton(QWidget* field, QToolButton* button, QWidget* parent);
    QToolButton* pickerButton(QWidget* parent, std::function<void()> pick);

    SheetHeaderRepository Repository() const;
    // The row read again: the fields, the key of the container, the style picture. False
    // when there is no row (or it could not be read; the user was told).
    bool afterOpen();
    void showRow(const std::optional<TSheetHeader>& row);
    void setEditing(bool editing);
    // The lock check before a change; false when it refused (the user was told).
    bool checkLock();
    void fillDropDowns();
    void fillTypeTree();
    void fillSizes();
    // The values of the fields and the customer columns; nothing when a field holds no
    // valid value (the user was told, the field focused).
    std::optional<QVariantHash> values();
    void focusField(const QString& column);
    void warnRefusal(TSheetHeaderRefusal refusal);
    void showPicture();
    void warnModuleMissing();

    void pickCustomer();
    void pickPatternMaker();
    void pickUser(const QString& column);
    void pickClassification(const QString& column, const QString& rootName, const QString& caption, bool canEdit);
    void copySheetNoToStyleNo();
    bool checkSeriesPick(const QModelIndex& index);

    QString FAMID;
    QString OldStyleNo;
    bool FEditing = false;
    bool FChanged = false;
    QList<TField> FFields;
    QHash<QString, QVariant> FCustomer; // cCustomerCode and cCustAddress, set by the customer pick
    QStandardItemModel* FTypeTree;
    TPopupEdit* FSeries = nullptr;
    TSheetDropDown* FStyleNumbers = nullptr;
    TSheetDropDown* FSizes = nullptr;
    TSheetDropDown* FStages = nullptr;
    QWidget* grp_Header;
    TSubTemplateInfoFrm* FSubTemplateInfo;
};
