/*
 * Gives the server's today and the day ranges of the presets. The server clock is read only when
 * the client's date changes; otherwise the client clock is shifted by the kept offset.
 */
#include "lists/TPresetDates.h"

namespace {
// A wall-clock reading taken as UTC, so that two readings subtract without zone rules.
QDateTime wall(const QDateTime& t)
{
    return QDateTime(t.date(), t.time(), Qt::UTC);
}
} // namespace

TPresetDates::TPresetDates(ServerClock server, ClientClock client)
    : FServer(std::move(server)), FClient(client ? std::move(client) : [] { return QDateTime::currentDateTime(); })
{
}

Result<QDate> TPresetDates::Today()
{
    const QDateTime client = wall(FClient());
    // Example: client at 23:50, server at 00:05 the next day gives an offset of +15 min, so
    // "today" is the server's day. That offset is reused until the client's date changes.
    if (FReadOnClientDay != client.date()) {
        const Result<QDateTime> server = FServer();
        // Nothing is kept on failure, so the next call asks the server again.
        if (!server)
            return Result<QDate>::failure(server.code(), server.message());
        FOffsetMs = client.msecsTo(wall(server.value()));
        FReadOnClientDay = client.date();
    }
    return client.addMSecs(FOffsetMs).date();
}

Result<QPair<QDate, QDate>> TPresetDates::Range(TDatePreset preset)
{
    const Result<QDate> today = Today();
    if (!today)
        return Result<QPair<QDate, QDate>>::failure(today.code(), today.message());
    // ThreeDays goes back 2 days and Week goes back 6, both ends included (3 and 7 days). Any
    // other preset gives today alone.
    const int back = preset == TDatePreset::ThreeDays ? 2 : preset == TDatePreset::Week ? 6 : 0;
    return qMakePair(today.value().addDays(-back), today.value());
}
