#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What a file looked like at one moment: its last-write time to the nanosecond and its
// size. Two saves within one second, or a save that keeps the size, still differ.
struct TFileState
{
    qint64 MTimeNs = 0; // nanoseconds since the epoch
    qint64 Size = 0;

    // The state of `path` now; nothing when it does not exist or is not a regular file.
    static std::optional<TFileState> Of(const QString& path);

    bool operator==(const TFileState&) const = default;
};
