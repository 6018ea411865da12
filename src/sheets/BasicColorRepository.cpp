/*
 * Loads, saves and removes rows of KmBasicColor through the shared SqlExecutor. Save trims the
 * number and name and rejects an empty number before any database work. Inside
 * TransactionRetry::Run it then checks that no other row holds the number, checks the name, and
 * writes the row expecting one affected. Each refusal comes back as a TBasicColorSave value, not
 * as a failure.
 */
#include "sheets/BasicColorRepository.h"

#include "db/DbConstants.h"
#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"

Result<QList<TBasicColor>> BasicColorRepository::All(const QStringList& excludedColorNos) const
{
    QString sql = QStringLiteral("select MID,iSerialNo,cColorNo,cColor,cColorEN,iColType from KmBasicColor");
    QVariantList values;
    if (!excludedColorNos.isEmpty()) {
        QStringList marks;
        for (const QString& number : excludedColorNos) {
            // One placeholder per excluded number: ["R1","B2"] gives "where cColorNo not in
            // (?,?)".
            marks << QStringLiteral("?");
            values << number;
        }
        sql += QStringLiteral(" where cColorNo not in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    const auto rows = FSql.select(sql + QStringLiteral(" order by iSerialNo,cColorNo"), values);
    if (!rows)
        return Result<QList<TBasicColor>>::failure(rows.code(), rows.message());
    QList<TBasicColor> colors;
    for (const QSqlRecord& r : rows.value()) {
        TBasicColor c{r.value(0).toString(), r.value(1).toInt(),    r.value(2).toString(),
                      r.value(3).toString(), r.value(4).toString(), std::nullopt};
        // A NULL iColType leaves ColType empty rather than 0, since 0 is itself a valid 0x00BBGGRR
        // value.
        if (!r.value(5).isNull())
            c.ColType = r.value(5).toInt();
        colors.append(c);
    }
    return colors;
}

Result<TBasicColorSave> BasicColorRepository::Save(const TBasicColor& color, bool isNew) const
{
    // Both are trimmed before the checks and the write, so " " counts as empty and stored values
    // carry no outer spaces.
    const QString number = color.ColorNo.trimmed();
    const QString name = color.Color.trimmed();
    if (number.isEmpty())
        return TBasicColorSave::ColorNoEmpty;
    return TransactionRetry::Run<TBasicColorSave>(FSql, [&]() -> Result<TBasicColorSave> {
        // MID<>? leaves the colour's own row out, so an update may keep its number. The for-update
        // read locks the matching rows until the transaction ends.
        const auto taken = FSql.scalar(
            QStringLiteral("select count(1) as NUM from KmBasicColor where cColorNo=? and MID<>? for update"),
            {number, color.MID});
        if (!taken)
            return Result<TBasicColorSave>::failure(taken.code(), taken.message());
        if (taken.value().toInt() > 0)
            return TBasicColorSave::ColorNoTaken;
        if (name.isEmpty())
            return TBasicColorSave::NameEmpty;
        // A missing ColType is bound as a null int, so NULL is written and All reads it back as
        // none.
        const QVariant colType = color.ColType ? QVariant(*color.ColType) : QVariant(QMetaType(QMetaType::Int));
        const Status written =
            isNew ? FSql.execExpecting(QStringLiteral("insert into KmBasicColor (MID,cBranchCode,iSerialNo,cColorNo,"
                                                      "cColor,cColorEN,iColType) values (?,?,?,?,?,?,?)"),
                                       {color.MID, DbConstants::DefaultBranchCode, color.SerialNo, number, name,
                                        color.ColorEN, colType},
                                       1)
                  : FSql.execExpecting(QStringLiteral("update KmBasicColor set iSerialNo=?,cColorNo=?,cColor=?,"
                                                      "cColorEN=?,iColType=? where MID=?"),
                                       {color.SerialNo, number, name, color.ColorEN, colType, color.MID}, 1);
        if (!written)
            return Result<TBasicColorSave>::failure(written.code(), written.message());
        return TBasicColorSave::Saved;
    });
}

Status BasicColorRepository::Remove(const QString& mid) const
{
    return Status::from(FSql.exec(QStringLiteral("delete from KmBasicColor where MID=?"), {mid}));
}
