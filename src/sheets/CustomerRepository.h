#pragma once

#include "base/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>

class SqlExecutor;

// One customer (Customers).
struct TCustomer
{
    QString MID;
    QString CustNo;    // cCustNo: 客户编号, unique
    QString Name;      // cName: 客户名称(全称), unique
    QString ShortName; // cShortName: 客户名称 / 客户简称
    QString Maker;
    QDateTime MakeDate;
    QString ModifyMan;
    QDateTime ModifyDate;
};

// One contact of a customer (ImportantFile).
struct TCustomerContact
{
    QString MID;
    QString LID;     // the customer's key
    QString Address; // cAddress: 客户地址
    QString Phone;   // cPhone: 电话
};

// What saving a customer came to: written, or refused by a check (nothing written), in
// the order the checks run.
enum class TCustomerSave
{
    Saved,
    CustNoEmpty,    // "客户编号不能为空,请输入"
    CustNoTaken,    // "已存在该编号,请重新输入"
    ShortNameEmpty, // "客户简称不能为空,请输入"
    NameEmpty,      // "客户名称不能为空,请输入"
    NameTaken,      // "已存在该客户名称,请重新输入"
};

// Customers and their contacts. Every write that checks or touches several rows runs in
// one transaction; uniqueness checks are locking reads inside it.
class CustomerRepository
{
public:
    explicit CustomerRepository(const SqlExecutor& executor) : FSql(executor) {}

    // Every customer, ordered by number.
    [[nodiscard]] Result<QList<TCustomer>> All() const;
    // The contacts of a customer (none for an empty key).
    [[nodiscard]] Result<QList<TCustomerContact>> Contacts(const QString& customerMid) const;

    // Inserts (`isNew`: made by `user` at the server's time) or updates (modified by `user`
    // at `now`, the client's time) the customer with its trimmed number and names.
    [[nodiscard]] Result<TCustomerSave> SaveCustomer(const TCustomer& customer, bool isNew, const QString& user,
                                                     const QDateTime& now) const;
    // Removes the customer together with its contacts: both or neither.
    [[nodiscard]] Status RemoveCustomer(const QString& mid) const;

    // Inserts or updates a contact. A new contact of a customer that no longer exists is
    // refused (TDbError::NotFound) rather than left without its customer.
    [[nodiscard]] Status SaveContact(const TCustomerContact& contact, bool isNew) const;
    [[nodiscard]] Status RemoveContact(const QString& mid) const;

private:
    const SqlExecutor& FSql;
};
