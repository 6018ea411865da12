#pragma once

#include "base/Result.h"

#include <QStringList>

class SqlExecutor;

// The columns of a table of the connection's current database, in table order, as the
// server reports them; the names are what statements built at run time may use.
namespace TableColumns {

Result<QStringList> of(const SqlExecutor& executor, const QString& table);

} // namespace TableColumns
