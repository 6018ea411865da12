/*
 * Writes KmPicture pictures out as files. ExportPicture reads one row by key, checks that the
 * format is exported and that the stored name is a plain file name, then writes through QSaveFile.
 * FetchUserPicture refreshes the user's picture file under the installation's Resource folder.
 */
#include "pictures/TPictureFiles.h"

#include "base/AppPaths.h"
#include "base/UserCode.h"
#include "files/TLocalNames.h"
#include "pictures/PictureError.h"
#include "pictures/PictureFormat.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSqlRecord>

Result<QString> TPictureFiles::ExportPicture(const QString& folder, const QString& pictureMid) const
{
    using R = Result<QString>;
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT MID, cPictureName, iPicture FROM %1 WHERE MID = ?")
                            .arg(FDb.PictureTable(QStringLiteral("KmPicture"))),
                        {pictureMid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // A missing row and an empty picture are both refused as EmptyPicture.
    const QByteArray picture = rows->isEmpty() ? QByteArray() : rows->first().value(2).toByteArray();
    if (picture.isEmpty())
        return R::failure(TPictureError::EmptyPicture, QString());
    const QString extension = PictureFormat::ExportExtension(PictureFormat::Of(picture));
    if (extension.isEmpty())
        return R::failure(TPictureError::NotExported, PictureFormat::Of(picture));
    QString name = rows->first().value(1).toString();
    if (name.isEmpty())
        name = rows->first().value(0).toString();
    // The stored name itself must be a plain name ("..", "a/b" are refused, not repaired).
    const QString fileName = name + QLatin1Char('.') + extension;
    const Result<QString> path = TLocalNames::PathInFolder(folder, fileName);
    if (!TLocalNames::IsPlainFileName(name) || !path)
        return R::failure(TPictureError::UnsafeName, name);
    // The user's own folder, the user's own file: written whole or not at all.
    QSaveFile file(path.value());
    // QSaveFile writes to a temporary file and only commit replaces the target, so any failure
    // before commit leaves the target as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() || !file.commit())
        return R::failure(TPictureError::WriteFailed, file.errorString());
    // Only the file name is returned, not the full path.
    return fileName;
}

Result<QString> TPictureFiles::FetchUserPicture(const QString& userCode) const
{
    using R = Result<QString>;
    // An unusable code is not an error: it yields an empty path, the same as for a user with no
    // picture.
    if (!IsValidUserCode(userCode) || !TLocalNames::IsPlainFileName(userCode))
        return QString();
    const QString folder = AppPaths::ensureDir(QStringLiteral("Resource/") + userCode);
    const QString path = QDir(folder).filePath(userCode + QStringLiteral(".png"));
    // The old file is removed first, so a user whose picture is gone from the database keeps no
    // stale file.
    QFile::remove(path);
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT iPicture FROM %1 WHERE LID = ? LIMIT 1")
                            .arg(FDb.PictureTable(QStringLiteral("KmPicture"))),
                        {userCode});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    const QByteArray picture = rows->isEmpty() ? QByteArray() : rows->first().value(0).toByteArray();
    if (picture.isEmpty())
        return QString();
    if (const Status written = TLocalNames::WritePrivateFile(path, picture); !written)
        return R::failure(TPictureError::WriteFailed, written.message());
    return path;
}
