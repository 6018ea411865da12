/*
 * Keeps customers in Customers and their contacts in ImportantFile, linked by the contact's LID.
 * SaveCustomer trims and checks the values. Inside a transaction it counts, with locking reads,
 * the other customers holding the same number or full name, and then inserts or updates one row.
 * RemoveCustomer deletes the contacts and then the customer in one transaction. A contact is saved
 * on its own; a new one is inserted through a select of its customer, so it is written only while
 * that customer exists.
 */
#include "sheets/CustomerRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"

namespace {
// The number of other customers whose `column` holds `value`, read with a lock so that a
// concurrent save of the same value waits for this transaction.
Result<int> countOthers(const SqlExecutor& sql, const char* column, const QString& value, const QString& mid)
{
    // `column` is one of the two fixed names below, never user text.
    const auto count =
        sql.scalar(QStringLiteral("select count(MID) as NUM from Customers where %1=? and MID<>? for update")
                       .arg(QLatin1String(column)),
                   {value, mid});
    if (!count)
        return Result<int>::failure(count.code(), count.message());
    // MID<>? leaves the customer itself out, so an update that keeps its own number or name counts
    // 0; for a new customer every holder counts.
    return count.value().toInt();
}
} // namespace

Result<QList<TCustomer>> CustomerRepository::All() const
{
    const auto rows = FSql.select(QStringLiteral("select MID,cCustNo,cName,cShortName,cMaker,tMakeDate,cModifyMan,"
                                                 "tModifyDate from Customers order by cCustNo"));
    if (!rows)
        return Result<QList<TCustomer>>::failure(rows.code(), rows.message());
    QList<TCustomer> customers;
    // The record is copied by position into TCustomer's field order, so the select list and the
    // struct's fields must stay in the same order.
    for (const QSqlRecord& r : rows.value())
        customers.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                          r.value(4).toString(), r.value(5).toDateTime(), r.value(6).toString(),
                          r.value(7).toDateTime()});
    return customers;
}

Result<QList<TCustomerContact>> CustomerRepository::Contacts(const QString& customerMid) const
{
    // IFNULL(LID,'')<>'' drops contacts with an empty or NULL LID, so an empty key yields no
    // contacts rather than those.
    const auto rows = FSql.select(QStringLiteral("select MID,LID,cAddress,cPhone from ImportantFile where "
                                                 "IFNULL(LID,'')<>'' and LID=? order by cAddress,MID"),
                                  {customerMid});
    if (!rows)
        return Result<QList<TCustomerContact>>::failure(rows.code(), rows.message());
    QList<TCustomerContact> contacts;
    for (const QSqlRecord& r : rows.value())
        contacts.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
    return contacts;
}

Result<TCustomerSave> CustomerRepository::SaveCustomer(const TCustomer& customer, bool isNew, const QString& user,
                                                       const QDateTime& now) const
{
    const QString number = customer.CustNo.trimmed();
    const QString shortName = customer.ShortName.trimmed();
    const QString name = customer.Name.trimmed();
    // An empty number is refused before any transaction. The other checks run inside it in the
    // order of TCustomerSave, so a taken number is reported even when a name is also empty.
    if (number.isEmpty())
        return TCustomerSave::CustNoEmpty;
    return TransactionRetry::Run<TCustomerSave>(FSql, [&]() -> Result<TCustomerSave> {
        const Result<int> sameNumber = countOthers(FSql, "cCustNo", number, customer.MID);
        if (!sameNumber)
            return Result<TCustomerSave>::failure(sameNumber.code(), sameNumber.message());
        if (sameNumber.value() > 0)
            return TCustomerSave::CustNoTaken;
        if (shortName.isEmpty())
            return TCustomerSave::ShortNameEmpty;
        if (name.isEmpty())
            return TCustomerSave::NameEmpty;
        const Result<int> sameName = countOthers(FSql, "cName", name, customer.MID);
        if (!sameName)
            return Result<TCustomerSave>::failure(sameName.code(), sameName.message());
        if (sameName.value() > 0)
            return TCustomerSave::NameTaken;
        // A new customer is stamped with the server's NOW() and the default branch code, while an
        // update takes the client's `now`. Both writes go through execExpecting with a row count
        // of 1.
        const Status written =
            isNew ? FSql.execExpecting(QStringLiteral("insert into Customers (MID,cBranchCode,cCustNo,cShortName,cName,"
                                                      "cMaker,tMakeDate) values (?,?,?,?,?,?,NOW())"),
                                       {customer.MID, DbConstants::DefaultBranchCode, number, shortName, name, user}, 1)
                  : FSql.execExpecting(QStringLiteral("update Customers set cCustNo=?,cShortName=?,cName=?,"
                                                      "cModifyMan=?,tModifyDate=? where MID=?"),
                                       {number, shortName, name, user, now, customer.MID}, 1);
        if (!written)
            return Result<TCustomerSave>::failure(written.code(), written.message());
        return TCustomerSave::Saved;
    });
}

Status CustomerRepository::RemoveCustomer(const QString& mid) const
{
    return Status::from(TransactionRetry::Run<bool>(FSql, [&]() -> Result<bool> {
        // Contacts go first, then the customer. A failure in either returns its status from inside
        // the transaction. A key without rows deletes nothing and is not an error.
        if (const auto contacts = FSql.exec(QStringLiteral("delete from ImportantFile where LID=?"), {mid}); !contacts)
            return Result<bool>::failure(contacts.code(), contacts.message());
        if (const auto removed = FSql.exec(QStringLiteral("delete from Customers where MID=?"), {mid}); !removed)
            return Result<bool>::failure(removed.code(), removed.message());
        return true;
    }));
}

Status CustomerRepository::SaveContact(const TCustomerContact& contact, bool isNew) const
{
    // An update touches only the address and phone and does not look at the customer row.
    if (!isNew)
        return FSql.execExpecting(QStringLiteral("update ImportantFile set cAddress=?,cPhone=? where MID=?"),
                                  {contact.Address, contact.Phone, contact.MID}, 1);
    // Reading the customer row in the insert keeps a concurrent deletion of the customer
    // from leaving this contact behind.
    const auto inserted = FSql.exec(QStringLiteral("insert into ImportantFile (MID,LID,cAddress,cPhone) "
                                                   "select ?,MID,?,? from Customers where MID=?"),
                                    {contact.MID, contact.Address, contact.Phone, contact.LID});
    if (!inserted)
        return Status::from(inserted);
    if (inserted.value() != 1)
        return Status::failure(TDbError::NotFound, QStringLiteral("The customer of this contact no longer exists."));
    return {};
}

Status CustomerRepository::RemoveContact(const QString& mid) const
{
    // Removing a key that is not there is not an error, since the deleted count is not checked.
    return Status::from(FSql.exec(QStringLiteral("delete from ImportantFile where MID=?"), {mid}));
}
