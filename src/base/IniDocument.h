#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The lines of one profile (INI) file with the lookup and edit rules of the
// Windows profile functions: section and key names compared without regard
// to case, the first of duplicate sections or keys wins, spaces around names
// and values are ignored, one pair of surrounding double quotes is stripped
// from a value. Lines it does not edit keep their bytes, so comments and
// anything it cannot parse survive a rewrite.
class IniDocument
{
public:
    static IniDocument parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;
    // Key=Value lines of one section, values as value() returns them.
    QStringList sectionValues(const QString& section) const;
    bool hasSection(const QString& section) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    // Each returns whether anything was removed.
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);
    // Drops the section's old keys and writes `values` in their place, in order.
    void replaceSection(const QString& section, const QList<QPair<QString, QString>>& values);

    // Names and values that cannot be written so that they read back the same.
    static bool isValidSectionName(const QString& section);
    static bool isValidKeyName(const QString& key);
    static bool isValidValue(const QString& value);

private:
    struct Range
    {
        qsizetype header = -1; // the "[name]" line
        qsizetype end = -1;    // one past the section's last line
    };
    std::optional<Range> findSection(const QString& section) const;
    qsizetype findKey(const Range& range, const QString& key) const;
    qsizetype appendSection(const QString& section);
    void insertKeyLine(const Range& range, const QByteArray& line);

    QList<QByteArray> FLines;
};
