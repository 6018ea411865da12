#pragma once

#include "base/Result.h"
#include "lists/TListChoices.h"

#include <QDate>
#include <QDateTime>
#include <functional>

// The server's days behind the date presets "今天", "最近三天" and "最近一周", shared by
// every list. The server is asked once per day of the client: the difference between the
// two clocks is kept, so that after midnight "今天" is the new day without a query per
// click, and a client whose clock is wrong still lists by the server's days.
class TPresetDates
{
public:
    // The server's wall-clock time (ServerClock::now); the client's (local) clock.
    using ServerClock = std::function<Result<QDateTime>()>;
    using ClientClock = std::function<QDateTime()>;

    explicit TPresetDates(ServerClock server, ClientClock client = {});

    [[nodiscard]] Result<QDate> Today();
    // The first and last day of a preset other than None and Custom.
    [[nodiscard]] Result<QPair<QDate, QDate>> Range(TDatePreset preset);

private:
    ServerClock FServer;
    ClientClock FClient;
    QDate FReadOnClientDay;
    qint64 FOffsetMs = 0; // server wall clock minus client wall clock
};
