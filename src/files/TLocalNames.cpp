/*
 * Turns names from the database into paths only after checking that each is a single path
 * component. It also writes folders and files with owner-only permissions. PathInFolder relies on
 * IsPlainFileName. WritePrivateFile writes through QSaveFile, so a failed write leaves the earlier
 * file in place.
 */
#include "files/TLocalNames.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace TLocalNames {
namespace {
// Counted in UTF-8 bytes, not characters: 100 Chinese characters take 300 bytes and are refused.
constexpr int MaxNameBytes = 255;

Status failure(const QString& message)
{
    return Status::failure(1, message);
}
} // namespace

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QChar(u'\0')) || name.contains(u'/') || name.contains(u'\\'))
        return false;
    return name.toUtf8().size() <= MaxNameBytes;
}

Result<QString> PathInFolder(const QString& folder, const QString& name)
{
    if (!IsPlainFileName(name))
        return Result<QString>::failure(1, QStringLiteral("not a plain file name: \"%1\"").arg(name));
    QString base = folder;
    // Trailing slashes are trimmed but a lone "/" is kept; "/tmp//" with "a" gives "/tmp/a".
    while (base.endsWith(u'/') && base.size() > 1)
        base.chop(1);
    return base + u'/' + name;
}

Status EnsurePrivateFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return failure(QStringLiteral("cannot create folder %1").arg(folder));
    // Owner read, write and execute only: mode 0700.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!QFile::setPermissions(folder, mode))
        return failure(QStringLiteral("cannot make folder %1 private").arg(folder));
    return {};
}

Status WritePrivateFile(const QString& path, const QByteArray& content, bool readOnly)
{
    // A read-only copy left by an earlier view must not block the new one.
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // Set before commit, so the file that replaces `path` already has mode 0600.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A short write fails before commit, and an uncommitted QSaveFile discards its temporary file,
    // so `path` keeps its old content.
    if (file.write(content) != content.size() || !file.commit())
        return failure(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // Read-only is applied only after commit. If this step fails, the new content stays at 0600.
    if (readOnly && !QFile::setPermissions(path, QFile::ReadOwner))
        return failure(QStringLiteral("cannot make %1 read-only").arg(path));
    return {};
}
} // namespace TLocalNames
