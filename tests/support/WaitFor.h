#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// Polls `condition` until it holds or `timeoutMs` pass; false on time-out. For what another
// process or thread brings about (no events of this thread are processed meanwhile).
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}
