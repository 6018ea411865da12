#pragma once

#include <QString>
#include <QStringList>

// The desktop's application entries (*.desktop files of the XDG applications folders),
// read to give an assigned program the icon the desktop shows for it.
namespace TDesktopEntries {
// $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS folder's applications
// (defaults ~/.local/share and /usr/local/share:/usr/share).
QStringList ApplicationFolders();
// The Icon value (a theme name or a path) of the first entry whose Exec starts the
// program at `programPath`: the same file, or the same name found on PATH. Empty when
// no entry names it.
QString IconOfProgram(const QString& programPath, const QStringList& folders = ApplicationFolders());
// The program an Exec line starts (its first word, quotes removed).
QString ExecProgram(const QString& execLine);
} // namespace TDesktopEntries
