/*
 * Reads and writes the rows of KmNormalType, a tree whose rows point to their parent through
 * PreMID and keep their place among siblings in iSerialNo, counted from 1. Reads go through plain
 * selects or the procedures SP_SearchType and SP_GetChildrenNodes, and nodeOf turns each row into
 * a TypeNode. Each write opens a TransactionGuard, which joins a caller's transaction, and takes
 * row locks with FOR UPDATE through lockNode before it changes anything, locking a parent before
 * its child. The private helpers assume that guard is open; their checks hold only under its
 * locks.
 */
#include "db/TypeTreeRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

#include <QSqlRecord>
#include <QUuid>

namespace {
// Reads by column name, so a column the query does not return comes out empty or 0; Children, for
// one, selects no iLevel and gets Level 0.
TypeNode nodeOf(const QSqlRecord& r)
{
    TypeNode n;
    n.MID = r.value(QStringLiteral("MID")).toString();
    n.PreMID = r.value(QStringLiteral("PreMID")).toString();
    n.TypeName = r.value(QStringLiteral("cTypeName")).toString();
    n.TypeNo = r.value(QStringLiteral("cTypeNo")).toString();
    n.Desc = r.value(QStringLiteral("cDesc")).toString();
    n.SerialNo = r.value(QStringLiteral("iSerialNo")).toInt();
    n.Level = r.value(QStringLiteral("iLevel")).toInt();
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

// Roots are rows with an empty or NULL PreMID; the lookup and the conditional insert both test
// that, so a same-named child never counts. Each round first looks the root up and returns it when
// found. Otherwise it inserts, and a successful insert leads back to the lookup, even one that
// added no row because another program got there first.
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
    // e.g. outside a transaction, round 1 inserts and round 2 finds the row; inside one, the
    // single round inserts and the lookup after the loop finds it.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Result<QVariant> existing = FSql.scalar(find, {name});
        if (!existing)
            return Result<QString>::failure(existing.code(), existing.message());
        if (!existing.value().isNull())
            return existing.value().toString();
        Result<int> inserted = FSql.exec(insert, {name, DbConstants::DefaultBranchCode, name});
        if (inserted)
            continue;
        // Only these three codes count as losing a race to another program; any other failure, or
        // one in the last round, is returned as it is.
        const bool collided = inserted.code() == DbErrorMessage::DuplicateKey ||
                              inserted.code() == DbErrorMessage::Deadlock ||
                              inserted.code() == DbErrorMessage::LockWaitTimeout;
        if (!collided || attempt + 1 == attempts)
            return Result<QString>::failure(inserted.code(), inserted.message());
    }
    // Reached only after the last round's insert succeeded; the lookup must now see the row, else
    // NotFound.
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
    // Passes the default branch code, the root name, an empty string and 1 or 0 for withRoot; rows
    // come back in the procedure's order.
    Result<QList<QSqlRecord>> rows = FSql.call(QStringLiteral("SP_SearchType"),
                                               {DbConstants::DefaultBranchCode, rootName, QString(), withRoot ? 1 : 0});
    if (!rows)
        return Result<QList<TypeNode>>::failure(rows.code(), rows.message());
    return nodesOf(rows.value());
}

// Siblings are sorted by place, and by name where places tie.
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

Result<QList<TypeNode>> TypeTreeRepository::Descendants(const QString& mid) const
{
    Result<QList<QSqlRecord>> rows = FSql.call(QStringLiteral("SP_GetChildrenNodes"), {mid, QString(), 0});
    if (!rows)
        return Result<QList<TypeNode>>::failure(rows.code(), rows.message());
    QList<TypeNode> nodes = nodesOf(rows.value());
    // If the procedure returns the starting node among its rows, it is dropped here by key.
    nodes.removeIf([&mid](const TypeNode& n) { return n.MID == mid; });
    return nodes;
}

// Locks one row until the transaction ends and returns its parent key (empty for a root), name and
// place. SerialNo stays a QVariant so a NULL place can be told from 0. A missing row gives
// NotFound.
Result<TypeTreeRepository::LockedNode> TypeTreeRepository::lockNode(const QString& mid) const
{
    Result<QList<QSqlRecord>> rows = FSql.select(
        QStringLiteral("SELECT IFNULL(PreMID, ''), cTypeName, iSerialNo FROM KmNormalType WHERE MID = ? FOR UPDATE"),
        {mid});
    if (!rows)
        return Result<LockedNode>::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return Result<LockedNode>::failure(TDbError::NotFound, QStringLiteral("The entry no longer exists."));
    const QSqlRecord& r = rows.value().first();
    return LockedNode{r.value(0).toString(), r.value(1).toString(), r.value(2)};
}

