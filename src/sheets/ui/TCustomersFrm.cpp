/*
 * A modal dialog for maintaining customers and their contacts, also used to pick a customer with
 * an optional contact. Two models feed two grids, and selecting a customer reloads its contacts
 * from the repository. FContactsOf records whose contacts are currently loaded. Each list has its
 * own command set: New or Edit puts that list's model into an edit state shown in an edit panel,
 * and the other list's commands are refused until Save or Cancel ends it. Saving writes through
 * CustomerRepository, then reloads the list and reselects the saved row by its key.
 */
#include "sheets/ui/TCustomersFrm.h"

#include "db/DbErrors.h"
#include "db/TDMSystem.h"
#include "lang/Texts.h"
#include "modulekit/INotices.h"
#include "modulekit/TModuleContext.h"
#include "sheets/ui/BasicDataTexts.h"
#include "sheets/ui/ReferenceDialogs.h"
#include "widgets/IUserDialogs.h"
#include "widgets/TGrid.h"
#include "widgets/TGridTableView.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Creates an empty named child widget that hosts a form layout.
QWidget* editPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}
} // namespace

TCustomersFrm::TCustomersFrm(TModuleContext& context, QWidget* parent) : TModuleDialog(context, parent)
{
    setObjectName(QStringLiteral("CustomersFrm"));
    setWindowTitle(QStringLiteral("客户信息"));
    // Each model column pairs a name with an accessor for the matching field; the names match the
    // grid's column names below.
    FCustomers =
        new TCustomerModel({{QStringLiteral("cCustNo"), [](const TCustomer& c) { return QVariant(c.CustNo); }},
                            {QStringLiteral("cShortName"), [](const TCustomer& c) { return QVariant(c.ShortName); }},
                            {QStringLiteral("cName"), [](const TCustomer& c) { return QVariant(c.Name); }}},
                           this);
    FContacts =
        new TContactModel({{QStringLiteral("cAddress"), [](const TCustomerContact& c) { return QVariant(c.Address); }},
                           {QStringLiteral("cPhone"), [](const TCustomerContact& c) { return QVariant(c.Phone); }}},
                          this);

    tb_Main = new QToolBar(this);
    tb_Main->setObjectName(QStringLiteral("tb_Main"));
    // Customer and contact commands come from separate TEditCommands, each wired to its own list's
    // handlers.
    CustomerCommands = TEditCommands::Make(this, "tb_");
    tb_Main->addActions(CustomerCommands.All());
    connect(CustomerCommands.New, &QAction::triggered, this, &TCustomersFrm::NewCustomer);
    connect(CustomerCommands.Edit, &QAction::triggered, this, &TCustomersFrm::EditCustomer);
    connect(CustomerCommands.Delete, &QAction::triggered, this, &TCustomersFrm::DeleteCustomer);
    connect(CustomerCommands.Save, &QAction::triggered, this, &TCustomersFrm::SaveCustomer);
    connect(CustomerCommands.Cancel, &QAction::triggered, this, &TCustomersFrm::CancelCustomer);
    tb_Main->addSeparator();
    chk_ShowContacts = new QCheckBox(QStringLiteral("显示企业信息"), tb_Main);
    chk_ShowContacts->setObjectName(QStringLiteral("chk_ShowContacts"));
    tb_Main->addWidget(chk_ShowContacts);

    grd_Customer = new TGrid(this);
    grd_Customer->setObjectName(QStringLiteral("grd_Customer"));
    grd_Customer->setViewName(QStringLiteral("tv_Customer"));
    grd_Customer->setColumns({{QStringLiteral("cCustNo"), QStringLiteral("客户编号"), TColumnKind::Text, 100},
                              {QStringLiteral("cShortName"), QStringLiteral("客户名称"), TColumnKind::Text, 140},
                              {QStringLiteral("cName"), QStringLiteral("客户名称(全称)"), TColumnKind::Text, 220}});
    grd_Customer->setModel(FCustomers);
    // Moving the current customer refreshes the edit fields and reloads contacts when the customer
    // differs from FContactsOf.
    connect(grd_Customer->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TCustomersFrm::customerChanged);
    // A double-click on either grid may accept the dialog through closeWithPick.
    connect(grd_Customer->tableView(), &QAbstractItemView::doubleClicked, this, &TCustomersFrm::closeWithPick);

    pnl_Edit = editPanel(this, "pnl_Edit");
    edt_CustNo = NamedEdit(pnl_Edit, "edt_CustNo");
    edt_ShortName = NamedEdit(pnl_Edit, "edt_ShortName");
    edt_Name = NamedEdit(pnl_Edit, "edt_Name");
    edt_CustNo->setMaxLength(50);
    edt_ShortName->setMaxLength(50);
    edt_Name->setMaxLength(100);
    auto* form = new QFormLayout(pnl_Edit);
    form->addRow(NamedLabel(pnl_Edit, "lbl_CustNo", QStringLiteral("客户编号")), edt_CustNo);
    form->addRow(NamedLabel(pnl_Edit, "lbl_ShortName", QStringLiteral("客户简称")), edt_ShortName);
    form->addRow(NamedLabel(pnl_Edit, "lbl_Name", QStringLiteral("客户名称(全称)")), edt_Name);

    pnl_Contact = editPanel(this, "pnl_Contact");
    tb_Contact = new QToolBar(pnl_Contact);
    tb_Contact->setObjectName(QStringLiteral("tb_Contact"));
    ContactCommands = TEditCommands::Make(this, "tb_Contact");
    tb_Contact->addActions(ContactCommands.All());
    connect(ContactCommands.New, &QAction::triggered, this, &TCustomersFrm::NewContact);
    connect(ContactCommands.Edit, &QAction::triggered, this, &TCustomersFrm::EditContact);
    connect(ContactCommands.Delete, &QAction::triggered, this, &TCustomersFrm::DeleteContact);
    connect(ContactCommands.Save, &QAction::triggered, this, &TCustomersFrm::SaveContact);
    connect(ContactCommands.Cancel, &QAction::triggered, this, &TCustomersFrm::CancelContact);
    grd_Contact = new TGrid(pnl_Contact);
    grd_Contact->setObjectName(QStringLiteral("grd_Contact"));
    grd_Contact->setViewName(QStringLiteral("tv_Contact"));
    grd_Contact->setColumns({{QStringLiteral("cAddress"), QStringLiteral("客户地址"), TColumnKind::Text, 300},
                             {QStringLiteral("cPhone"), QStringLiteral("电话"), TColumnKind::Text, 140}});
    grd_Contact->setModel(FContacts);
    connect(grd_Contact->tableView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TCustomersFrm::showContact);
    connect(grd_Contact->tableView(), &QAbstractItemView::doubleClicked, this, &TCustomersFrm::closeWithPick);
    pnl_ContactEdit = editPanel(pnl_Contact, "pnl_ContactEdit");
    edt_Address = NamedEdit(pnl_ContactEdit, "edt_Address");
    edt_Phone = NamedEdit(pnl_ContactEdit, "edt_Phone");
    edt_Address->setMaxLength(200);
    edt_Phone->setMaxLength(50);
    auto* contactForm = new QFormLayout(pnl_ContactEdit);
    contactForm->addRow(NamedLabel(pnl_ContactEdit, "lbl_Address", QStringLiteral("客户地址")), edt_Address);
    contactForm->addRow(NamedLabel(pnl_ContactEdit, "lbl_Phone", QStringLiteral("电话")), edt_Phone);
    auto* contactLayout = new QVBoxLayout(pnl_Contact);
    contactLayout->setContentsMargins(0, 0, 0, 0);
    contactLayout->addWidget(tb_Contact);
    contactLayout->addWidget(grd_Contact, 1);
    contactLayout->addWidget(pnl_ContactEdit);
    // The contact panel starts hidden and then follows the checkbox.
    pnl_Contact->setVisible(false);
    connect(chk_ShowContacts, &QCheckBox::toggled, pnl_Contact, &QWidget::setVisible);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tb_Main);
    layout->addWidget(grd_Customer, 2);
    layout->addWidget(pnl_Edit);
    layout->addWidget(pnl_Contact, 1);
    resize(560, 560);
    Prepare();
    // Brings the grids, edit panels and commands into line with the models' edit state.
    updateState();
}

