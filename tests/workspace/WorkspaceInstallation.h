#pragma once

#include <QString>
#include <QTemporaryDir>

// A small installation in a temporary folder for the workspace: the picture
// libraries, skins and language files of this build. It becomes the
// process's installation folder while it lives.
class WorkspaceInstallation
{
public:
    WorkspaceInstallation();
    ~WorkspaceInstallation();
    QString root() const { return FDir.path(); }
    QString path(const QString& relative) const { return FDir.filePath(relative); }

private:
    QTemporaryDir FDir;
};