// Moves every later sibling up one place; e.g. with places 1, 2, 3 and the node at 2, the third
// sibling moves to 2. The node's own row is not matched, so this works before or after its delete.
Status TypeTreeRepository::closeGap(const LockedNode& node) const
{
    // A node without a place (empty or 0) leaves no gap; roots have no siblings to move.
    if (node.PreMID.isEmpty() || node.SerialNo.isNull() || node.SerialNo.toInt() == 0)
        return {};
    return Status::from(
        FSql.exec(QStringLiteral("UPDATE KmNormalType SET iSerialNo = iSerialNo - 1 WHERE PreMID = ? AND iSerialNo > ?"),
                  {node.PreMID, node.SerialNo.toInt()}));
}

// The place is the largest sibling place plus one, computed in the same statement: siblings at 1
// to 3 give 4, and no siblings give 1. Callers lock the parent first so that two inserts cannot
// read the same maximum.
Status TypeTreeRepository::insertChild(const QString& mid, const QString& parentMid, const QString& name,
                                       const QString& typeNo, const QString& desc) const
{
    return Status::from(FSql.exec(
        QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, cTypeNo, cDesc, iSerialNo, cBranchCode) "
                       "SELECT ?, ?, ?, ?, ?, IFNULL(MAX(iSerialNo), 0) + 1, ? FROM KmNormalType WHERE PreMID = ?"),
        {mid, parentMid, name, typeNo, desc, DbConstants::DefaultBranchCode, parentMid}));
}

Result<bool> TypeTreeRepository::nameTaken(const QString& parentMid, const QString& name, const QString& mid) const
{
    // A locking read: a sibling another user adds meanwhile waits for this transaction.
    Result<QVariant> count =
        FSql.scalar(QStringLiteral("SELECT COUNT(MID) FROM KmNormalType WHERE PreMID = ? AND cTypeName = ? "
                                   "AND MID <> ? FOR UPDATE"),
                    {parentMid, name, mid});
    if (!count)
        return Result<bool>::failure(count.code(), count.message());
    // The node's own key is excluded, so an update that keeps its name finds no clash.
    return count.value().toInt() > 0;
}

// Keys are new UUIDs in upper case with braces. There is no name check here, unlike Insert; a
// missing parent fails with NotFound before anything is written.
Result<QString> TypeTreeRepository::AddChild(const QString& parentMid, const QString& name, const QString& typeNo,
                                             const QString& desc) const
{
    const QString mid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    TransactionGuard transaction(FSql);
    // Locking the parent row serialises concurrent additions to the same parent, so two
    // new siblings never get the same position.
    if (Result<LockedNode> parent = lockNode(parentMid); !parent)
        return Result<QString>::failure(parent.code(), parent.message());
    if (Status s = insertChild(mid, parentMid, name, typeNo, desc); !s)
        return Result<QString>::failure(s.code(), s.message());
    if (Status s = transaction.commit(); !s)
        return Result<QString>::failure(s.code(), s.message());
    return mid;
}

// An empty MID gets a new key; the result carries that key, an empty OldName and the parent's name
// read under its lock.
Result<TypeNodeWrite> TypeTreeRepository::Insert(const TypeNode& given) const
{
    TypeNode node = given;
    if (node.MID.isEmpty())
        node.MID = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    TransactionGuard transaction(FSql);
    Result<LockedNode> parent = lockNode(node.PreMID);
    if (!parent)
        return Result<TypeNodeWrite>::failure(parent.code(), parent.message());
    Result<bool> taken = nameTaken(node.PreMID, node.TypeName, node.MID);
    if (!taken)
        return Result<TypeNodeWrite>::failure(taken.code(), taken.message());
    if (taken.value())
        return Result<TypeNodeWrite>::failure(TTypeTreeError::NameTaken, QStringLiteral("A sibling bears the name."));
    if (Status s = insertChild(node.MID, node.PreMID, node.TypeName, node.TypeNo, node.Desc); !s)
        return Result<TypeNodeWrite>::failure(s.code(), s.message());
    if (Status s = transaction.commit(); !s)
        return Result<TypeNodeWrite>::failure(s.code(), s.message());
    return TypeNodeWrite{node.MID, QString(), parent.value().TypeName};
}

