#include "db/TypeTreeRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

#include <QSqlRecord>
#include <QUuid>

namespace {
TypeNode nodeOf(const QSqlRecord& r)
{
    TypeNode n;
    n.MID = r.value(QStringLiteral("MID")).toString();
    n.PreMID = r.value(QStringLiteral("PreMID")).toString();
    n.TypeName = r.value(QStringLiteral("cTypeName")).toString();
    n.TypeNo = r.value(QStringLiteral("cTypeNo")).toString();
    n.Desc = r.value(QStringLiteral("cDesc")).toString();
    n.SerialNo = r.value(QStringLiteral("iSerialNo")).toInt();
    return n;
}

QList<TypeNode> nodesOf(const QList<QSqlRecord>& rows)
{
    QList<TypeNode> nodes;
    for (const QSqlRecord& r : rows)
        nodes << nodeOf(r);
    return nodes;
}
} // namespace

Result<QString> TypeTreeRepository::EnsureRoot(const QString& name) const
{
    const QString find =
        QStringLiteral("SELECT MID FROM KmNormalType WHERE cTypeName = ? AND IFNULL(PreMID, '') = '' LIMIT 1");
    const QString insert =
        QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo, cBranchCode) "
                       "SELECT UUID(), '', ?, 0, ? FROM DUAL WHERE NOT EXISTS "
                       "(SELECT 1 FROM KmNormalType WHERE cTypeName = ? AND IFNULL(PreMID, '') = '')");
    // Concurrent first uses collide on the unique root index (one wins) or, through the
    // gap locks of the existence test, in a deadlock the server breaks by refusing one of
    // them. Either way the root exists or can be made on the next round; inside a
    // caller's transaction a refused statement ends that transaction, so no retry there.
    const int attempts = TransactionGuard::isOpen(FSql) ? 1 : 5;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Result<QVariant> existing = FSql.scalar(find, {name});
        if (!existing)
            return Result<QString>::failure(existing.code(), existing.message());
        if (!existing.value().isNull())
            return existing.value().toString();
        Result<int> inserted = FSql.exec(insert, {name, DbConstants::DefaultBranchCode, name});
        if (inserted)
            continue;
        const bool collided = inserted.code() == DbErrorMessage::DuplicateKey ||
                              inserted.code() == DbErrorMessage::Deadlock ||
                              inserted.code() == DbErrorMessage::LockWaitTimeout;
        if (!collided || attempt + 1 == attempts)
            return Result<QString>::failure(inserted.code(), inserted.message());
    }
    Result<QVariant> created = FSql.scalar(find, {name});
    if (!created)
        return Result<QString>::failure(created.code(), created.message());
    if (created.value().isNull())
        return Result<QString>::failure(TDbError::NotFound,
                                        QStringLiteral("The list root %1 could not be created.").arg(name));
    return created.value().toString();
}

Result<QList<TypeNode>> TypeTreeRepository::Subtree(const QString& rootName, bool withRoot) const
{
    Result<QList<QSqlRecord>> rows = FSql.call(QStringLiteral("SP_SearchType"),
                                               {DbConstants::DefaultBranchCode, rootName, QString(), withRoot ? 1 : 0});
    if (!rows)
        return Result<QList<TypeNode>>::failure(rows.code(), rows.message());
    return nodesOf(rows.value());
}

Result<QList<TypeNode>> TypeTreeRepository::Children(const QString& parentMid) const
{
    Result<QList<QSqlRecord>> rows =
        FSql.select(QStringLiteral("SELECT MID, PreMID, cTypeName, cTypeNo, cDesc, iSerialNo FROM KmNormalType "
                                   "WHERE PreMID = ? ORDER BY iSerialNo, cTypeName"),
                    {parentMid});
    if (!rows)
        return Result<QList<TypeNode>>::failure(rows.code(), rows.message());
    return nodesOf(rows.value());
}

Result<QString> TypeTreeRepository::AddChild(const QString& parentMid, const QString& name, const QString& typeNo,
                                             const QString& desc) const
{
    const QString mid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    TransactionGuard transaction(FSql);
    // Locking the parent row serialises concurrent additions to the same parent, so two
    // new siblings never get the same position.
    Result<QVariant> parent =
        FSql.scalar(QStringLiteral("SELECT MID FROM KmNormalType WHERE MID = ? FOR UPDATE"), {parentMid});
    if (!parent)
        return Result<QString>::failure(parent.code(), parent.message());
    if (parent.value().isNull())
        return Result<QString>::failure(TDbError::NotFound, QStringLiteral("The parent entry no longer exists."));
    Result<int> inserted = FSql.exec(
        QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, cTypeNo, cDesc, iSerialNo, cBranchCode) "
                       "SELECT ?, ?, ?, ?, ?, IFNULL(MAX(iSerialNo), 0) + 1, ? FROM KmNormalType WHERE PreMID = ?"),
        {mid, parentMid, name, typeNo, desc, DbConstants::DefaultBranchCode, parentMid});
    if (!inserted)
        return Result<QString>::failure(inserted.code(), inserted.message());
    if (Status s = transaction.commit(); !s)
        return Result<QString>::failure(s.code(), s.message());
    return mid;
}

Status TypeTreeRepository::Remove(const QString& mid) const
{
    TransactionGuard transaction(FSql);
    Result<QList<QSqlRecord>> node =
        FSql.select(QStringLiteral("SELECT PreMID, iSerialNo FROM KmNormalType WHERE MID = ? FOR UPDATE"), {mid});
    if (!node)
        return Status::from(node);
    if (node.value().isEmpty())
        return Status::failure(TDbError::NotFound, QStringLiteral("The entry no longer exists."));
    const QString parent = node.value().first().value(0).toString();
    const int position = node.value().first().value(1).toInt();

    Result<QList<QSqlRecord>> subtree = FSql.call(QStringLiteral("SP_GetChildrenNodes"), {mid, QString(), 1});
    if (!subtree)
        return Status::from(subtree);
    for (const QSqlRecord& r : subtree.value()) {
        if (Result<int> d = FSql.exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID = ?"), {r.value(0)}); !d)
            return Status::from(d);
    }
    if (!parent.isEmpty()) {
        Result<int> shifted = FSql.exec(
            QStringLiteral("UPDATE KmNormalType SET iSerialNo = iSerialNo - 1 WHERE PreMID = ? AND iSerialNo > ?"),
            {parent, position});
        if (!shifted)
            return Status::from(shifted);
    }
    return transaction.commit();
}

Status TypeTreeRepository::SwapPositions(const QString& firstMid, const QString& secondMid) const
{
    TransactionGuard transaction(FSql);
    Result<QList<QSqlRecord>> rows =
        FSql.select(QStringLiteral("SELECT MID, iSerialNo FROM KmNormalType WHERE MID IN (?, ?) FOR UPDATE"),
                    {firstMid, secondMid});
    if (!rows)
        return Status::from(rows);
    if (rows.value().size() != 2)
        return Status::failure(TDbError::NotFound, QStringLiteral("One of the entries no longer exists."));
    const QSqlRecord& a = rows.value().at(0);
    const QSqlRecord& b = rows.value().at(1);
    const QString update = QStringLiteral("UPDATE KmNormalType SET iSerialNo = ? WHERE MID = ?");
    // Both rows are locked and exist; equal positions legitimately change nothing.
    if (Result<int> r = FSql.exec(update, {b.value(1), a.value(0)}); !r)
        return Status::from(r);
    if (Result<int> r = FSql.exec(update, {a.value(1), b.value(0)}); !r)
        return Status::from(r);
    return transaction.commit();
}
