/*
 * Keeps the accounts in a SQLite file through a Qt connection whose name is unique to each store.
 * open() must succeed before any other method, because those fetch the connection without opening
 * it. New passwords are hashed before any row is written, and checkPassword compares against the
 * stored hash. Updates and deletes of a single account go through changeAccount(), which turns
 * zero affected rows into aseNoSuchAccount.
 */
#include "TAccountStore.h"

#include "TPasswordHash.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Gives each store its own connection name, "accountd-0", "accountd-1" and so on, so that two
// stores in one process never share or replace a connection.
QAtomicInt connectionCounter;

const char* const SelectColumns =
    "select code, name, user_rights, module_rights, company, region_id, industry, guider, created_at from accounts";

TAccount readAccount(const QSqlQuery& q)
{
    TAccount a;
    // The column indices follow the order of SelectColumns.
    a.code = q.value(0).toString();
    a.name = q.value(1).toString();
    a.userRights = q.value(2).toLongLong();
    a.moduleRights = q.value(3).toLongLong();
    a.company = q.value(4).toString();
    a.regionId = q.value(5).toInt();
    a.industry = q.value(6).toString();
    a.guider = q.value(7).toString();
    a.createdAt = q.value(8).toString();
    return a;
}

// Null texts would bind as NULL and break the not-null columns.
QString text(const QString& s)
{
    // A default-constructed QString is null; an empty literal binds as '' instead of NULL.
    return s.isNull() ? QStringLiteral("") : s;
}

Status storageFailure(const QSqlQuery& q)
{
    return Status::failure(aseStorage, q.lastError().text());
}

// The hash to store for a new password; an empty password is refused.
Result<QString> newPasswordHash(const QString& password)
{
    if (password.isEmpty())
        return Result<QString>::failure(aseBadInput, QStringLiteral("the password must not be empty"));
    QString hash = TPasswordHash::hash(password);
    // An empty hash is how a failed hash is recognised.
    if (hash.isEmpty())
        return Result<QString>::failure(aseHashFailed, QStringLiteral("the password could not be hashed"));
    return hash;
}

// Runs a prepared statement that changes the row of one account, which must exist.
Status changeAccount(QSqlQuery& q, const QString& code)
{
    if (!q.exec())
        return storageFailure(q);
    // Zero affected rows means no row matched the code.
    if (q.numRowsAffected() == 0)
        return Status::failure(aseNoSuchAccount, QStringLiteral("no account %1").arg(code));
    return Status();
}
} // namespace

TAccountStore::TAccountStore(const QString& fileName)
    : FFileName(fileName), FConnection(QStringLiteral("accountd-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

TAccountStore::~TAccountStore()
{
    // The connection exists only if open() got as far as addDatabase; database(..., false) fetches
    // it without reopening it.
    if (QSqlDatabase::contains(FConnection)) {
        QSqlDatabase::database(FConnection, false).close();
        QSqlDatabase::removeDatabase(FConnection);
    }
}

Status TAccountStore::open()
{
    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath()))
        return Status::failure(aseStorage, QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));
    // Create the file ourselves first so that the hashes are never readable by others.
    if (!info.exists()) {
        // Opening the file for writing creates it empty; SQLite then treats the empty file as a
        // new database.
        QFile f(FFileName);
        if (!f.open(QIODevice::WriteOnly))
            return Status::failure(aseStorage, f.errorString());
    }
    // The permissions are applied on every open, so an existing file is also narrowed to owner
    // read and write.
    QFile::setPermissions(FFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    db.setDatabaseName(FFileName);
    if (!db.open())
        return Status::failure(aseStorage, db.lastError().text());
    // Waits up to 5000 ms for a lock held by another connection before a statement fails.
    if (Status s = exec(QStringLiteral("pragma busy_timeout = 5000")); !s)
        return s;
    // "if not exists" keeps existing data; the primary key on code is what makes a duplicate
    // insert fail in add().
    return exec(QStringLiteral("create table if not exists accounts ("
                               " code text primary key not null,"
                               " name text not null default '',"
                               " password_hash text not null,"
                               " user_rights integer not null default 0,"
                               " module_rights integer not null default 0,"
                               " company text not null default '',"
                               " region_id integer not null default 0,"
                               " industry text not null default '',"
                               " guider text not null default '',"
                               " created_at text not null)"));
}

