/*
 * Saves classification nodes through TypeTreeRepository and keeps the sheets and pattern files
 * named after a style category or series in step. A new node is only inserted. An existing one is
 * updated, and when RenamesRecords holds, the records carrying the old name are renamed before the
 * single commit.
 */
#include "sheets/ClassificationStore.h"

#include "db/TransactionGuard.h"

bool ClassificationStore::RenamesRecords(TStyleLevel level, const QString& oldName, const QString& newName)
{
    // "Coat" to "coat" renames nothing, nor does a node with no old name.
    return level != TStyleLevel::None && !oldName.isEmpty() &&
           oldName.compare(newName, Qt::CaseInsensitive) != 0;
}

Result<TypeNodeWrite> ClassificationStore::Save(const TypeNode& node, bool isNew, TStyleLevel level) const
{
    const TypeTreeRepository tree(FSql);
    // A new node has no records named after it yet, so there is no rename and no guard.
    if (isNew)
        return tree.Insert(node);
    TransactionGuard transaction(FSql);
    Result<TypeNodeWrite> written = tree.Update(node);
    // A failed update returns before commit, leaving the transaction uncommitted.
    if (!written)
        return written;
    // The old name is the one read under the node's lock, so a rename another user made
    // meanwhile is the one followed.
    if (RenamesRecords(level, written.value().OldName, node.TypeName))
        if (Status s = renameRecords(level, written.value(), node.TypeName); !s)
            return Result<TypeNodeWrite>::failure(s.code(), s.message());
    if (Status s = transaction.commit(); !s)
        return Result<TypeNodeWrite>::failure(s.code(), s.message());
    return written;
}

Status ClassificationStore::renameRecords(TStyleLevel level, const TypeNodeWrite& written, const QString& newName) const
{
    const QString& oldName = written.OldName;
    if (level == TStyleLevel::Category) {
        // A category is matched by name alone, across all sheets and pattern files.
        if (Result<int> r = FSql.exec(QStringLiteral("UPDATE KmTemplete SET cStyleType = ? WHERE cStyleType = ?"),
                                      {newName, oldName});
            !r)
            return Status::from(r);
        return Status::from(
            FSql.exec(QStringLiteral("UPDATE NAD_File SET cStyleA = ? WHERE cStyleA = ?"), {newName, oldName}));
    }
    // A series is known by its category: the same series name under another category stays.
    const QString& category = written.ParentName;
    if (Result<int> r = FSql.exec(QStringLiteral("UPDATE KmTemplete SET cStyleSeries = ? "
                                                 "WHERE cStyleType = ? AND cStyleSeries = ?"),
                                  {newName, category, oldName});
        !r)
        return Status::from(r);
    // Pattern files hold the category in cStyleA and the series in cStyleB.
    return Status::from(FSql.exec(QStringLiteral("UPDATE NAD_File SET cStyleB = ? WHERE cStyleA = ? AND cStyleB = ?"),
                                  {newName, category, oldName}));
}
