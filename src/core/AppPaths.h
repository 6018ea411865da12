#pragma once

#include <QString>

// Paths of the installation. Every path is relative to the installation folder
// (the folder of the main executable), never to the working directory.
namespace AppPaths {

// The installation folder. Programs installed under Assistant/<x>/ find it two
// levels up; setInstallDir() overrides it (tests, tools).
QString installDir();
void setInstallDir(const QString& dir);

// installDir() joined with a relative path written with '/' separators.
QString path(const QString& relative);

// Like path(), but creates the folder with all missing parents first.
QString ensureDir(const QString& relative);

} // namespace AppPaths
