/*
 * Searches the /proc descriptor tables of other processes for a link that resolves to the given
 * file.
 */
#include "platform/OpenFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits.h>
#include <unistd.h>

namespace {
QString linkTarget(const QByteArray& link)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof(buffer) - 1);
    // readlink does not terminate the buffer, so `n` gives the length. An error gives an empty
    // string, which never equals a non-empty target.
    return n > 0 ? QString::fromLocal8Bit(buffer, int(n)) : QString();
}
} // namespace

bool IsFileOpenElsewhere(const QString& path)
{
    // Links are resolved here just as the kernel resolves descriptor links. A missing file has no
    // canonical path and counts as not open.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        // /proc also lists non-numeric entries such as "self". The own pid is skipped so this
        // process's handles do not count.
        if (pid == self || pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
        // Another user's descriptors are not readable; listing them fails and they are skipped.
        const QStringList fds = QDir(fdFolder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : fds)
            if (linkTarget(QFile::encodeName(fdFolder + QLatin1Char('/') + fd)) == target)
                return true;
    }
    return false;
}
