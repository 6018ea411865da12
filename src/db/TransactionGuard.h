#pragma once

#include "base/Result.h"

#include <QString>

class SqlExecutor;

// Runs everything between its construction and commit() as one transaction on one
// connection; destroyed without a successful commit() it rolls back, so an early return
// never leaves half a write. Guards nest: an inner guard joins the outer transaction, and
// an inner guard left without commit() makes the outer commit() fail.
class TransactionGuard
{
public:
    explicit TransactionGuard(const SqlExecutor& executor);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Whether a guard holds a transaction open on the executor's connection.
    static bool isOpen(const SqlExecutor& executor);

    // Whether the transaction could be started; commit() reports the same failure.
    bool isActive() const { return FActive; }
    [[nodiscard]] Status commit();
    void rollback();

private:
    QString FConnectionName;
    Status FStartStatus;
    bool FActive = false;
    bool FOutermost = false;
};
