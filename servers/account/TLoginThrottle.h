#pragma once

#include <QHash>
#include <QString>

// Slows repeated failed password checks of one account. After `freeFailures`
// failures in a row every further check of that account waits, doubling from
// `baseDelayMs` up to `maxDelayMs`; checks of one account are spaced out one
// after the other, so parallel attempts gain nothing. A success, or
// `forgetAfterMs` without a failure, clears the account's record. Times are
// passed in (milliseconds of a monotonic clock) so that the rules are testable.
class TLoginThrottle
{
public:
    struct Policy
    {
        int freeFailures = 3;
        qint64 baseDelayMs = 500;
        qint64 maxDelayMs = 4000;
        // A check that would have to wait longer than this is refused at once.
        qint64 maxWaitMs = 4500;
        qint64 forgetAfterMs = 15 * 60 * 1000;
        int maxTrackedAccounts = 10000;
    };

    TLoginThrottle() = default;
    explicit TLoginThrottle(const Policy& policy) : FPolicy(policy) {}

    // Milliseconds the check must wait before it runs, or -1 when it is refused.
    qint64 admit(const QString& account, qint64 nowMs);
    void recordFailure(const QString& account, qint64 nowMs);
    void recordSuccess(const QString& account);

private:
    struct Entry
    {
        int failures = 0;
        qint64 lastFailureMs = 0;
        qint64 busyUntilMs = 0;
    };
    qint64 delayFor(int failures) const;
    void forgetStale(qint64 nowMs);

    Policy FPolicy;
    QHash<QString, Entry> FEntries;
};
