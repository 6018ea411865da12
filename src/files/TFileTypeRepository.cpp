/*
 * Reads and writes the file-type rows of FilePathExt and the per-user enablement rows kept in the
 * same table. An enablement row has iType 4 and points at its type through LID = type MID. Every
 * read finds "used" with an EXISTS over the asking user's own enablement rows, so the user code is
 * always a bound value. SetEnabled works under TransactionRetry with the type row locked, while
 * SetIcon is a single conditional update.
 */
#include "files/TFileTypeRepository.h"

#include "db/TransactionRetry.h"
#include "lang/Texts.h"

#include <QSqlRecord>

Result<QList<TFileTypeRow>> TFileTypeRepository::Rows(const QString& userCode, const QString& extension) const
{
    // The sixth column is the per-user flag. Its placeholder comes before the optional name
    // filter, so the user code is always the first value.
    QString sql = QStringLiteral(
        "SELECT a.MID, a.cName, a.cFileType, a.cMemo, a.iIcon IS NOT NULL, EXISTS (SELECT 1 FROM FilePathExt b "
        "WHERE IFNULL(b.iType, 0) = 4 AND b.LID = a.MID AND b.cLogUser = ?) FROM FilePathExt a "
        "WHERE IFNULL(a.iType, 0) = 0");
    QVariantList values{userCode};
    // An empty extension means no filter; for ".prj" the query gains "AND a.cName = ?" and the
    // values become {userCode, ".prj"}.
    if (!extension.isEmpty()) {
        sql += QStringLiteral(" AND a.cName = ?");
        values << extension;
    }
    sql += QStringLiteral(" ORDER BY a.cFileType, a.cName");
    const Result<QList<QSqlRecord>> records = FData.select(sql, values);
    if (!records)
        return Result<QList<TFileTypeRow>>::failure(records.code(), records.message());
    QList<TFileTypeRow> rows;
    // The field order follows the SELECT: MID, name, category, memo, icon present, used.
    for (const QSqlRecord& r : records.value())
        rows.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                     r.value(4).toBool(), r.value(5).toBool()});
    return rows;
}

Result<QByteArray> TFileTypeRepository::Icon(const QString& mid) const
{
    // Only file-type rows qualify, so the MID of an enablement row yields no icon.
    const Result<QVariant> icon = FData.scalar(
        QStringLiteral("SELECT iIcon FROM FilePathExt WHERE MID = ? AND IFNULL(iType, 0) = 0"), {mid});
    if (!icon)
        return Result<QByteArray>::failure(icon.code(), icon.message());
    return icon.value().toByteArray();
}

Result<bool> TFileTypeRepository::IsEnabled(const QString& extension, const QString& userCode) const
{
    const Result<QVariant> found = FData.scalar(
        QStringLiteral("SELECT COUNT(*) FROM FilePathExt a WHERE IFNULL(a.iType, 0) = 0 AND a.cName = ? AND EXISTS "
                       "(SELECT 1 FROM FilePathExt b WHERE IFNULL(b.iType, 0) = 4 AND b.LID = a.MID AND "
                       "b.cLogUser = ?)"),
        {extension.toLower(), userCode});
    if (!found)
        return Result<bool>::failure(found.code(), found.message());
    return found.value().toInt() > 0;
}

Result<bool> TFileTypeRepository::HasEnabledTypes(const QString& userCode) const
{
    const Result<QVariant> found = FData.scalar(
        QStringLiteral("SELECT COUNT(*) FROM FilePathExt a WHERE IFNULL(a.iType, 0) = 0 AND EXISTS (SELECT 1 FROM "
                       "FilePathExt b WHERE IFNULL(b.iType, 0) = 4 AND b.LID = a.MID AND b.cLogUser = ?)"),
        {userCode});
    if (!found)
        return Result<bool>::failure(found.code(), found.message());
    return found.value().toInt() > 0;
}

Status TFileTypeRepository::SetEnabled(const QString& mid, const QString& userCode, bool enabled) const
{
    // Deleting and then inserting leaves at most one enablement row per user and type. Enabling
    // twice still leaves one row, and disabling also clears any duplicates left earlier.
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // The type row first, locked: a type deleted meanwhile gets no orphan enablement.
        const Result<QList<QSqlRecord>> type = FData.select(
            QStringLiteral("SELECT MID FROM FilePathExt WHERE MID = ? AND IFNULL(iType, 0) = 0 FOR UPDATE"), {mid});
        if (!type)
            return Result<bool>::failure(type.code(), type.message());
        // A missing type row is a TypeVanished failure, not a silent success, so no enablement row
        // is written for a type that is gone.
        if (type.value().isEmpty())
            return Result<bool>::failure(TypeVanished, Txt(TTextId::RecordVanished));
        const Result<int> removed = FData.exec(
            QStringLiteral("DELETE FROM FilePathExt WHERE IFNULL(iType, 0) = 4 AND LID = ? AND cLogUser = ?"),
            {mid, userCode});
        if (!removed)
            return Result<bool>::failure(removed.code(), removed.message());
        if (enabled) {
            // execExpecting with 1 fails unless exactly one row is inserted. UUID() gives the
            // enablement row its own MID.
            const Status added = FData.execExpecting(
                QStringLiteral("INSERT INTO FilePathExt (MID, LID, iType, cLogUser) VALUES (UUID(), ?, 4, ?)"),
                {mid, userCode}, 1);
            if (!added)
                return Result<bool>::failure(added.code(), added.message());
        }
        return true;
    };
    return Status::from(TransactionRetry::Run<bool>(FData, work));
}

Status TFileTypeRepository::SetIcon(const QString& mid, const QByteArray& icon) const
{
    // "iIcon IS NULL" makes the update change nothing when the type already has an icon or no
    // longer exists. The affected-row count is not checked here.
    return Status::from(FData.exec(QStringLiteral("UPDATE FilePathExt SET iIcon = ? WHERE MID = ? AND "
                                                  "IFNULL(iType, 0) = 0 AND iIcon IS NULL"),
                                   {icon, mid}));
}
