/*
 * File helpers for the updater tests. writeFile creates the parent folders and replaces any
 * earlier content. readFile marks a file that cannot be opened instead of failing. snapshot gives
 * a whole tree as a map, so two trees can be compared with one equality check.
 */
#include "UpdaterTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

void UpdaterTestSupport::writeFile(const QString& path, const QByteArray& content, bool executable)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE in a void function returns only from this helper; the calling test goes on
    // running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

QByteArray UpdaterTestSupport::readFile(const QString& path)
{
    QFile file(path);
    // The "<missing>" marker makes a comparison with expected content fail and shows why in the
    // output.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QMap<QString, QByteArray> UpdaterTestSupport::snapshot(const QString& root)
{
    QMap<QString, QByteArray> result;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = base.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            result.insert(rel + QLatin1Char('/'), QByteArray());
        else
            result.insert(rel, readFile(it.filePath()));
    }
    return result;
}
