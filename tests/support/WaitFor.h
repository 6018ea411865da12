#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Polls `condition` until it holds or `timeoutMs` pass; false on time-out. For what another
// process or thread brings about (no events of this thread are processed meanwhile).
// The result must be checked: a time-out is a failure of the test, not a pause.
[[nodiscard]] inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