Status TAccountStore::exec(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    if (!q.exec(sql))
        return storageFailure(q);
    return Status();
}

Status TAccountStore::add(const TRegistration& r)
{
    // The code must equal its trimmed form: "", "  " and " bob" are all refused.
    if (r.code.trimmed().isEmpty() || r.code != r.code.trimmed())
        return Status::failure(aseBadInput,
                               QStringLiteral("an account code must not be empty or start or end with blanks"));
    // Hashing comes before any SQL, so a failed hash never writes a row.
    const Result<QString> hash = newPasswordHash(r.password);
    if (!hash)
        return Status::from(hash);

    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.prepare(QStringLiteral("insert into accounts (code, name, password_hash, user_rights, module_rights,"
                             " company, region_id, industry, guider, created_at)"
                             " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(r.code);
    q.addBindValue(text(r.name));
    q.addBindValue(hash.value());
    q.addBindValue(r.userRights);
    q.addBindValue(r.moduleRights);
    q.addBindValue(text(r.company));
    q.addBindValue(r.regionId);
    q.addBindValue(text(r.industry));
    q.addBindValue(text(r.guider));
    q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    if (q.exec())
        return Status();
    // After a failed insert, an account that now exists is reported as a duplicate; any other
    // cause is reported as a storage failure.
    if (find(r.code).ok())
        return Status::failure(aseAlreadyExists, QStringLiteral("the account %1 already exists").arg(r.code));
    return storageFailure(q);
}

Result<TAccount> TAccountStore::find(const QString& code) const
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.prepare(QLatin1String(SelectColumns) + QStringLiteral(" where code = ?"));
    q.addBindValue(code);
    if (!q.exec())
        return Result<TAccount>::failure(aseStorage, q.lastError().text());
    if (!q.next())
        return Result<TAccount>::failure(aseNoSuchAccount, QStringLiteral("no account %1").arg(code));
    return readAccount(q);
}

TAccountStore::Check TAccountStore::checkPassword(const QString& code, const QString& password) const
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.prepare(QStringLiteral("select password_hash from accounts where code = ?"));
    q.addBindValue(code);
    if (!q.exec())
        return Check::StorageError;
    if (!q.next())
        return Check::NoSuchAccount;
    // Only the stored hash is read; the comparison itself is done by TPasswordHash::verify.
    return TPasswordHash::verify(q.value(0).toString(), password) ? Check::Ok : Check::InvalidPassword;
}

Status TAccountStore::setPassword(const QString& code, const QString& password)
{
    // An empty new password is refused before any update is tried.
    const Result<QString> hash = newPasswordHash(password);
    if (!hash)
        return Status::from(hash);
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.prepare(QStringLiteral("update accounts set password_hash = ? where code = ?"));
    q.addBindValue(hash.value());
    q.addBindValue(code);
    return changeAccount(q, code);
}

Status TAccountStore::setRights(const QString& code, qint64 userRights, qint64 moduleRights)
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.prepare(QStringLiteral("update accounts set user_rights = ?, module_rights = ? where code = ?"));
    q.addBindValue(userRights);
    q.addBindValue(moduleRights);
    q.addBindValue(code);
    return changeAccount(q, code);
}

Status TAccountStore::remove(const QString& code)
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    q.prepare(QStringLiteral("delete from accounts where code = ?"));
    q.addBindValue(code);
    return changeAccount(q, code);
}

Result<QList<TAccount>> TAccountStore::list() const
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    // Rows are returned in order of code.
    if (!q.exec(QLatin1String(SelectColumns) + QStringLiteral(" order by code")))
        return Result<QList<TAccount>>::failure(aseStorage, q.lastError().text());
    QList<TAccount> accounts;
    while (q.next())
        accounts << readAccount(q);
    return accounts;
}

Result<int> TAccountStore::count() const
{
    QSqlQuery q(QSqlDatabase::database(FConnection, false));
    // Both a failed query and a missing result row are reported as aseStorage.
    if (!q.exec(QStringLiteral("select count(*) from accounts")) || !q.next())
        return Result<int>::failure(aseStorage, q.lastError().text());
    return q.value(0).toInt();
}
