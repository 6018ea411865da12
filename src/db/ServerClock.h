#pragma once

#include "base/Result.h"

#include <QDateTime>

class SqlExecutor;

namespace ServerClock {

// The server's current wall-clock time (in the server's own zone) read on `executor`'s
// connection. The value carries Qt::UTC as its time zone so that no client zone or
// daylight-saving rule can shift it.
[[nodiscard]] Result<QDateTime> now(const SqlExecutor& executor);

} // namespace ServerClock
