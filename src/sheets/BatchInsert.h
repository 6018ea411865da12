#pragma once

#include "base/Result.h"

#include <QString>
#include <QVariantList>

class SqlExecutor;

namespace BatchInsert {

// Rows per INSERT statement: keeps a statement well below the server's packet and
// placeholder limits while a few hundred rows still need only a few round trips.
inline constexpr int RowsPerStatement = 500;

// Inserts `values` (`width` per row, in the order of `rowTemplate`'s placeholders) with
// multi-row statements `head` + "rowTemplate,rowTemplate,…" of at most RowsPerStatement rows.
// Run it inside the caller's transaction: a failure part-way leaves earlier batches written.
[[nodiscard]] Status Run(const SqlExecutor& sql, const QString& head, const QString& rowTemplate, int width,
                         const QVariantList& values);

} // namespace BatchInsert
