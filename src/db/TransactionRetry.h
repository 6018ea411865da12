#pragma once

#include "base/Result.h"
#include "db/DbErrorMessage.h"
#include "db/SqlExecutor.h"
#include "db/TransactionGuard.h"

#include <functional>

namespace TransactionRetry {

// Whether a failure means "the server refused this transaction, run it again": a
// deadlock it broke, which is also how a cluster node reports a failed certification.
inline bool IsRetryable(int code)
{
    return code == DbErrorMessage::Deadlock;
}

// Runs `work` as one transaction on `executor` and commits it. A transaction the server
// refused runs again, up to `attempts` times in all, so that `work` repeats its checks on
// what the other transaction committed. Inside a transaction the caller opened, `work`
// runs once and joins it: the refusal ended the caller's transaction too, so the retry
// belongs to the caller.
template <typename T>
Result<T> Run(const SqlExecutor& executor, const std::function<Result<T>()>& work, int attempts = 3)
{
    const bool nested = TransactionGuard::isOpen(executor);
    for (int attempt = 1;; ++attempt) {
        TransactionGuard transaction(executor);
        Result<T> result = work();
        Status committed = result ? transaction.commit() : Status();
        if (result && committed)
            return result;
        const int code = result ? committed.code() : result.code();
        if (nested || attempt >= attempts || !IsRetryable(code))
            return result ? Result<T>::failure(committed.code(), committed.message()) : result;
    }
}

} // namespace TransactionRetry
