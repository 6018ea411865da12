#pragma once

#include "base/Result.h"

#include <QString>

class SqlExecutor;

// Mirrors a logged-in account into the user table SysUserDef: a new row with
// every flag set when the code is not there yet, then the password and both
// rights brought up to date. Both statements run in one transaction.
namespace TLocalUserRegistry {

inline const QString BranchCode = QStringLiteral("{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}");

Status Register(const SqlExecutor& data, const QString& userCode, const QString& storedPassword, qint64 userRight,
                qint64 userTabRight);

} // namespace TLocalUserRegistry
