/*
 * Refreshes the cached avatar file from the user's stored picture, keeping the old file only when
 * the database gives no answer.
 */
#include "core/users/TAvatarCache.h"

#include "core/account/TAvatarFile.h"
#include "core/users/TUserRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString TAvatarCache::FetchUserPicture(const TDMSystem& dm, const QString& userCode)
{
    const QString path = TAvatarFile::PathFor(userCode);
    // An empty path means there is no place to cache, so nothing is fetched.
    if (path.isEmpty())
        return QString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const Result<QByteArray> stored = TUserRepository(dm).Avatar(userCode.trimmed());
    // Without an answer from the database the old copy is better than none.
    if (!stored.ok())
        return TAvatarFile::ExistingPathFor(userCode);
    QFile::remove(path);
    if (stored.value().isEmpty())
        return QString();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves no partial avatar.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(stored.value()) != stored.value().size() || !file.commit())
        return QString();
    return path;
}
