/*
 * Stores and lists the anomaly notes kept in OperationLogFile, mapping each TExceptionType to and
 * from the name OperationLogWriter gives it. The seven kinds in AllTypes both filter the listing
 * and decode each row's type.
 */
#include "sheets/SheetAnomalies.h"

#include <QSqlRecord>

namespace {
constexpr TExceptionType AllTypes[] = {TExceptionType::etCAD,   TExceptionType::etGrading, TExceptionType::etMat,
                                       TExceptionType::etCloth, TExceptionType::etSize,    TExceptionType::etProcess,
                                       TExceptionType::etTemplate};
} // namespace

std::optional<TExceptionType> SheetAnomalies::TypeOf(const QString& name)
{
    // Scans AllTypes in order; a name that no kind bears gives nullopt.
    for (const TExceptionType type : AllTypes)
        if (OperationLogWriter::KindName(type) == name)
            return type;
    return std::nullopt;
}

Status SheetAnomalies::Add(const QString& recordMid, TExceptionType type, const QString& note) const
{
    return OperationLogWriter(FDb).WriteException(recordMid, type, note);
}

Result<QList<TAnomalyRecord>> SheetAnomalies::Records(const QString& recordMid, TAnomalyRecordMode mode) const
{
    // A file's notes include its owner's; a sheet's include its files'.
    const QString related = mode == TAnomalyRecordMode::File
                                ? QStringLiteral("SELECT LID FROM NAD_File WHERE MID = ?")
                                : QStringLiteral("SELECT MID FROM NAD_File WHERE LID = ?");
    QStringList names;
    // The first value binds LID = ? and the second binds the ? inside the related subquery, in the
    // order they appear in the statement.
    QVariantList values{recordMid, recordMid};
    // One placeholder and one name per kind, so the IN list has seven entries.
    for (const TExceptionType type : AllTypes) {
        names << QStringLiteral("?");
        values << OperationLogWriter::KindName(type);
    }
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT iSerialNo, cOperator, cDesc, cOperateType, cMaker, tMakeDate FROM OperationLogFile "
                       "WHERE (LID = ? OR LID IN (%1)) AND cOperateType IN (%2) ORDER BY iSerialNo, tMakeDate")
            .arg(related, names.join(QLatin1Char(','))),
        values);
    if (!rows)
        return Result<QList<TAnomalyRecord>>::failure(rows.code(), rows.message());
    QList<TAnomalyRecord> records;
    // Field indexes follow the SELECT order. Since the IN list uses the same names, TypeOf finds a
    // kind for every row returned.
    for (const QSqlRecord& r : rows.value())
        records << TAnomalyRecord{r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(),
                                  TypeOf(r.value(3).toString()), r.value(4).toString(), r.value(5).toDateTime()};
    return records;
}
