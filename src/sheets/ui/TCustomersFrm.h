#pragma once

#include "lists/IReferenceDialogs.h"
#include "modulekit/TModuleFrame.h"
#include "sheets/CustomerRepository.h"
#include "sheets/TReferenceRowsModel.h"
#include "sheets/ui/ReferenceDialogParts.h"

class QCheckBox;
class QLineEdit;
class QToolBar;
class TGrid;

using TCustomerModel = TReferenceRowsModel<TCustomer>;
using TContactModel = TReferenceRowsModel<TCustomerContact>;

// The customer dialog "客户信息": the customers (客户编号, 客户名称, 客户名称(全称)) and,
// behind the check box "显示企业信息", the current customer's contacts (客户地址, 电话).
// Each list has its commands and an edit panel shown only while editing; only one of the
// two is edited at a time, and while either is, both lists are disabled. A double-click on
// a customer or a contact closes with OK.
class TCustomersFrm : public TModuleDialog
{
    Q_OBJECT
public:
    enum CustomerColumn
    {
        ColCustNo,
        ColShortName,
        ColName
    };
    enum ContactColumn
    {
        ColAddress,
        ColPhone
    };

    explicit TCustomersFrm(TModuleContext& context, QWidget* parent = nullptr);

    // Maintenance from the basic-data page, captioned `caption`.
    static void Maintain(TModuleContext& context, QWidget* parent, const QString& caption);
    // The customer and contact current when the user closed with OK; nullopt on Cancel or
    // without a customer.
    static std::optional<TCustomerPick> Pick(TModuleContext& context, QWidget* parent, const QString& caption);

    void LoadData();
    TCustomerModel* Customers() const { return FCustomers; }
    TContactModel* Contacts() const { return FContacts; }
    int CurrentCustomer() const;
    void SetCurrentCustomer(int row);
    int CurrentContact() const;
    void SetCurrentContact(int row);
    // The current customer with the current contact; nullopt without a customer.
    std::optional<TCustomerPick> CurrentPick() const;

    void NewCustomer();
    void EditCustomer();
    void DeleteCustomer();
    // Writes the customer in edit; false when it was refused (it stays in edit).
    bool SaveCustomer();
    void CancelCustomer();

    void NewContact();
    void EditContact();
    void DeleteContact();
    bool SaveContact();
    void CancelContact();

    QToolBar* tb_Main = nullptr;
    TEditCommands CustomerCommands; // tb_New, tb_Edit, tb_Delete, tb_Save, tb_Cancel
    QCheckBox* chk_ShowContacts = nullptr;
    TGrid* grd_Customer = nullptr;
    QWidget* pnl_Edit = nullptr;
    QLineEdit* edt_CustNo = nullptr;
    QLineEdit* edt_ShortName = nullptr;
    QLineEdit* edt_Name = nullptr;

    QWidget* pnl_Contact = nullptr;
    QToolBar* tb_Contact = nullptr;
    TEditCommands ContactCommands; // tb_ContactNew, …
    TGrid* grd_Contact = nullptr;
    QWidget* pnl_ContactEdit = nullptr;
    QLineEdit* edt_Address = nullptr;
    QLineEdit* edt_Phone = nullptr;

private:
    void reloadCustomers(const QString& currentMid);
    void reloadContacts(const QString& currentMid);
    void customerChanged();
    void showCustomer();
    void showContact();
    void updateState();
    bool isEditing() const;
    void closeWithPick(const QModelIndex& index);

    TCustomerModel* FCustomers = nullptr;
    TContactModel* FContacts = nullptr;
    QString FContactsOf; // the customer whose contacts are listed
};
