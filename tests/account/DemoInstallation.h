#pragma once

#include <QString>
#include <QTemporaryDir>

// A small installation in a temporary folder for the login widgets: the
// picture library, skins, region table and distributor record of this build,
// an empty language folder. Becomes the process's installation folder.
class DemoInstallation
{
public:
    DemoInstallation();
    ~DemoInstallation();
    QString root() const { return FDir.path(); }
    QString path(const QString& relative) const { return FDir.filePath(relative); }

private:
    QTemporaryDir FDir;
};
