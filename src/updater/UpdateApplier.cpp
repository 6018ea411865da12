#include "updater/UpdateApplier.h"

#include "updater/TUpdateError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString BackupSuffix = QStringLiteral(".torvane-old");

// One line per planned change, written before the first one is made:
//   D <folder>          a folder this apply creates
//   F <0|1> <target>    a file it places; 1 when an old file is set aside
struct Plan
{
    QStringList Folders;
    QList<std::pair<bool, QString>> Files;

    QByteArray toText() const
    {
        QByteArray text;
        for (const QString& f : Folders)
            text += "D\t" + f.toUtf8() + '\n';
        for (const auto& [hasOld, target] : Files)
            text += QByteArray("F\t") + (hasOld ? '1' : '0') + '\t' + target.toUtf8() + '\n';
        return text;
    }

    static Plan parse(const QByteArray& text)
    {
        Plan plan;
        const QList<QByteArray> lines = text.split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 2 && f[0] == "D")
                plan.Folders.append(QString::fromUtf8(f[1]));
            else if (f.size() == 3 && f[0] == "F")
                plan.Files.append({f[1] == "1", QString::fromUtf8(f[2])});
        }
        return plan;
    }
};

// Puts every planned file back as it was, whether or not its renames
// happened, then removes the folders that were made (if empty).
void undo(const Plan& plan)
{
    for (auto it = plan.Files.crbegin(); it != plan.Files.crend(); ++it) {
        const auto& [hasOld, target] = *it;
        const QString backup = target + BackupSuffix;
        if (hasOld) {
            // Without its backup the old file was never moved: it is still in place.
            if (QFileInfo::exists(backup)) {
                QFile::remove(target);
                QFile::rename(backup, target);
            }
        } else {
            QFile::remove(target);
        }
    }
    for (auto it = plan.Folders.crbegin(); it != plan.Folders.crend(); ++it)
        QDir().rmdir(*it);
}
} // namespace

UpdateApplier::UpdateApplier(QString installDir, QString stagingDir, QString journalPath)
    : FInstallDir(std::move(installDir)), FStagingDir(std::move(stagingDir)), FJournalPath(std::move(journalPath))
{
}

Status UpdateApplier::apply(const QStringList& paths)
{
    recover();
    const QDir install(FInstallDir);
    const QDir staging(FStagingDir);
    Plan plan;
    for (const QString& path : paths) {
        const QFileInfo target(install.filePath(path));
        if (target.isDir() && !target.isSymLink())
            return Status::failure(int(TUpdateError::FileError),
                                   QStringLiteral("%1 is a folder in the installation").arg(path));
        QStringList missing;
        for (QFileInfo dir(target.path()); !dir.exists() && !plan.Folders.contains(dir.filePath());
             dir = QFileInfo(dir.path()))
            missing.prepend(dir.filePath());
        plan.Folders += missing;
        const bool hasOld = target.exists() || target.isSymLink();
        // A backup left by an earlier run must not be taken for this one's.
        if (hasOld)
            QFile::remove(target.filePath() + BackupSuffix);
        plan.Files.append({hasOld, target.filePath()});
    }

    QDir().mkpath(QFileInfo(FJournalPath).path());
    QSaveFile journal(FJournalPath);
    if (!journal.open(QIODevice::WriteOnly) || journal.write(plan.toText()) < 0 || !journal.commit())
        return Status::failure(int(TUpdateError::FileError),
                               QStringLiteral("cannot write the journal %1").arg(FJournalPath));

    auto fail = [&](const QString& message) {
        undo(plan);
        QFile::remove(FJournalPath);
        return Status::failure(int(TUpdateError::FileError), message);
    };
    for (const QString& folder : std::as_const(plan.Folders))
        if (!QDir().mkdir(folder))
            return fail(QStringLiteral("cannot create folder %1").arg(folder));
    for (int i = 0; i < paths.size(); ++i) {
        const auto& [hasOld, target] = plan.Files[i];
        if (hasOld) {
            if (!QFile::rename(target, target + BackupSuffix))
                return fail(QStringLiteral("cannot set %1 aside").arg(paths[i]));
        }
        if (!QFile::rename(staging.filePath(paths[i]), target))
            return fail(QStringLiteral("cannot replace %1").arg(paths[i]));
    }
    // Removing the journal commits the update; the old files are only leftovers now.
    if (!QFile::remove(FJournalPath))
        return fail(QStringLiteral("cannot finish the journal %1").arg(FJournalPath));
    for (const auto& [hasOld, target] : std::as_const(plan.Files))
        if (hasOld)
            QFile::remove(target + BackupSuffix);
    return {};
}

bool UpdateApplier::recover()
{
    QFile journal(FJournalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    undo(Plan::parse(journal.readAll()));
    journal.close();
    QFile::remove(FJournalPath);
    return true;
}
