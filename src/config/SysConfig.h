#pragma once

#include "base/IniFile.h"
#include "config/TConfigKey.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The installation's main configuration, Resource/SoftConfig.ini. Modules
// declare their keys (TConfigKey) beside their code and read and write them
// here; sections whose keys are not known in advance use the generic profile
// operations. Every call goes to the file; any thread may call.
// The file holds credentials and is written with mode 0600.
class TSysConfig
{
public:
    explicit TSysConfig(const QString& fileName);
    // The configuration of the running installation, created on first use.
    static TSysConfig& instance();

    const QString& FileName() const { return FConfigIni.FileName(); }
    // Whether the file reads and takes writes; see TIniFile::CheckAccess.
    Status CheckAccess() const { return FConfigIni.CheckAccess(); }

    // Defaults that depend on the day use this clock (tests replace it).
    void SetTodayProvider(std::function<QDate()> today) { FToday = std::move(today); }
    QDate Today() const;

    QString Read(const TConfigKey<QString>& key) const;
    int Read(const TConfigKey<int>& key) const;
    bool Read(const TConfigKey<bool>& key) const;
    QDate Read(const TConfigKey<QDate>& key) const;
    bool Write(const TConfigKey<QString>& key, const QString& value);
    bool Write(const TConfigKey<int>& key, int value);
    bool Write(const TConfigKey<bool>& key, bool value);
    bool Write(const TConfigKey<QDate>& key, const QDate& value);
    bool Remove(const TConfigKeyBase& key);

    // A value stored as cipher text (TextCipher). Missing, empty or not
    // decrypting with `keyText`: empty; otherwise the plain text, trimmed.
    QString ReadEncrypted(const TConfigKey<QString>& key, const QString& keyText, int selector) const;
    bool WriteEncrypted(const TConfigKey<QString>& key, const QString& plain, const QString& keyText, int selector);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    QDate ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const;
    QStringList ReadSectionValues(const QString& section) const;
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool WriteDate(const QString& section, const QString& key, const QDate& value);
    bool DeleteKey(const QString& section, const QString& key);
    bool EraseSection(const QString& section);
    // Replaces the keys of a section as a whole in one write.
    bool ReplaceSection(const QString& section, const QList<QPair<QString, QString>>& values);

private:
    TIniFile FConfigIni;
    std::function<QDate()> FToday;
};
