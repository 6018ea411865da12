#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

// Moves staged files over the installation, all or nothing. Each file replaces
// its target by a rename (so running programs, this updater included, keep
// their open copy); the old file is kept beside it until every file is in
// place. The plan is written to a journal first: on any failure, and at the
// next start after a crash, every change is undone from it, including folders
// made for new files, and the installation is as it was.
class UpdateApplier
{
public:
    UpdateApplier(QString installDir, QString stagingDir, QString journalPath);

    // `paths` are relative to both folders, with '/' separators.
    Status apply(const QStringList& paths);

    // Undoes an apply that did not finish, if the journal says there was one.
    // Returns true when something was rolled back.
    bool recover();

private:
    QString FInstallDir;
    QString FStagingDir;
    QString FJournalPath;
};
