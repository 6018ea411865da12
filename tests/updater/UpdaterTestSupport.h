#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Small file helpers of the updater tests.
namespace UpdaterTestSupport {

void writeFile(const QString& path, const QByteArray& content, bool executable = false);
QByteArray readFile(const QString& path);
// Every file and folder below `root` ("dir/" for folders), with file contents.
QMap<QString, QByteArray> snapshot(const QString& root);

} // namespace UpdaterTestSupport
