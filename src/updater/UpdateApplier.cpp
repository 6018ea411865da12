#include "updater/UpdateApplier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString BackupSuffix = QStringLiteral(".torvane-old");
}

UpdateApplier::UpdateApplier(QString installDir, QString stagingDir)
    : FInstallDir(std::move(installDir)), FStagingDir(std::move(stagingDir))
{
}

Status UpdateApplier::apply(const QStringList& paths)
{
    FDone.clear();
    FCreatedFolders.clear();
    const QDir install(FInstallDir);
    const QDir staging(FStagingDir);
    for (const QString& path : paths) {
        Step step{install.filePath(path), QString(), staging.filePath(path)};
        const QFileInfo target(step.Target);

        // Create missing folders one level at a time, so that a roll-back
        // removes exactly the ones this update made.
        QStringList missing;
        for (QFileInfo dir(target.path()); !dir.exists(); dir = QFileInfo(dir.path()))
            missing.prepend(dir.filePath());
        for (const QString& dir : std::as_const(missing)) {
            if (!QDir().mkdir(dir)) {
                rollBack();
                return Status::failure(1, QStringLiteral("cannot create folder %1").arg(dir));
            }
            FCreatedFolders.append(dir);
        }

        if (target.exists() || target.isSymLink()) {
            if (target.isDir() && !target.isSymLink()) {
                rollBack();
                return Status::failure(1, QStringLiteral("%1 is a folder in the installation").arg(path));
            }
            step.Backup = step.Target + BackupSuffix;
            QFile::remove(step.Backup);
            if (!QFile::rename(step.Target, step.Backup)) {
                rollBack();
                return Status::failure(1, QStringLiteral("cannot set %1 aside").arg(path));
            }
        }
        if (!QFile::rename(step.Staged, step.Target)) {
            if (!step.Backup.isEmpty())
                QFile::rename(step.Backup, step.Target);
            rollBack();
            return Status::failure(1, QStringLiteral("cannot replace %1").arg(path));
        }
        FDone.append(step);
    }
    for (const Step& step : std::as_const(FDone))
        if (!step.Backup.isEmpty())
            QFile::remove(step.Backup);
    return {};
}

void UpdateApplier::rollBack()
{
    for (auto it = FDone.crbegin(); it != FDone.crend(); ++it) {
        // The new file goes back to staging, so a retry needs no new download.
        QFile::rename(it->Target, it->Staged);
        if (!it->Backup.isEmpty())
            QFile::rename(it->Backup, it->Target);
    }
    for (auto it = FCreatedFolders.crbegin(); it != FCreatedFolders.crend(); ++it)
        QDir().rmdir(*it);
    FDone.clear();
    FCreatedFolders.clear();
}
