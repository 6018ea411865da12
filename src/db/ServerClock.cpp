/*
 * Reads the server's clock as formatted text on the given connection and parses it into a
 * QDateTime marked UTC, so no conversion to the client's zone is applied.
 */
#include "db/ServerClock.h"

#include "db/DbErrors.h"
#include "db/SqlExecutor.h"

Result<QDateTime> ServerClock::now(const SqlExecutor& executor)
{
    // Read as text so the client's own time zone can never shift the server's clock.
    Result<QVariant> v =
        executor.scalar(QStringLiteral("select DATE_FORMAT(now(3), '%Y-%m-%d %H:%i:%s.%f') as ServerTime"));
    if (!v)
        return Result<QDateTime>::failure(v.code(), v.message());
    // %f gives six fraction digits. left(23) keeps the date, the time and three digits, which
    // "zzz" reads as milliseconds.
    const QString text = v.value().toString().left(23);
    const QDateTime t(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")),
                      QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss.zzz")), Qt::UTC);
    if (!t.isValid())
        return Result<QDateTime>::failure(TDbError::Refused,
                                          QStringLiteral("The server sent an unreadable time: %1").arg(text));
    return t;
}
