#pragma once

#include "base/Result.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class IniDocument;

// A profile (INI) file read and written like the Windows profile functions:
// every read goes to the file, every write changes the file at once, nothing
// is cached, so the file may be deleted or edited by another program at any
// time. Section and key names are compared without regard to case.
//
// Writes lock the file against other threads and processes (a QLockFile
// beside it) and replace it atomically, so a failed write leaves the old file
// whole. A file that exists but cannot be read is never overwritten; it reads
// as empty (all defaults). Any thread may call any operation.
class TIniFile
{
public:
    enum Option
    {
        NoOptions = 0,
        PrivateFile = 1, // written with mode 0600: the file holds credentials
    };

    explicit TIniFile(const QString& fileName, int options = NoOptions);

    const QString& FileName() const { return FFileName; }

    // Whether the file can be read and replaced: it reads (or is missing) and its
    // folder takes new files (the lock and the atomic replacement need that).
    // The failure names the reason; the path is the caller's to add.
    Status CheckAccess() const;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal (or 0x hexadecimal); the default when missing or not a number.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Written as 1 and 0; any non-zero integer reads as true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // ISO text or the locale's short date format; the default otherwise.
    QDate ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const;

    QStringList ReadSection(const QString& section) const; // key names
    QStringList ReadSections() const;
    QStringList ReadSectionValues(const QString& section) const; // Key=Value lines
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // Each write returns false when the file could not be written, or when a
    // name or value could not be read back unchanged (a key with "=", a
    // section with "]", line breaks); the file is then left as it was.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool WriteDate(const QString& section, const QString& key, const QDate& value); // ISO text
    bool DeleteKey(const QString& section, const QString& key);
    bool EraseSection(const QString& section);
    // Replaces the keys of a section as a whole in one write.
    bool ReplaceSection(const QString& section, const QList<QPair<QString, QString>>& values);

private:
    IniDocument load() const;
    // Runs `change` on the current content under the lock and stores the result
    // when it reports a change.
    bool modify(const std::function<bool(IniDocument&)>& change);

    QString FFileName;
    int FOptions;
};
