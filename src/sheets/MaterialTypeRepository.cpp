/*
 * Loads the material-type tree, and saves or deletes its rows, with each write inside
 * TransactionRetry::Run on FSql. LockedChain locks a type and its ancestors with locking reads.
 * Save locks the parent chain before adding a sub-type, and Remove locks the type itself before
 * counting its sub-types, so both lock the same row. Materials store their type names and not
 * keys, so a rename rewrites the matching KmMaterial rows. A deletion is refused while any
 * material still carries the type's path.
 */
#include "sheets/MaterialTypeRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/TransactionRetry.h"
#include "sheets/MaterialErrors.h"

namespace {
// IFNULL turns a null parent into an empty text, which marks a big type. ToType reads these six
// columns by position.
const QString Columns = QStringLiteral("MID,cTypeNo,cTypeName,IFNULL(cParentCode,''),cType,cSerialNo");

TMaterialType ToType(const QSqlRecord& r)
{
    return {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
            r.value(3).toString(), r.value(4).toString(), r.value(5).toString()};
}

template <typename T> Result<T> Refused(TMaterialError error)
{
    return Result<T>::failure(error, QString());
}

// The type with its ancestors, locked, the type itself first; empty when it is gone.
Result<QList<TMaterialType>> LockedChain(const SqlExecutor& sql, const QString& mid)
{
    QList<TMaterialType> chain;
    QString next = mid;
    // Reads at most three rows: the type and up to two ancestors. A missing row ends the walk, so
    // a type that is gone yields an empty chain.
    while (!next.isEmpty() && chain.size() < 3) {
        const auto rows =
            sql.select(QStringLiteral("select %1 from KmMaterialType where MID=? for update").arg(Columns), {next});
        if (!rows)
            return Result<QList<TMaterialType>>::failure(rows.code(), rows.message());
        if (rows->isEmpty())
            break;
        chain.append(ToType(rows->first()));
        next = chain.last().ParentCode;
    }
    return chain;
}

// The condition on KmMaterial for the materials listed under a type whose path (big type
// first) is `path`, with its values.
QString PathCondition(const QStringList& path, QVariantList& values)
{
    static const QStringList levelColumns = {QStringLiteral("cBigType"), QStringLiteral("cMiddleType"),
                                             QStringLiteral("cSmallType")};
    QStringList terms;
    // Column i holds the name at level i+1. E.g. {"A","B"} gives "cBigType=? and cMiddleType=?"
    // and appends A and B after any values already present.
    for (int i = 0; i < path.size(); ++i) {
        terms << levelColumns.at(i) + QStringLiteral("=?");
        values << path.at(i);
    }
    return terms.join(QStringLiteral(" and "));
}

QStringList NamesOf(const QList<TMaterialType>& chain)
{
    QStringList names;
    // The chain runs from the type upwards, so prepending gives the path from the big type down.
    for (const TMaterialType& t : chain)
        names.prepend(t.TypeName);
    return names;
}
} // namespace

Result<TMaterialTypes> MaterialTypeRepository::Load() const
{
    // Reads every type in one query; TMaterialTypes assembles the tree in memory.
    const auto rows = FSql.select(
        QStringLiteral("select %1 from KmMaterialType order by cTypeNo, cParentCode, cSerialNo").arg(Columns));
    if (!rows)
        return Result<TMaterialTypes>::failure(rows.code(), rows.message());
    QList<TMaterialType> types;
    for (const QSqlRecord& r : rows.value())
        types << ToType(r);
    return TMaterialTypes(std::move(types));
}

