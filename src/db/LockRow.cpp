#include "db/LockRow.h"

#include "db/DbErrors.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

QString LockRow::NameOf(TLockRow lock)
{
    switch (lock) {
    case TLockRow::SheetNumbers:
        return QStringLiteral("KmTemplete.Numbers");
    case TLockRow::FileNames:
        return QStringLiteral("NAD_File.Names");
    }
    return QString();
}

Status LockRow::Take(const SqlExecutor& executor, TLockRow lock)
{
    if (!TransactionGuard::isOpen(executor))
        return Status::failure(TDbError::Refused, QStringLiteral("A lock row is taken inside a transaction only."));
    // The row is made on first use; writing it (new or not) holds its row lock until the
    // transaction ends.
    return Status::from(executor.exec(
        QStringLiteral("INSERT INTO KmLockRow (cName, n) VALUES (?, 1) ON DUPLICATE KEY UPDATE n = n + 1"),
        {NameOf(lock)}));
}
