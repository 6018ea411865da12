#pragma once

#include "base/IniDocument.h"
#include "base/Result.h"

#include <QString>
#include <optional>

// Whole-file reading and writing of an IniDocument, for files that are read
// once and written once (language files, grid and tile layouts) rather than
// per key as TIniFile does.
namespace IniDocumentFile {
// The parsed file; nothing when it does not exist or cannot be read.
std::optional<IniDocument> load(const QString& path);
// Replaces the file atomically, creating its folder when missing.
Status save(const IniDocument& doc, const QString& path);
// A value as an integer; `defaultValue` when missing or not a number.
int intValue(const IniDocument& doc, const QString& section, const QString& key, int defaultValue);
} // namespace IniDocumentFile