Result<TMaterialType> MaterialTypeRepository::Save(const TMaterialType& type, bool isNew) const
{
    TMaterialType row = type;
    // The input is trimmed once before the transaction and copied afresh into stored on each
    // attempt, so every retry starts from the same values.
    row.TypeNo = row.TypeNo.trimmed();
    row.TypeName = row.TypeName.trimmed();
    return TransactionRetry::Run<TMaterialType>(FSql, [&]() -> Result<TMaterialType> {
        TMaterialType stored = row;
        // The parent first: a sub-type is added only under a type that stays (its deletion
        // takes the same row lock and counts the sub-types after it).
        QList<TMaterialType> parents;
        if (!stored.ParentCode.isEmpty()) {
            const auto chain = LockedChain(FSql, stored.ParentCode);
            if (!chain)
                return Result<TMaterialType>::failure(chain.code(), chain.message());
            if (chain->isEmpty())
                return Result<TMaterialType>::failure(TDbError::NotFound, QString());
            // A parent chain of three rows means the parent is a small type. E.g. a middle type's
            // chain has two rows, so a new type under it passes.
            if (isNew && chain->size() >= 3)
                return Refused<TMaterialType>(TMaterialError::TypeTooDeep);
            parents = chain.value();
            // A new sub-type takes the kind of its direct parent, which is the first row of the
            // chain, whatever the caller sent.
            if (isNew)
                stored.Kind = parents.first().Kind;
        }
        if (stored.TypeNo.isEmpty())
            return Refused<TMaterialType>(TMaterialError::TypeCodeEmpty);
        // MID<>? leaves the row itself out, so an update that keeps its code passes. The read
        // locks what it counts.
        const auto codes = FSql.scalar(
            QStringLiteral("select count(MID) from KmMaterialType where cTypeNo=? and MID<>? for update"),
            {stored.TypeNo, stored.MID});
        if (!codes)
            return Result<TMaterialType>::failure(codes.code(), codes.message());
        if (codes->toInt() > 0)
            return Refused<TMaterialType>(TMaterialError::TypeCodeTaken);
        if (stored.TypeName.isEmpty())
            return Refused<TMaterialType>(TMaterialError::TypeNameEmpty);
        const auto names = FSql.scalar(
            QStringLiteral("select count(MID) from KmMaterialType where cTypeName=? and MID<>? for update"),
            {stored.TypeName, stored.MID});
        if (!names)
            return Result<TMaterialType>::failure(names.code(), names.message());
        if (names->toInt() > 0)
            return Refused<TMaterialType>(TMaterialError::TypeNameTaken);
        // For a big type, the kind can only come from the caller.
        if (stored.Kind.isEmpty())
            return Refused<TMaterialType>(TMaterialError::TypeKindEmpty);

        if (isNew) {
            // The next serial among siblings is the maximum plus one over types with the same
            // parent. An empty parent code also matches big types stored with a null parent.
            const auto serial = FSql.scalar(
                QStringLiteral("select IFNULL(max(iSerialNo),0)+1 from KmMaterialType where IFNULL(cParentCode,'')=?"),
                {stored.ParentCode});
            if (!serial)
                return Result<TMaterialType>::failure(serial.code(), serial.message());
            // The serial is kept both as a number (iSerialNo) and as text (cSerialNo).
            stored.SerialNo = serial->toString();
            const Status inserted = FSql.execExpecting(
                QStringLiteral("insert into KmMaterialType (MID,cTypeNo,cTypeName,cParentCode,cType,iSerialNo,"
                               "cSerialNo,cBranchCode) values (?,?,?,?,?,?,?,?)"),
                {stored.MID, stored.TypeNo, stored.TypeName, stored.ParentCode, stored.Kind, serial->toInt(),
                 stored.SerialNo, DbConstants::DefaultBranchCode},
                1);
            if (!inserted)
                return Result<TMaterialType>::failure(inserted.code(), inserted.message());
            return stored;
        }

        // For an update, the stored row and its ancestors are locked and read again. The chain
        // also gives the old name path used to rename the materials.
        const auto current = LockedChain(FSql, stored.MID);
        if (!current)
            return Result<TMaterialType>::failure(current.code(), current.message());
        if (current->isEmpty())
            return Result<TMaterialType>::failure(TDbError::NotFound, QString());
        // The parent and the kind of a stored type do not change here.
        const TMaterialType before = current->first();
        // These are copied from the stored row, so the returned type reports the parent, kind and
        // serial as stored, whatever the caller passed.
        stored.ParentCode = before.ParentCode;
        stored.Kind = before.Kind;
        stored.SerialNo = before.SerialNo;
        const Status updated = FSql.execExpecting(
            QStringLiteral("update KmMaterialType set cTypeNo=?, cTypeName=? where MID=?"),
            {stored.TypeNo, stored.TypeName, stored.MID}, 1);
        if (!updated)
            return Result<TMaterialType>::failure(updated.code(), updated.message());
        if (before.TypeName != stored.TypeName) {
            // Materials keep the names of their types: rename them at this type's level.
            static const QStringList levelColumns = {QStringLiteral("cBigType"), QStringLiteral("cMiddleType"),
                                                     QStringLiteral("cSmallType")};
            const QStringList oldPath = NamesOf(current.value());
            QVariantList values{stored.TypeName};
            // E.g. renaming middle type B under A to C: the old path is {A,B}, the statement is
            // "update KmMaterial set cMiddleType=? where cBigType=? and cMiddleType=?", and the
            // values are C, A, B.
            const QString where = PathCondition(oldPath, values);
            const auto renamed =
                FSql.exec(QStringLiteral("update KmMaterial set %1=? where %2").arg(levelColumns.at(oldPath.size() - 1), where),
                          values);
            if (!renamed)
                return Result<TMaterialType>::failure(renamed.code(), renamed.message());
        }
        return stored;
    });
}

Status MaterialTypeRepository::Remove(const QString& mid) const
{
    return Status::from(TransactionRetry::Run<bool>(FSql, [&]() -> Result<bool> {
        // The type itself is the parent a concurrent "新增子类" locks: after this lock no
        // sub-type can appear until the deletion is committed.
        const auto chain = LockedChain(FSql, mid);
        if (!chain)
            return Result<bool>::failure(chain.code(), chain.message());
        if (chain->isEmpty())
            return Result<bool>::failure(TDbError::NotFound, QString());
        QVariantList values;
        // Materials are matched by the type's full name path, so for a middle type the count also
        // includes materials under any of its small types.
        const QString where = PathCondition(NamesOf(chain.value()), values);
        const auto materials =
            FSql.scalar(QStringLiteral("select count(MID) from KmMaterial where %1 for update").arg(where), values);
        if (!materials)
            return Result<bool>::failure(materials.code(), materials.message());
        if (materials->toInt() > 0)
            return Refused<bool>(TMaterialError::TypeHasMaterials);
        // Only direct sub-types are counted, by parent key.
        const auto children = FSql.scalar(
            QStringLiteral("select count(MID) from KmMaterialType where cParentCode=? for update"), {mid});
        if (!children)
            return Result<bool>::failure(children.code(), children.message());
        if (children->toInt() > 0)
            return Refused<bool>(TMaterialError::TypeHasChildren);
        // The delete must touch exactly one row; otherwise the transaction fails with the
        // row-count status.
        const Status deleted =
            FSql.execExpecting(QStringLiteral("delete from KmMaterialType where MID=?"), {mid}, 1);
        if (!deleted)
            return Result<bool>::failure(deleted.code(), deleted.message());
        return true;
    }));
}
