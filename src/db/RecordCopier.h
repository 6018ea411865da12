#pragma once

#include "base/Result.h"

#include <QStringList>
#include <QVariantMap>

class SqlExecutor;

// What a whole-row copy changes: columns set to new values, columns set to the server's
// time, and columns cleared. Every other column keeps the source row's value.
struct RecordCopyChanges
{
    QVariantMap Values;
    QStringList ServerTimeColumns;
    QStringList NullColumns;

    // The whole copy of a process sheet: new sheet and style number and maker, audit,
    // release, process, order and material states and delivery dates cleared.
    static RecordCopyChanges ProcessSheet(const QString& sheetNo, const QString& styleNo, const QString& maker);
    // The whole copy of a style: new style number and maker, audit and release cleared.
    static RecordCopyChanges Style(const QString& styleNo, const QString& maker);
};

// Duplicates one record with all its columns under a new key. The copy is one
// INSERT ... SELECT with the table's explicit column list inside a transaction, so two
// users copying the same record at once never see each other's half-made rows (the
// staging twin is not needed for it).
namespace RecordCopier {

// Copies the row `sourceMid` of `table` (a known table, any letter case) as `newMid`.
// Fails when the source row does not exist or a changed column is not in the table.
[[nodiscard]] Status CopyRecord(const SqlExecutor& executor, const QString& table, const QString& sourceMid,
                                const QString& newMid, const RecordCopyChanges& changes);

// Copies the child rows of `sourceLid` in each of `tables` under `targetLid` through the
// stored procedure SP_UpdateData, all tables in one transaction.
[[nodiscard]] Status CopyChildRows(const SqlExecutor& executor, const QString& sourceLid, const QString& targetLid,
                                   const QStringList& tables);

} // namespace RecordCopier
