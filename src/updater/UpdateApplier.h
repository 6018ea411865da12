#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>

// Moves staged files over the installation, all or nothing. Each file replaces
// its target by a rename (so running programs, this updater included, keep
// their open copy); the old file is kept as a backup until every file is in
// place. On any failure every change is undone in reverse order, including
// folders created for new files, and the installation is as it was.
class UpdateApplier
{
public:
    UpdateApplier(QString installDir, QString stagingDir);

    // `paths` are relative to both folders, with '/' separators.
    Status apply(const QStringList& paths);

private:
    struct Step
    {
        QString Target;
        QString Backup; // empty: the target did not exist before
        QString Staged;
    };

    void rollBack();

    QString FInstallDir;
    QString FStagingDir;
    QList<Step> FDone;
    QStringList FCreatedFolders;
};
