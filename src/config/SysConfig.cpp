/*
 * Wraps SoftConfig.ini and gives typed access through TConfigKey. Each Read passes the key's
 * default, computed against this config, to the matching TIniFile reader, and each Write forwards
 * the value. FToday is the clock behind computed defaults such as ListKeys::Today. Encrypted
 * values are built on the string readers and writers through TextCipher. instance() holds one
 * config for the installation, created on its first call.
 */
#include "config/SysConfig.h"
#include "base/AppPaths.h"
#include "base/TextCipher.h"
#include "config/CoreKeys.h"
#include "config/FileKeys.h"

// FToday starts as the system date; computed defaults read it only through Today().
TSysConfig::TSysConfig(const QString& fileName)
    : FConfigIni(fileName, TIniFile::PrivateFile), FToday([] { return QDate::currentDate(); })
{
}

TSysConfig& TSysConfig::instance()
{
    // A function-local static is built once, on the first call, and lives until the program exits.
    static TSysConfig config(AppPaths::path(QStringLiteral("Resource/SoftConfig.ini")));
    return config;
}

QDate TSysConfig::Today() const
{
    return FToday();
}

QString TSysConfig::Read(const TConfigKey<QString>& key) const
{
    // defaultValue(*this) runs on every read, even when the key is stored, so computed defaults
    // such as Today are evaluated each time.
    return ReadString(key.section(), key.key(), key.defaultValue(*this));
}

int TSysConfig::Read(const TConfigKey<int>& key) const
{
    return ReadInteger(key.section(), key.key(), key.defaultValue(*this));
}

bool TSysConfig::Read(const TConfigKey<bool>& key) const
{
    return ReadBool(key.section(), key.key(), key.defaultValue(*this));
}

QDate TSysConfig::Read(const TConfigKey<QDate>& key) const
{
    return ReadDate(key.section(), key.key(), key.defaultValue(*this));
}

bool TSysConfig::Write(const TConfigKey<QString>& key, const QString& value)
{
    return WriteString(key.section(), key.key(), value);
}

bool TSysConfig::Write(const TConfigKey<int>& key, int value)
{
    return WriteInteger(key.section(), key.key(), value);
}

bool TSysConfig::Write(const TConfigKey<bool>& key, bool value)
{
    return WriteBool(key.section(), key.key(), value);
}

bool TSysConfig::Write(const TConfigKey<QDate>& key, const QDate& value)
{
    return WriteDate(key.section(), key.key(), value);
}

// Taking the base type lets one removal serve keys of any value type.
bool TSysConfig::Remove(const TConfigKeyBase& key)
{
    return DeleteKey(key.section(), key.key());
}

QString TSysConfig::ReadEncrypted(const TConfigKey<QString>& key, const QString& keyText, int selector) const
{
    // An empty fallback is used instead of the key's declared default, so a missing key reads as
    // empty and DecryptText is not called.
    const QString stored = ReadString(key.section(), key.key(), QString());
    if (stored.isEmpty())
        return QString();
    const Result<QString> plain = DecryptText(stored, keyText, selector);
    // A wrong key, wrong selector or damaged text yields an empty string instead of an error.
    return plain.ok() ? plain->trimmed() : QString();
}

bool TSysConfig::WriteEncrypted(const TConfigKey<QString>& key, const QString& plain, const QString& keyText,
                                int selector)
{
    // The value is stored as upper-case hex; ReadEncrypted needs the same keyText and selector to
    // recover it.
    return Write(key, EncryptText(plain, keyText, selector));
}

// The raw accessors from here on forward unchanged to FConfigIni; the typed Read and Write above
// are built on them.
QString TSysConfig::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return FConfigIni.ReadString(section, key, defaultValue);
}

int TSysConfig::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    return FConfigIni.ReadInteger(section, key, defaultValue);
}

bool TSysConfig::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return FConfigIni.ReadBool(section, key, defaultValue);
}

QDate TSysConfig::ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const
{
    return FConfigIni.ReadDate(section, key, defaultValue);
}

QStringList TSysConfig::ReadSectionValues(const QString& section) const
{
    return FConfigIni.ReadSectionValues(section);
}

bool TSysConfig::WriteString(const QString& section, const QString& key, const QString& value)
{
    return FConfigIni.WriteString(section, key, value);
}

bool TSysConfig::WriteInteger(const QString& section, const QString& key, int value)
{
    return FConfigIni.WriteInteger(section, key, value);
}

bool TSysConfig::WriteBool(const QString& section, const QString& key, bool value)
{
    return FConfigIni.WriteBool(section, key, value);
}

bool TSysConfig::WriteDate(const QString& section, const QString& key, const QDate& value)
{
    return FConfigIni.WriteDate(section, key, value);
}

bool TSysConfig::DeleteKey(const QString& section, const QString& key)
{
    return FConfigIni.DeleteKey(section, key);
}

bool TSysConfig::EraseSection(const QString& section)
{
    return FConfigIni.EraseSection(section);
}

// Replaces the whole section in a single call, which is what lets FileKeys::WriteExcludePaths keep
// the old list when the write fails.
bool TSysConfig::ReplaceSection(const QString& section, const QList<QPair<QString, QString>>& values)
{
    return FConfigIni.ReplaceSection(section, values);
}
