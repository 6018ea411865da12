#pragma once

#include <QList>
#include <QString>

// Processes of the current user found by executable name: `name` matches a
// process whose executable file name or whole executable path equals it
// without regard to case; a trailing ".exe" on either side is ignored. The
// calling process itself never matches. Only the names are compared, so a
// program of the same name in another folder counts.

// The first matching process id, or 0.
qint64 FindProcessByName(const QString& name);

// Every matching process id.
QList<qint64> FindProcessesByName(const QString& name);

// Ends every matching process: SIGTERM, then SIGKILL for those still running
// after `graceMs`. Returns how many were signalled.
int KillProcessByName(const QString& name, int graceMs = 3000);

// Processes of the current user (not the calling one) whose executable is the
// file `path`, compared exactly after resolving links: a copy of the program
// in another folder, or under another case, does not count.
QList<qint64> FindProcessesByExecutable(const QString& path);

// Asks the given processes to end (SIGTERM) and returns at once; a program
// that handles the request may end through its own close path, or decline.
void RequestProcessesEnd(const QList<qint64>& pids);

// Ends the given processes: SIGTERM, then SIGKILL for those still running
// after `graceMs`. True when none is running any more (a SIGKILL is given a
// short while to take effect).
bool EndProcesses(const QList<qint64>& pids, int graceMs = 3000);
