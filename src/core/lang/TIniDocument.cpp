/*
 * Parses INI text into an ordered list of sections, each with ordered entries, answers lookups,
 * edits the list in place and writes it back. load and parse replace the whole content. Every
 * lookup goes through find and sameName, so names match regardless of case and surrounding blanks.
 * Only sections and key=value pairs survive a load, so comment lines and the file's original
 * layout are lost when the document is saved.
 */
#include "core/lang/TIniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Both names are trimmed and compared case-insensitively, so " ConTrol" matches "control".
bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace

bool TIniDocument::load(const QString& path)
{
    FSections.clear();
    QFile file(path);
    // The sections were already cleared, so a file that cannot be opened leaves an empty document.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(QString::fromUtf8(file.readAll()));
    return true;
}

void TIniDocument::parse(const QString& text)
{
    FSections.clear();
    QString body = text;
    // A leading byte-order mark is dropped so it does not become part of the first section name.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    Section* current = nullptr;
    const QStringList lines = body.split(QLatin1Char('\n'));
    // Splitting on '\n' and dropping a trailing '\r' accepts both LF and CRLF files.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // Lines starting with ';' are comments; they are skipped and not kept.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // The name is everything between the brackets, inner blanks included; "[ a ]" keeps "
            // a ", which still matches "a" through sameName.
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            // A repeated section header reopens the first section of that name, so its keys merge
            // into it.
            current = find(name);
            if (!current) {
                FSections.push_back({name, {}});
                current = &FSections.back();
            }
            continue;
        }
        // eq is -1 for a line without '=' and 0 when '=' comes first; neither line has a key.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            continue; // text outside any section or without a key is not part of a profile file
        const QString key = line.left(eq).trimmed();
        // The value is not trimmed and keeps everything after the first '='; for "a = b=c" the key
        // is "a" and the value is " b=c".
        const QString value = line.mid(eq + 1);
        // The first of duplicate keys wins, as with the profile functions.
        const bool known = std::any_of(current->Entries.begin(), current->Entries.end(),
                                       [&](const Entry& e) { return sameName(e.Key, key); });
        if (!known)
            current->Entries.push_back({key, value});
    }
}

// Writes each section as a header followed by its key=value lines, all ending in CRLF, with an
// empty line between sections; an empty document gives an empty string.
QString TIniDocument::toText() const
{
    QString out;
    bool first = true;
    for (const Section& s : FSections) {
        if (!first)
            out += QLatin1String("\r\n");
        first = false;
        out += QLatin1Char('[') + s.Name + QLatin1String("]\r\n");
        for (const Entry& e : s.Entries)
            out += e.Key + QLatin1Char('=') + e.Value + QLatin1String("\r\n");
    }
    return out;
}

Status TIniDocument::save(const QString& path) const
{
    // The folder is created first, because QSaveFile cannot open a file in a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(1, file.errorString());
    file.write(toText().toUtf8());
    if (!file.commit())
        return Status::failure(1, file.errorString());
    return {};
}

TIniDocument::Section* TIniDocument::find(const QString& section)
{
    for (Section& s : FSections)
        if (sameName(s.Name, section))
            return &s;
    return nullptr;
}

const TIniDocument::Section* TIniDocument::find(const QString& section) const
{
    return const_cast<TIniDocument*>(this)->find(section);
}

bool TIniDocument::hasSection(const QString& section) const
{
    return find(section) != nullptr;
}

bool TIniDocument::hasKey(const QString& section, const QString& key) const
{
    if (const Section* s = find(section))
        for (const Entry& e : s->Entries)
            if (sameName(e.Key, key))
                return true;
    return false;
}

QString TIniDocument::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (const Section* s = find(section))
        for (const Entry& e : s->Entries)
            if (sameName(e.Key, key))
                return e.Value;
    return defaultValue;
}

int TIniDocument::intValue(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // A missing key gives an empty string, which fails toInt and returns the default; surrounding
    // blanks are ignored.
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

// A new section is appended at the end. An existing key keeps its place and its original spelling,
// and only its value changes.
void TIniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    Section* s = find(section);
    if (!s) {
        FSections.push_back({section, {}});
        s = &FSections.back();
    }
    for (Entry& e : s->Entries) {
        if (sameName(e.Key, key)) {
            e.Value = value;
            return;
        }
    }
    // A new key is appended after the section's existing entries.
    s->Entries.push_back({key, value});
}

void TIniDocument::removeKey(const QString& section, const QString& key)
{
    // Removes every entry whose key matches, not just the first.
    if (Section* s = find(section))
        std::erase_if(s->Entries, [&](const Entry& e) { return sameName(e.Key, key); });
}

void TIniDocument::removeSection(const QString& section)
{
    // Removes every section whose name matches; a name that matches nothing changes nothing.
    std::erase_if(FSections, [&](const Section& s) { return sameName(s.Name, section); });
}

QStringList TIniDocument::sectionNames() const
{
    QStringList names;
    for (const Section& s : FSections)
        names << s.Name;
    return names;
}

QStringList TIniDocument::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = find(section))
        for (const Entry& e : s->Entries)
            names << e.Key;
    return names;
}
