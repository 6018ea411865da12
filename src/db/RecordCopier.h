#pragma once

#include "base/Result.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

class SqlExecutor;

// A column computed from the source row: a fixed expression of this code (never a
// caller's text) over the source row `t`, with its values bound in order.
struct RecordCopyExpression
{
    QString Sql; // e.g. "CONCAT(t.cFileName, ?)"
    QVariantList Values;
};

// What a whole-row copy changes: columns set to new values, columns set to the server's
// time, columns cleared and columns computed from the source row. Every other column
// keeps the source row's value.
struct RecordCopyChanges
{
    QVariantMap Values;
    QStringList ServerTimeColumns;
    QStringList NullColumns;
    QHash<QString, RecordCopyExpression> Expressions;

    // The whole copy of a process sheet: new sheet and style number and maker, audit,
    // release, process, order and material states and delivery dates cleared.
    static RecordCopyChanges ProcessSheet(const QString& sheetNo, const QString& styleNo, const QString& maker);
    // The whole copy of a style: new style number and maker, audit and release cleared.
    static RecordCopyChanges Style(const QString& styleNo, const QString& maker);
    // A child row copied to another parent: the copying user and now as maker and time,
    // no modifier yet.
    static RecordCopyChanges ChildRow(const QString& maker);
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

// Copies every row of `table` whose LID is `sourceLid` under `targetLid`, each with a new
// key (UUID()) and `changes`, in one INSERT ... SELECT on the server: contents never pass
// through the client.
[[nodiscard]] Status CopyChildRecords(const SqlExecutor& executor, const QString& table, const QString& sourceLid,
                                      const QString& targetLid, const RecordCopyChanges& changes);

// Copies the child rows of `sourceLid` in each of `tables` under `targetLid` through the
// stored procedure SP_UpdateData, all tables in one transaction.
[[nodiscard]] Status CopyChildRows(const SqlExecutor& executor, const QString& sourceLid, const QString& targetLid,
                                   const QStringList& tables);

} // namespace RecordCopier
