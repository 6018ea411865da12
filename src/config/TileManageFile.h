#pragma once

#include "base/IniFile.h"

#include <QString>
#include <optional>

// Resource/TileManage.ini: the user's caption, colour and size per tile,
// keyed by the tile's component name (e.g. "tci_CAD").
class TTileManageFile
{
public:
    explicit TTileManageFile(const QString& fileName);
    static TTileManageFile forInstallation();

    bool Exists() const;
    const QString& FileName() const { return FIni.FileName(); }
    QString Caption(const QString& tile) const;          // empty: the built-in caption
    std::optional<int> Color(const QString& tile) const; // RGB integer 0x00BBGGRR
    int Size(const QString& tile) const;                 // 0 small … 3 extra large; 1
    // Writes all three; an empty caption removes a stored one.
    bool Write(const QString& tile, const QString& caption, int color, int size);
    bool SetSize(const QString& tile, int size);
    // Back to the built-in appearance: removes the file.
    bool Reset();

private:
    TIniFile FIni;
};
