#pragma once

#include "base/Result.h"

class SqlExecutor;

// The named server locks, as rows of KmLockRow (a Galera node refuses GET_LOCK). The
// names are a fixed list, so that a misspelt name can never be a lock nobody else takes.
enum class TLockRow
{
    // Creating a process sheet: its number must not exist yet and, unless several sheets
    // may share a style number, neither may its style number on another sheet.
    SheetNumbers,
    // Creating or renaming a stored file: capture finds files by name, so a name is used once.
    FileNames,
};

namespace LockRow {

// The row's name in KmLockRow.
QString NameOf(TLockRow lock);

// Takes `lock` for the rest of the transaction open on `executor`: a second transaction
// that takes it waits until this one commits or rolls back (on a cluster one of the two
// fails certification instead, and its retry repeats its checks). Take it as the
// transaction's first statement and make the checks it guards locking reads
// (SELECT … FOR UPDATE), so that they see what the previous holder committed. Fails
// outside a transaction, where the lock would end with the statement.
[[nodiscard]] Status Take(const SqlExecutor& executor, TLockRow lock);

} // namespace LockRow
