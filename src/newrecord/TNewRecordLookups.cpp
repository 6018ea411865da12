/*
 * Reads the values the new-record dialog offers through the context's SQL executor. Each method
 * returns a Result that carries either the value or the failure code and message of the step that
 * failed. Most methods are single reads. ProgressVersions is the only one that writes: it makes
 * sure the classification root and a default entry exist, inside one transaction. Type-tree reads
 * go through TypeTreeRepository, and RemoveUnclaimedStylePicture deletes from the picture table
 * the context names. Nothing is kept between calls except the context.
 */
#include "newrecord/TNewRecordLookups.h"

#include "core/sysparams/TSysParams.h"
#include "db/TransactionGuard.h"

namespace {
// Turns a failed Status into a failed Result of another value type, keeping its code and message,
// so each method can pass on whatever failed before it.
template <typename T> Result<T> failed(const Status& s)
{
    return Result<T>::failure(s.code(), s.message());
}
} // namespace

TNewRecordLookups::TNewRecordLookups(TDbContext context) : FContext(std::move(context)) {}

Result<QStringList> TNewRecordLookups::StyleNumbers() const
{
    // DISTINCT together with the IFNULL filter drops null and empty numbers and lists each number
    // once; an empty table gives an empty list, not a failure.
    Result<QList<QSqlRecord>> rows = FContext.Data.select(
        QStringLiteral("SELECT DISTINCT cCompStyleNo FROM KmBasicStyle WHERE IFNULL(cCompStyleNo, '') <> '' "
                       "ORDER BY cCompStyleNo"));
    if (!rows)
        return failed<QStringList>(Status::from(rows));
    QStringList numbers;
    for (const QSqlRecord& r : rows.value())
        numbers << r.value(0).toString();
    return numbers;
}

