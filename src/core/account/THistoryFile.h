#pragma once

#include <QString>
#include <QStringList>

// Resource/history.dat: the user codes that logged in on this machine, one
// per line, in the order of their first successful login. Codes are compared
// exactly: codes differing only in case are different entries.
namespace THistoryFile {

QString defaultPath();
// Trimmed, non-empty lines without duplicates, in file order.
QStringList Load(const QString& fileName);
// Appends the code unless a line equals it; false only when writing failed.
bool Append(const QString& fileName, const QString& userCode);
// Deletes the file if it exists; false only when it exists and stays.
bool Clear(const QString& fileName);

} // namespace THistoryFile
