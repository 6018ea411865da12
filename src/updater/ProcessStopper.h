#pragma once

#include <QList>
#include <QString>

// Ends the running copies of the main program before its files are replaced.
// Only processes of the same user whose executable is the given file are
// ended (SIGTERM, then SIGKILL after a grace period): copies of the program
// from other installations are left alone.
namespace ProcessStopper {

// Process ids of the same user whose /proc/<pid>/exe resolves to `program`.
QList<qint64> findByExecutable(const QString& program);

// Ends them; returns false when one is still running after the grace period.
bool stopAll(const QString& program, int graceMs = 5000);

} // namespace ProcessStopper
