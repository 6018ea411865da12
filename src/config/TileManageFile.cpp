/*
 * Reads and writes per-tile appearance overrides in an INI file with three sections, Caption,
 * Color and Size, each keyed by the tile name. Reads fall back when a key is absent or malformed,
 * so callers get a usable value or an explicit nullopt. Write stores all three values in one call,
 * SetSize changes only the size, and Reset deletes the whole file.
 */
#include "config/TileManageFile.h"
#include "base/AppPaths.h"

#include <QFile>

namespace {
const QString CaptionSection = QStringLiteral("Caption");
const QString ColorSection = QStringLiteral("Color");
const QString SizeSection = QStringLiteral("Size");
} // namespace

TTileManageFile::TTileManageFile(const QString& fileName) : FIni(fileName) {}

TTileManageFile TTileManageFile::forInstallation()
{
    return TTileManageFile(AppPaths::path(QStringLiteral("Resource/TileManage.ini")));
}

bool TTileManageFile::Exists() const
{
    return QFile::exists(FIni.FileName());
}

QString TTileManageFile::Caption(const QString& tile) const
{
    return FIni.ReadString(CaptionSection, tile, QString());
}

std::optional<int> TTileManageFile::Color(const QString& tile) const
{
    // Presence is checked first so that a missing key gives nullopt instead of a default; a
    // present value that is not an integer, such as "red", also gives nullopt.
    if (!FIni.ValueExists(ColorSection, tile))
        return std::nullopt;
    bool ok = false;
    const int color = FIni.ReadString(ColorSection, tile, QString()).toInt(&ok);
    return ok ? std::optional<int>(color) : std::nullopt;
}

int TTileManageFile::Size(const QString& tile) const
{
    // A missing key reads as 1, and a stored value outside 0 to 3, such as 7 or -1, is also
    // replaced by 1.
    const int size = FIni.ReadInteger(SizeSection, tile, 1);
    return size >= 0 && size <= 3 ? size : 1;
}

bool TTileManageFile::Write(const QString& tile, const QString& caption, int color, int size)
{
    const bool captionOk =
        caption.isEmpty() ? FIni.DeleteKey(CaptionSection, tile) : FIni.WriteString(CaptionSection, tile, caption);
    // The writes run in order and stop at the first failure, so a failed caption write leaves
    // colour and size as they were.
    return captionOk && FIni.WriteInteger(ColorSection, tile, color) && SetSize(tile, size);
}

bool TTileManageFile::SetSize(const QString& tile, int size)
{
    return FIni.WriteInteger(SizeSection, tile, size);
}

bool TTileManageFile::Reset()
{
    // An absent file counts as already reset and returns true.
    return !Exists() || QFile::remove(FIni.FileName());
}
