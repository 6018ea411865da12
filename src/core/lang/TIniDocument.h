#pragma once

#include "core/Result.h"

#include <QString>
#include <QStringList>
#include <vector>

// An INI file held in memory: sections in file order, keys in file order.
// Only a line that starts with "[" (after blanks) and closes with "]" is a
// section header, so a value that contains "[" never opens a section.
// Section and key names compare without regard to case, as profile files do.
// Files are read and written as UTF-8.
class TIniDocument
{
public:
    struct Entry
    {
        QString Key;
        QString Value;
    };
    struct Section
    {
        QString Name;
        std::vector<Entry> Entries;
    };

    // Reads the file; a missing file gives an empty document and false.
    bool load(const QString& path);
    void parse(const QString& text);
    QString toText() const;
    // Writes the whole document, creating the folder when missing.
    Status save(const QString& path) const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    int intValue(const QString& section, const QString& key, int defaultValue) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);

    QStringList sectionNames() const;
    QStringList keys(const QString& section) const;
    const std::vector<Section>& sections() const { return FSections; }
    std::vector<Section>& sections() { return FSections; }

private:
    Section* find(const QString& section);
    const Section* find(const QString& section) const;
    std::vector<Section> FSections;
};
