#pragma once

#include "base/Result.h"
#include "db/SqlCondition.h"

#include <QList>
#include <QString>
#include <QVariant>

class SqlExecutor;

// A top node of a filter tree with its children; values are what the nodes stand for.
struct TFilterNode
{
    QVariant Value;           // a year (null: none), a category
    QList<QVariant> Children; // months, seasons (null: none), series
};

// What the filter page of a record list offers, read from the list's table.
namespace TListFilterData {

// Years with their months of a date column (ascending), of the rows `fixed` admits.
[[nodiscard]] Result<QList<TFilterNode>> ModifyMonths(const SqlExecutor& sql, const QString& table,
                                                      const QString& column, const SqlCondition& fixed);
// Years (newest first; null for rows without a year) with their seasons (null for none).
[[nodiscard]] Result<QList<TFilterNode>> SaleSeasons(const SqlExecutor& sql, const QString& table);
// The categories below the root "款式" with their series; names repeated are dropped.
[[nodiscard]] Result<QList<TFilterNode>> StyleTypes(const SqlExecutor& sql);
// The distinct brands of a column, null and "" as "" (once).
[[nodiscard]] Result<QStringList> Brands(const SqlExecutor& sql, const QString& table, const QString& column);

} // namespace TListFilterData