Result<TStyleInfo> TNewRecordLookups::Style(const QString& styleNo) const
{
    Result<QList<QSqlRecord>> rows = FContext.Data.select(
        QStringLiteral("SELECT MID, cStyleA, cStyleB FROM KmBasicStyle WHERE cCompStyleNo = ? LIMIT 1"), {styleNo});
    if (!rows)
        return failed<TStyleInfo>(Status::from(rows));
    TStyleInfo style;
    // With no matching row the default TStyleInfo is returned, so its MID stays empty, the value
    // the header defines as "no style has the number".
    if (!rows.value().isEmpty()) {
        const QSqlRecord& r = rows.value().first();
        style = {r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
    }
    return style;
}

Result<QByteArray> TNewRecordLookups::StyleThumbnail(const QString& styleMid) const
{
    // Only a file of kind 'Design' with a non-empty type counts; toByteArray below gives an empty
    // array for a null value.
    Result<QVariant> picture = FContext.Data.scalar(
        QStringLiteral("SELECT iMinPicture FROM NAD_File WHERE LID = ? AND IFNULL(cType, '') <> '' "
                       "AND IFNULL(cFileType_, '') = 'Design' LIMIT 1"),
        {styleMid});
    if (!picture)
        return failed<QByteArray>(Status::from(picture));
    return picture.value().toByteArray();
}

Result<TDefaultSizes> TNewRecordLookups::DefaultSizes() const
{
    // Both parameter rows come from one query. Because the IN clause admits only the two kinds,
    // any row that is not DefaultSizes is the base size. A missing row leaves its field empty; for
    // example, rows (DefaultSizes, "S|M|L") and (BaseSize, " M ") give the Sizes from SplitSizes
    // and BaseSize "M".
    Result<QList<QSqlRecord>> rows =
        FContext.Data.select(QStringLiteral("SELECT iType, cSize FROM FilePathExt WHERE iType IN (?, ?)"),
                             {TSysParamRow::DefaultSizes, TSysParamRow::BaseSize});
    if (!rows)
        return failed<TDefaultSizes>(Status::from(rows));
    TDefaultSizes sizes;
    for (const QSqlRecord& r : rows.value()) {
        if (r.value(0).toInt() == TSysParamRow::DefaultSizes)
            sizes.Sizes = TSysParams::SplitSizes(r.value(1).toString());
        else
            sizes.BaseSize = r.value(1).toString().trimmed();
    }
    return sizes;
}

Result<QStringList> TNewRecordLookups::ProgressVersions(const QString& rootName, const QString& defaultName) const
{
    const SqlExecutor& sql = FContext.Data;
    const TypeTreeRepository tree(sql);
    // The root is looked up, or created, before the guard below is opened.
    Result<QString> root = tree.EnsureRoot(rootName);
    if (!root)
        return failed<QStringList>(Status::from(root));
    const QString listSql = QStringLiteral("SELECT cTypeName FROM KmNormalType WHERE PreMID = ? "
                                           "ORDER BY cTypeNo, cTypeName");
    // Any early return below leaves the guard uncommitted.
    TransactionGuard transaction(sql);
    // The root's row lock keeps two clients from both adding the default entry.
    Result<QVariant> locked =
        sql.scalar(QStringLiteral("SELECT MID FROM KmNormalType WHERE MID = ? FOR UPDATE"), {root.value()});
    if (!locked)
        return failed<QStringList>(Status::from(locked));
    // The children are read as locking reads too, so the list and the check for the default entry
    // stay consistent with the held root lock.
    Result<QList<QSqlRecord>> rows = sql.select(listSql + QStringLiteral(" FOR UPDATE"), {root.value()});
    if (!rows)
        return failed<QStringList>(Status::from(rows));
    QStringList names;
    for (const QSqlRecord& r : rows.value())
        names << r.value(0).toString();
    // The comparison is case-sensitive. For example, {"V1", "V2"} with default "Std" adds Std
    // through AddChild and returns {"V1", "V2", "Std"}, with the new entry appended last rather
    // than in the ORDER BY position.
    if (!names.contains(defaultName)) {
        if (Result<QString> added = tree.AddChild(root.value(), defaultName); !added)
            return failed<QStringList>(Status::from(added));
        names << defaultName;
    }
    // The list is returned only after a successful commit; a failed commit discards it.
    if (Status s = transaction.commit(); !s)
        return failed<QStringList>(s);
    return names;
}

Result<QStringList> TNewRecordLookups::ClassificationNames(const QString& rootName) const
{
    Result<QList<TypeNode>> nodes = TypeTreeRepository(FContext.Data).Subtree(rootName, true);
    if (!nodes)
        return failed<QStringList>(Status::from(nodes));
    QStringList names;
    // An unknown root gives an empty list, not a failure.
    if (nodes.value().isEmpty())
        return names;
    // The first node is taken as the root. Only nodes whose PreMID is its MID, that is its direct
    // children, are kept, in the order Subtree returned them.
    const QString root = nodes.value().first().MID;
    for (const TypeNode& n : nodes.value())
        if (n.PreMID == root)
            names << n.TypeName;
    return names;
}

Result<QList<TypeNode>> TNewRecordLookups::TypeTree(const QString& rootName) const
{
    return TypeTreeRepository(FContext.Data).Subtree(rootName, false);
}

Status TNewRecordLookups::RemoveUnclaimedStylePicture(const QString& sheetKey) const
{
    // The table name comes from the context; the key is bound twice, as the picture's owner and in
    // the existence test. A picture whose sheet was created stays. Finding nothing to delete is
    // not a failure.
    return Status::from(FContext.Data.exec(QStringLiteral("DELETE FROM %1 WHERE cFileType = 'Plate' AND LID = ? "
                                                          "AND NOT EXISTS (SELECT 1 FROM KmTemplete WHERE MID = ?)")
                                               .arg(FContext.PictureTable(QStringLiteral("KmPicture"))),
                                           {sheetKey, sheetKey}));
}
