#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The ways real programs save a file on disk, so that capture meets each of them:
//   in-place         truncate and rewrite the file
//   office-rename    write a temporary file, move the old file aside, move the new one
//                    in, delete the old one
//   temp-rename      write a temporary file and rename it over the file
//   delete-recreate  delete the file, then create it anew
//   slow-chunked     rewrite in place in several chunks with pauses between them
namespace TDiskSave {
enum class TMode
{
    InPlace,
    OfficeRename,
    TempRename,
    DeleteRecreate,
    SlowChunked,
};
std::optional<TMode> ModeOf(const QString& name);
[[nodiscard]] Status Save(const QString& path, const QByteArray& content, TMode mode);
} // namespace TDiskSave
