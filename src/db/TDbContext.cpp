/*
 * Bundles a thread's connections with the user and a clock that is read from the server.
 */
#include "db/TDbContext.h"

#include "db/ServerClock.h"
#include "db/SqlIdentifiers.h"

TDbContext::TDbContext(SqlExecutor data, SqlExecutor picture, QString pictureDBName, QString userCode)
    : Data(std::move(data)), Picture(std::move(picture)), PictureDBName(std::move(pictureDBName)),
      UserCode(std::move(userCode))
{
    // The clock captures a copy of Data, which is already set by this point. A server error yields
    // an invalid time.
    Now = [clock = Data] {
        const Result<QDateTime> t = ServerClock::now(clock);
        return t ? t.value() : QDateTime();
    };
}

QString TDbContext::PictureTable(const QString& table) const
{
    return SqlIdentifiers::pictureTable(PictureDBName, table);
}
