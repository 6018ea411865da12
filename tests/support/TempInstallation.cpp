/*
 * Makes a temporary copy of the staged installation. The constructor copies the tree into the
 * QTemporaryDir and records whether that worked, and path resolves names inside the copy.
 */
#include "support/TempInstallation.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// Returns false if the source is missing or at the first file that fails to copy. Folders are
// checked before the executable test, so they are always recreated, even when empty.
bool copyTree(const QString& from, const QString& to, bool copyBinaries)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString target = to + QLatin1Char('/') + src.relativeFilePath(fi.filePath());
        if (fi.isDir()) {
            QDir().mkpath(target);
            continue;
        }
        if (!copyBinaries && fi.isExecutable())
            continue;
        // Creates the parent folder as well, in case the file is listed before its folder.
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, which is fine here because the target tree starts empty.
        if (!QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}
} // namespace

TempInstallation::TempInstallation(bool copyBinaries)
{
    // The && skips the copy when no temporary folder could be made.
    FValid = FDir.isValid() && copyTree(TestEnvironment::installDir(), FDir.path(), copyBinaries);
}

QString TempInstallation::path(const QString& relative) const
{
    return QDir(FDir.path()).filePath(relative);
}
