#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The 7z archives of update packages, made and read by the `7zz` program. It
// is always run with an argument list, never through a shell.
namespace SevenZip {

struct Entry
{
    QString Path;
    QString Attributes;
    bool IsFolder = false;
    // 7-Zip marks symbolic links with an 'l' in the Unix part of the attributes.
    bool IsLink = false;
};

// Packs the named files of `folder` (names relative to it) into `archive`.
Status create(const QString& archive, const QString& folder, const QStringList& names);
Result<QList<Entry>> list(const QString& archive);
Status extract(const QString& archive, const QString& outputFolder);

} // namespace SevenZip
