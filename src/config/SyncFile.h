#pragma once

#include <QString>

// Assistant/Upgrade/Sync.dat: one line "Sync=<stamp>", the release stamp the
// version check returned first.
namespace SyncFile {

QString defaultPath();
// The stamp, or empty when the file or the line is missing.
QString ReadStamp(const QString& fileName);
// Replaces the file with one line "Sync=<stamp>" (atomically; folders created).
bool WriteStamp(const QString& fileName, const QString& stamp);

} // namespace SyncFile
