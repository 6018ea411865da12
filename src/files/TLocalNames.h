#pragma once

#include "base/Result.h"

#include <QString>

// Names that come from the database or a peer become files only as plain names
// inside the folder meant for them: "../x", "a/b", "..", "", NUL and over-long
// names are refused, never repaired into some other file.
namespace TLocalNames {
// True for a name that is one path component, not "." or "..", without NUL, '/'
// or '\\', at most 255 bytes in UTF-8.
bool IsPlainFileName(const QString& name);
// folder + "/" + name for a plain name; a refusal naming the name otherwise.
Result<QString> PathInFolder(const QString& folder, const QString& name);
// Creates `folder` (and parents) when missing and sets it to 0700.
Status EnsurePrivateFolder(const QString& folder);
// Writes `content` to `path` through a temporary file in the same folder, mode 0600
// (0400 when `readOnly`), replacing what was there.
Status WritePrivateFile(const QString& path, const QByteArray& content, bool readOnly = false);
} // namespace TLocalNames