Result<TypeNodeWrite> TypeTreeRepository::Update(const TypeNode& node) const
{
    TransactionGuard transaction(FSql);
    // Parent before child, the order of every write here, so two writers never wait on
    // each other in a circle.
    Result<QVariant> parentMid =
        FSql.scalar(QStringLiteral("SELECT IFNULL(PreMID, '') FROM KmNormalType WHERE MID = ?"), {node.MID});
    if (!parentMid)
        return Result<TypeNodeWrite>::failure(parentMid.code(), parentMid.message());
    // NULL here means no row has the key; an existing root reads as an empty string.
    if (parentMid.value().isNull())
        return Result<TypeNodeWrite>::failure(TDbError::NotFound, QStringLiteral("The entry no longer exists."));
    const QString parentKey = parentMid.value().toString();
    QString parentName;
    // A root has no parent to lock and gets an empty ParentName.
    if (!parentKey.isEmpty()) {
        Result<LockedNode> parent = lockNode(parentKey);
        if (!parent)
            return Result<TypeNodeWrite>::failure(parent.code(), parent.message());
        parentName = parent.value().TypeName;
    }
    Result<LockedNode> current = lockNode(node.MID);
    if (!current)
        return Result<TypeNodeWrite>::failure(current.code(), current.message());
    // The parent key was read before any lock; if the node has moved since, the locked parent is
    // the wrong one and the update is refused.
    if (current.value().PreMID != parentKey)
        return Result<TypeNodeWrite>::failure(TDbError::NotFound, QStringLiteral("The entry has moved."));
    Result<bool> taken = nameTaken(parentKey, node.TypeName, node.MID);
    if (!taken)
        return Result<TypeNodeWrite>::failure(taken.code(), taken.message());
    if (taken.value())
        return Result<TypeNodeWrite>::failure(TTypeTreeError::NameTaken, QStringLiteral("A sibling bears the name."));
    if (Result<int> r = FSql.exec(QStringLiteral("UPDATE KmNormalType SET cTypeNo = ?, cTypeName = ?, cDesc = ? "
                                                 "WHERE MID = ?"),
                                  {node.TypeNo, node.TypeName, node.Desc, node.MID});
        !r)
        return Result<TypeNodeWrite>::failure(r.code(), r.message());
    if (Status s = transaction.commit(); !s)
        return Result<TypeNodeWrite>::failure(s.code(), s.message());
    // OldName comes from the locked row, so it is the name this update replaced.
    return TypeNodeWrite{node.MID, current.value().TypeName, parentName};
}

// Locks the node and deletes, one by one, each key SP_GetChildrenNodes returns in its first
// column. It then closes the gap the node left among its siblings, all in one commit; any failure
// rolls all of it back through the guard.
Status TypeTreeRepository::Remove(const QString& mid) const
{
    TransactionGuard transaction(FSql);
    Result<LockedNode> node = lockNode(mid);
    if (!node)
        return Status::from(node);
    Result<QList<QSqlRecord>> subtree = FSql.call(QStringLiteral("SP_GetChildrenNodes"), {mid, QString(), 1});
    if (!subtree)
        return Status::from(subtree);
    for (const QSqlRecord& r : subtree.value()) {
        if (Result<int> d = FSql.exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID = ?"), {r.value(0)}); !d)
            return Status::from(d);
    }
    if (Status s = closeGap(node.value()); !s)
        return s;
    return transaction.commit();
}

Status TypeTreeRepository::RemoveLeaf(const QString& mid) const
{
    TransactionGuard transaction(FSql);
    // The node's lock makes a child added meanwhile wait for this transaction or, added
    // just before, visible to the locking count below.
    Result<LockedNode> node = lockNode(mid);
    if (!node)
        return Status::from(node);
    Result<QVariant> children =
        FSql.scalar(QStringLiteral("SELECT COUNT(MID) FROM KmNormalType WHERE PreMID = ? FOR UPDATE"), {mid});
    if (!children)
        return Status::from(children);
    if (children.value().toInt() > 0)
        return Status::failure(TTypeTreeError::HasChildren, QStringLiteral("The entry has sub-entries."));
    // The gap closes before the delete; closeGap skips the node's own row, so this order gives the
    // same places.
    if (Status s = closeGap(node.value()); !s)
        return s;
    if (Status s = FSql.execExpecting(QStringLiteral("DELETE FROM KmNormalType WHERE MID = ?"), {mid}, 1); !s)
        return s;
    return transaction.commit();
}

// Locks both rows in one statement and gives each the other's place; e.g. places 2 and 5 become 5
// and 2. The rows come back in no set order, but the swap is symmetric, so that does not matter.
// The same key given twice yields one row and NotFound.
Status TypeTreeRepository::SwapPositions(const QString& firstMid, const QString& secondMid) const
{
    TransactionGuard transaction(FSql);
    Result<QList<QSqlRecord>> rows = FSql.select(
        QStringLiteral("SELECT MID, iSerialNo, IFNULL(PreMID, '') FROM KmNormalType WHERE MID IN (?, ?) FOR UPDATE"),
        {firstMid, secondMid});
    if (!rows)
        return Status::from(rows);
    if (rows.value().size() != 2)
        return Status::failure(TDbError::NotFound, QStringLiteral("One of the entries no longer exists."));
    const QSqlRecord& a = rows.value().at(0);
    const QSqlRecord& b = rows.value().at(1);
    // Parent keys are compared with NULL read as empty, which keeps the swap inside one sibling
    // list.
    if (a.value(2).toString() != b.value(2).toString())
        return Status::failure(TDbError::Refused, QStringLiteral("Only entries of one parent change places."));
    const QString update = QStringLiteral("UPDATE KmNormalType SET iSerialNo = ? WHERE MID = ?");
    // Both rows are locked and exist; equal positions legitimately change nothing.
    if (Result<int> r = FSql.exec(update, {b.value(1), a.value(0)}); !r)
        return Status::from(r);
    if (Result<int> r = FSql.exec(update, {a.value(1), b.value(0)}); !r)
        return Status::from(r);
    return transaction.commit();
}
