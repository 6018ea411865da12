/*
 * Keeps the release stamp in a one-line key=value file. ReadStamp scans for a "Sync" key compared
 * without case. WriteStamp replaces the whole file through QSaveFile, so a failed write leaves the
 * old stamp in place.
 */
#include "config/SyncFile.h"
#include "base/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString SyncFile::defaultPath()
{
    return AppPaths::path(QStringLiteral("Assistant/Upgrade/Sync.dat"));
}

QString SyncFile::ReadStamp(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Splitting on '\n' and trimming removes a trailing '\r', so CRLF files read correctly.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 skips lines that start with '=', and the first match wins; " sync = 42 " gives
        // "42".
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("Sync"), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

bool SyncFile::WriteStamp(const QString& fileName, const QString& stamp)
{
    // A line break in the stamp would split it across lines, and ReadStamp would later return only
    // its first part.
    if (stamp.contains(QLatin1Char('\n')) || stamp.contains(QLatin1Char('\r')))
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("Sync=" + stamp.toUtf8() + "\r\n");
    return file.commit();
}
