#pragma once

#include <QString>
#include <QStringList>

// The accounts of the messenger clients running on this desktop, from the
// helper library Resource/libdeskprobe.so (its export GetRuningQQ). A missing
// library, a missing export or no display give an empty list.
namespace TRunningQQ {

QString defaultLibrary();
QStringList List(const QString& libraryFile = defaultLibrary());
// The library's "#"-separated text as a list: without "#" one entry.
QStringList Split(const QByteArray& text);

} // namespace TRunningQQ
