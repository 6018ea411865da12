#pragma once

#include "base/Result.h"

#include <QString>

// Where stored attachments become local files, and under which names. Names come from the
// database, so each is reduced to one plain name inside its folder.
namespace AttachmentFiles {

// "TempLoadedAccessory" in the installation: attachments opened for editing.
QString LoadedFolder();

// A stored name as one plain file name: what follows the last '/' or '\\'; `fallback`
// when nothing usable remains ("..", empty).
QString PlainName(const QString& fileName, const QString& fallback);

// The name an attachment is opened under: its plain name with its key between "『" and
// "』" before the extension, which the watcher uses to store a saved copy back. When the
// stored type differs from the name's extension, "$<key>$<type>" replaces the extension
// first, so the file opens as its type.
[[nodiscard]] Result<QString> LoadedName(const QString& fileName, const QString& fileType, const QString& mid);

// Whether a program has the file open: an office lock file ".~lock.<name>#" beside it, or
// a process of the user holding it.
bool IsInUse(const QString& path);

} // namespace AttachmentFiles
