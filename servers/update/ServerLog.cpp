/*
 * Builds the timestamped UTF-8 line outside the lock, then writes and flushes it under a static
 * mutex so that lines from concurrent callers do not interleave.
 */
#include "ServerLog.h"

#include <QDateTime>
#include <QMutex>
#include <cstdio>

void ServerLog::write(const QString& line)
{
    static QMutex mutex;
    const QByteArray text =
        (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + line + QLatin1Char('\n'))
            .toUtf8();
    QMutexLocker lock(&mutex);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}