void TCustomersFrm::Maintain(TModuleContext& context, QWidget* parent, const QString& caption)
{
    // Maintain and Pick both build the dialog on the stack and load data before exec; only Pick
    // reads a result.
    TCustomersFrm dialog(context, parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.LoadData();
    dialog.exec();
}

std::optional<TCustomerPick> TCustomersFrm::Pick(TModuleContext& context, QWidget* parent, const QString& caption)
{
    TCustomersFrm dialog(context, parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.LoadData();
    // Rejecting the dialog gives nullopt. An accepted dialog can still give nullopt from
    // CurrentPick when no customer can be picked.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.CurrentPick();
}

std::optional<TCustomerPick> ChooseCustomerDialog(TModuleContext& context, QWidget* parent, const QString& caption)
{
    return TCustomersFrm::Pick(context, parent, caption);
}

void TCustomersFrm::LoadData()
{
    reloadCustomers(QString());
}

void TCustomersFrm::reloadCustomers(const QString& currentMid)
{
    // A load failure is reported and leaves the list empty.
    const Result<QList<TCustomer>> customers = CustomerRepository(Context().DM().Data()).All();
    if (!customers)
        Context().Dialogs().error(this, customers.message());
    FCustomers->SetRows(customers ? customers.value() : QList<TCustomer>());
    FContactsOf = QStringLiteral("-"); // no key: the contacts are read again
    // An empty currentMid selects row 0; otherwise the row with that key is selected.
    SetCurrentCustomer(currentMid.isEmpty() ? 0 : FCustomers->RowOf(currentMid));
    customerChanged();
}

void TCustomersFrm::reloadContacts(const QString& currentMid)
{
    const int customer = CurrentCustomer();
    // With no current customer, or with a new unsaved one, FContactsOf is empty and the contact
    // list is cleared without a query.
    FContactsOf = customer >= 0 && !(FCustomers->IsEditing() && FCustomers->EditIsNew())
                      ? FCustomers->RowAt(customer).MID
                      : QString();
    Result<QList<TCustomerContact>> contacts = QList<TCustomerContact>();
    if (!FContactsOf.isEmpty())
        contacts = CustomerRepository(Context().DM().Data()).Contacts(FContactsOf);
    if (!contacts)
        Context().Dialogs().error(this, contacts.message());
    FContacts->SetRows(contacts ? contacts.value() : QList<TCustomerContact>());
    SetCurrentContact(currentMid.isEmpty() ? 0 : FContacts->RowOf(currentMid));
    // Runs updateState here because a reload can follow a change of edit state, as in NewCustomer
    // and CancelCustomer.
    updateState();
}

int TCustomersFrm::CurrentCustomer() const
{
    return CurrentSourceRow(grd_Customer);
}

void TCustomersFrm::SetCurrentCustomer(int row)
{
    SetCurrentSourceRow(grd_Customer, row);
    // Refreshes the customer fields; showCustomer leaves them alone while editing.
    showCustomer();
}

int TCustomersFrm::CurrentContact() const
{
    return CurrentSourceRow(grd_Contact);
}

void TCustomersFrm::SetCurrentContact(int row)
{
    SetCurrentSourceRow(grd_Contact, row);
    showContact();
}

std::optional<TCustomerPick> TCustomersFrm::CurrentPick() const
{
    const int customer = CurrentCustomer();
    // A new, unsaved customer cannot be picked.
    if (customer < 0 || (FCustomers->IsEditing() && FCustomers->EditIsNew()))
        return std::nullopt;
    const TCustomer& c = FCustomers->RowAt(customer);
    TCustomerPick pick{c.MID, c.CustNo, c.ShortName, QString(), false, c.Name, QString()};
    // A contact is added only when the loaded contacts belong to this customer, which FContactsOf
    // == c.MID checks.
    if (const int contact = CurrentContact(); contact >= 0 && FContactsOf == c.MID) {
        pick.ContactAddress = FContacts->RowAt(contact).Address;
        pick.ContactPhone = FContacts->RowAt(contact).Phone;
        pick.HasContact = true;
    }
    return pick;
}

void TCustomersFrm::customerChanged()
{
    showCustomer();
    const int row = CurrentCustomer();
    const QString mid = row >= 0 ? FCustomers->RowAt(row).MID : QString();
    // Contacts are reloaded only when the selected customer differs from the one they were loaded
    // for.
    if (mid != FContactsOf)
        reloadContacts(QString());
}

void TCustomersFrm::showCustomer()
{
    // While editing, the fields hold the user's input, and a row change must not overwrite them.
    if (FCustomers->IsEditing())
        return;
    const int row = CurrentCustomer();
    const TCustomer shown = row >= 0 ? FCustomers->RowAt(row) : TCustomer();
    edt_CustNo->setText(shown.CustNo);
    edt_ShortName->setText(shown.ShortName);
    edt_Name->setText(shown.Name);
}

void TCustomersFrm::showContact()
{
    if (FContacts->IsEditing())
        return;
    const int row = CurrentContact();
    const TCustomerContact shown = row >= 0 ? FContacts->RowAt(row) : TCustomerContact();
    edt_Address->setText(shown.Address);
    edt_Phone->setText(shown.Phone);
}

bool TCustomersFrm::isEditing() const
{
    return FCustomers->IsEditing() || FContacts->IsEditing();
}

void TCustomersFrm::updateState()
{
    // Both grids are disabled while either list is editing, so the selection cannot move off the
    // edited row.
    grd_Customer->setEnabled(!isEditing());
    grd_Contact->setEnabled(!isEditing());
    pnl_Edit->setVisible(FCustomers->IsEditing());
    pnl_ContactEdit->setVisible(FContacts->IsEditing());
    CustomerCommands.SetEditing(FCustomers->IsEditing());
    ContactCommands.SetEditing(FContacts->IsEditing());
}

void TCustomersFrm::closeWithPick(const QModelIndex& index)
{
    // Double-clicks during editing, or with no current customer, are ignored.
    if (index.isValid() && !isEditing() && CurrentCustomer() >= 0)
        accept();
}

void TCustomersFrm::NewCustomer()
{
    // Only one list may be edited at a time, so customer commands wait for the contact edit to
    // end.
    if (FContacts->IsEditing()) {
        Context().Notices().Warning(FormText(BasicDataTexts::SaveContactFirst));
        return;
    }
    TCustomer customer;
    customer.MID = NewRowKey();
    // BeginNew returns the new row, and that row becomes current.
    SetCurrentCustomer(FCustomers->BeginNew(customer));
    for (QLineEdit* e : {edt_CustNo, edt_ShortName, edt_Name})
        e->clear();
    // The new key is not saved yet, so reloadContacts clears the contact list; it also runs
    // updateState to show the edit panel.
    reloadContacts(QString()); // a new customer has none
    edt_CustNo->setFocus();
}

void TCustomersFrm::EditCustomer()
{
    if (FContacts->IsEditing()) {
        Context().Notices().Warning(FormText(BasicDataTexts::SaveContactFirst));
        return;
    }
    // BeginEdit fails when there is no current row, and that case is reported as no record.
    if (!FCustomers->BeginEdit(CurrentCustomer())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    updateState();
    edt_CustNo->setFocus();
}

void TCustomersFrm::DeleteCustomer()
{
    if (FContacts->IsEditing()) {
        Context().Notices().Warning(FormText(BasicDataTexts::SaveContactFirst));
        return;
    }
    const int row = CurrentCustomer();
    // Deleting the customer under edit is refused.
    if (row < 0 || FCustomers->IsEditing()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!ConfirmDeletion(this))
        return;
    const Status removed = CustomerRepository(Context().DM().Data()).RemoveCustomer(FCustomers->RowAt(row).MID);
    if (!removed) {
        Context().Dialogs().error(this, removed.message());
        return;
    }
    reloadCustomers(QString());
    // Keeps the same position, clamped to the new last row. Deleting row 4 of 5 selects row 3, and
    // with no rows left the row is -1.
    SetCurrentCustomer(std::min(row, FCustomers->rowCount() - 1));
    // Loads the contacts of whichever customer now sits at that position.
    customerChanged();
    Context().Notices().Info(Txt(TTextId::Deleted));
}

bool TCustomersFrm::SaveCustomer()
{
    if (!FCustomers->IsEditing())
        return true;
    // The edited row is copied and filled from the edit fields.
    TCustomer customer = FCustomers->RowAt(FCustomers->EditRow());
    customer.CustNo = edt_CustNo->text();
    customer.ShortName = edt_ShortName->text();
    customer.Name = edt_Name->text();
    // A failed call is an error. A result other than Saved means the repository refused the input.
    const Result<TCustomerSave> saved =
        CustomerRepository(Context().DM().Data())
            .SaveCustomer(customer, FCustomers->EditIsNew(), Context().DM().UserCode(), QDateTime::currentDateTime());
    if (!saved) {
        Context().Dialogs().error(this, saved.message());
        return false;
    }
    // Each refusal warns, focuses the offending field and returns false, so the edit stays open.
    const auto refuse = [this](const TFormText& text, QLineEdit* field) {
        Context().Notices().Warning(FormText(text));
        field->setFocus();
        return false;
    };
    switch (saved.value()) {
    case TCustomerSave::Saved:
        break;
    case TCustomerSave::CustNoEmpty:
        return refuse(BasicDataTexts::CustNoRequired, edt_CustNo);
    case TCustomerSave::CustNoTaken:
        return refuse(BasicDataTexts::CustNoTaken, edt_CustNo);
    case TCustomerSave::ShortNameEmpty:
        return refuse(BasicDataTexts::ShortNameRequired, edt_ShortName);
    case TCustomerSave::NameEmpty:
        return refuse(BasicDataTexts::CustNameRequired, edt_Name);
    case TCustomerSave::NameTaken:
        return refuse(BasicDataTexts::CustNameTaken, edt_Name);
    }
    // Reselects the saved customer by its key; for a new one this is the key made in NewCustomer.
    reloadCustomers(customer.MID);
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}

void TCustomersFrm::CancelCustomer()
{
    FCustomers->CancelEdit();
    showCustomer();
    // For a cancelled new customer, this loads the contacts of the row now current and refreshes
    // the state.
    reloadContacts(QString());
}

void TCustomersFrm::NewContact()
{
    if (FCustomers->IsEditing()) {
        Context().Notices().Warning(FormText(BasicDataTexts::SaveCustomerFirst));
        return;
    }
    if (CurrentCustomer() < 0) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    TCustomerContact contact;
    contact.MID = NewRowKey();
    // The new contact belongs to the customer whose contacts are loaded.
    contact.LID = FContactsOf;
    SetCurrentContact(FContacts->BeginNew(contact));
    edt_Address->clear();
    edt_Phone->clear();
    updateState();
    edt_Address->setFocus();
}

void TCustomersFrm::EditContact()
{
    if (FCustomers->IsEditing()) {
        Context().Notices().Warning(FormText(BasicDataTexts::SaveCustomerFirst));
        return;
    }
    if (!FContacts->BeginEdit(CurrentContact())) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    updateState();
    edt_Address->setFocus();
}

void TCustomersFrm::DeleteContact()
{
    if (FCustomers->IsEditing()) {
        Context().Notices().Warning(FormText(BasicDataTexts::SaveCustomerFirst));
        return;
    }
    const int row = CurrentContact();
    if (row < 0 || FContacts->IsEditing()) {
        Context().Notices().Warning(Txt(TTextId::NoRecord));
        return;
    }
    if (!ConfirmDeletion(this))
        return;
    if (const Status removed = CustomerRepository(Context().DM().Data()).RemoveContact(FContacts->RowAt(row).MID);
        !removed) {
        Context().Dialogs().error(this, removed.message());
        return;
    }
    reloadContacts(QString());
    // Uses the same clamping as DeleteCustomer, so the neighbouring contact becomes current.
    SetCurrentContact(std::min(row, FContacts->rowCount() - 1));
    Context().Notices().Info(Txt(TTextId::Deleted));
}

bool TCustomersFrm::SaveContact()
{
    if (!FContacts->IsEditing())
        return true;
    TCustomerContact contact = FContacts->RowAt(FContacts->EditRow());
    contact.Address = edt_Address->text();
    contact.Phone = edt_Phone->text();
    const Status saved = CustomerRepository(Context().DM().Data()).SaveContact(contact, FContacts->EditIsNew());
    if (!saved) {
        // A contact that is no longer in the database gets a notice instead of an error dialog.
        if (saved.code() == int(TDbError::NotFound))
            Context().Notices().Warning(Txt(TTextId::RecordVanished));
        else
            Context().Dialogs().error(this, saved.message());
        return false;
    }
    // Reloading with the contact's key reselects it.
    reloadContacts(contact.MID);
    Context().Notices().Info(Txt(TTextId::Done));
    return true;
}

void TCustomersFrm::CancelContact()
{
    FContacts->CancelEdit();
    // Updates the state before showContact, so the edit panel is hidden and the fields show the
    // current contact again.
    updateState();
    showContact();
}
