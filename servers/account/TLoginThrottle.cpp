/*
 * Keeps a failure count per account in a hash and turns it into a wait. admit computes the wait
 * for the next check and reserves a time slot for it, recordFailure and recordSuccess update or
 * drop the entry, and forgetStale bounds the hash size.
 */
#include "TLoginThrottle.h"

qint64 TLoginThrottle::delayFor(int failures) const
{
    if (failures < FPolicy.freeFailures)
        return 0;
    qint64 delay = FPolicy.baseDelayMs;
    // Doubles once per failure past the free ones; with the defaults, 3 failures give 500 ms, 4
    // give 1000 and 6 give 4000, where the cap ends the loop.
    for (int i = FPolicy.freeFailures; i < failures && delay < FPolicy.maxDelayMs; ++i)
        delay *= 2;
    return qMin(delay, FPolicy.maxDelayMs);
}

qint64 TLoginThrottle::admit(const QString& account, qint64 nowMs)
{
    auto it = FEntries.find(account);
    if (it == FEntries.end())
        return 0;
    if (nowMs - it->lastFailureMs > FPolicy.forgetAfterMs) {
        FEntries.erase(it);
        return 0;
    }
    const qint64 delay = delayFor(it->failures);
    if (delay == 0)
        return 0;
    // Checks of one account queue behind its last reserved slot. A second check at the same moment
    // as a first that reserved 4000 ms would wait 8000, which is over maxWaitMs 4500, so it is
    // refused.
    const qint64 start = qMax(nowMs, it->busyUntilMs);
    const qint64 wait = start + delay - nowMs;
    if (wait > FPolicy.maxWaitMs)
        return -1;
    it->busyUntilMs = start + delay;
    return wait;
}

void TLoginThrottle::recordFailure(const QString& account, qint64 nowMs)
{
    if (!FEntries.contains(account) && FEntries.size() >= FPolicy.maxTrackedAccounts)
        forgetStale(nowMs);
    Entry& e = FEntries[account];
    ++e.failures;
    e.lastFailureMs = nowMs;
}

void TLoginThrottle::recordSuccess(const QString& account)
{
    FEntries.remove(account);
}

void TLoginThrottle::forgetStale(qint64 nowMs)
{
    for (auto it = FEntries.begin(); it != FEntries.end();) {
        if (nowMs - it->lastFailureMs > FPolicy.forgetAfterMs)
            it = FEntries.erase(it);
        else
            ++it;
    }
    // Still full: drop the oldest half rather than grow without bound.
    if (FEntries.size() >= FPolicy.maxTrackedAccounts) {
        QList<qint64> times;
        for (const Entry& e : std::as_const(FEntries))
            times << e.lastFailureMs;
        std::sort(times.begin(), times.end());
        // The median time is the cut, and entries at or before it are dropped, so at least half
        // go.
        const qint64 cut = times.at(times.size() / 2);
        for (auto it = FEntries.begin(); it != FEntries.end();)
            it = it->lastFailureMs <= cut ? FEntries.erase(it) : std::next(it);
    }
}
