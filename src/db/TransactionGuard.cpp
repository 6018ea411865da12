/*
 * Keeps a count of open guards for each thread and connection name, so that only the outermost
 * guard starts and ends the real transaction. Inner guards only change the count. An inner
 * rollback marks the transaction rollback-only, and the outermost commit then rolls back and
 * reports Refused. An entry is removed once the count returns to zero or the start fails.
 */
#include "db/TransactionGuard.h"

#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
struct OpenTransaction
{
    // Guards now open on this connection; 0 means no transaction.
    int depth = 0;
    bool rollbackOnly = false;
};
// Connections belong to one thread, and so does this book-keeping.
thread_local QHash<QString, OpenTransaction> openTransactions;
} // namespace

TransactionGuard::TransactionGuard(const SqlExecutor& executor) : FConnectionName(executor.connectionName())
{
    // operator[] creates a zeroed entry, so a failed start below must remove it again.
    OpenTransaction& open = openTransactions[FConnectionName];
    if (open.depth == 0) {
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        if (!db.isOpen()) {
            FStartStatus =
                Status::failure(TDbError::NotConnected, QStringLiteral("The database connection is not open."));
            openTransactions.remove(FConnectionName);
            return;
        }
        if (!db.transaction()) {
            FStartStatus = Status::failure(DbErrorMessage::code(db.lastError()), DbErrorMessage::text(db.lastError()));
            openTransactions.remove(FConnectionName);
            return;
        }
        open.rollbackOnly = false;
        FOutermost = true;
    }
    ++open.depth;
    FActive = true;
}

bool TransactionGuard::isOpen(const SqlExecutor& executor)
{
    return openTransactions.value(executor.connectionName()).depth > 0;
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

Status TransactionGuard::commit()
{
    if (!FActive)
        return FStartStatus.ok() ? Status::failure(TDbError::Refused, QStringLiteral("No open transaction."))
                                 : FStartStatus;
    OpenTransaction& open = openTransactions[FConnectionName];
    FActive = false;
    --open.depth;
    // An inner commit only lowers the count; the outermost guard decides.
    if (!FOutermost)
        return {};
    const bool rollbackOnly = open.rollbackOnly;
    // The entry is cleared before the server calls, so a failing commit still leaves the
    // connection free for a new outermost guard.
    openTransactions.remove(FConnectionName);
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    if (rollbackOnly) {
        db.rollback();
        return Status::failure(TDbError::Refused, QStringLiteral("Part of the operation failed; nothing was saved."));
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        return Status::failure(DbErrorMessage::code(error), DbErrorMessage::text(error));
    }
    return {};
}

void TransactionGuard::rollback()
{
    if (!FActive)
        return;
    FActive = false;
    OpenTransaction& open = openTransactions[FConnectionName];
    --open.depth;
    if (!FOutermost) {
        // e.g. outer at depth 1, inner at 2: this rollback leaves depth 1 and sets the flag, and
        // the outer commit() then rolls back.
        open.rollbackOnly = true;
        return;
    }
    openTransactions.remove(FConnectionName);
    QSqlDatabase::database(FConnectionName, false).rollback();
}
