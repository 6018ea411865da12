/*
 * Keeps a profile file as its raw lines and does every lookup and edit by scanning them. parse()
 * splits the bytes into lines, the helpers classify each line as a header, a key line or neither,
 * and findSection() and findKey() turn names into line positions for the edit methods. Edits touch
 * only the lines they change; toBytes() rejoins all lines with '\n'.
 */
#include "base/IniDocument.h"

namespace {

// A header is any trimmed line starting with '['; with no ']' the rest of the line is the name, so
// "[Main" names Main.
std::optional<QString> sectionNameOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return std::nullopt;
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    return QString::fromUtf8(t.mid(1, close - 1)).trimmed();
}

struct KeyLine
{
    QString key;
    QString value;
};

// Comments, headers and lines without '=' are not key lines; the key is the text before the first
// '='. For k = "a b" the value is a b; a single quote character stays as it is.
std::optional<KeyLine> keyLineOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    const qsizetype eq = t.indexOf('=');
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('[') || eq < 0)
        return std::nullopt;
    KeyLine kl{QString::fromUtf8(t.left(eq)).trimmed(), QString::fromUtf8(t.mid(eq + 1)).trimmed()};
    if (kl.value.size() >= 2 && kl.value.startsWith(QLatin1Char('"')) && kl.value.endsWith(QLatin1Char('"')))
        kl.value = kl.value.mid(1, kl.value.size() - 2);
    return kl;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Quotes a value that reading would otherwise change (surrounding spaces, or
// a value that itself is enclosed in quotes).
QByteArray encodedValue(const QString& value)
{
    // " a" is written as "" a"", which reading strips back to " a"; a value "b" in quotes becomes
    // ""b"" and reads back as "b" with its quotes.
    const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    if (quoted || value.trimmed() != value)
        return '"' + value.toUtf8() + '"';
    return value.toUtf8();
}

QByteArray keyLine(const QString& key, const QString& value)
{
    return key.trimmed().toUtf8() + '=' + encodedValue(value);
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    QByteArray text = bytes;
    // Drops a leading UTF-8 byte-order mark so it does not join the first line's name.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.isEmpty())
        return doc;
    // A trailing newline leaves an empty last element, removed so toBytes() adds no extra blank
    // line; CRLF lines lose '\r' and are written back with '\n' only.
    doc.FLines = text.split('\n');
    if (doc.FLines.last().isEmpty())
        doc.FLines.removeLast();
    for (QByteArray& line : doc.FLines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const QByteArray& line : FLines)
        out += line + '\n';
    return out;
}

std::optional<IniDocument::Range> IniDocument::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        const std::optional<QString> name = sectionNameOf(FLines.at(i));
        if (!name || !sameName(*name, section))
            continue;
        // The section runs up to the next header of any name; only the first header of a repeated
        // name is ever found.
        Range r{i, i + 1};
        while (r.end < FLines.size() && !sectionNameOf(FLines.at(r.end)))
            ++r.end;
        return r;
    }
    return std::nullopt;
}

qsizetype IniDocument::findKey(const Range& range, const QString& key) const
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const std::optional<KeyLine> kl = keyLineOf(FLines.at(i));
        if (kl && sameName(kl->key, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const std::optional<Range> r = findSection(section);
    if (!r)
        return std::nullopt;
    const qsizetype i = findKey(*r, key);
    if (i < 0)
        return std::nullopt;
    // findKey() returns only lines keyLineOf() accepted, so this dereference always has a value.
    return keyLineOf(FLines.at(i))->value;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const QByteArray& line : FLines) {
        const std::optional<QString> name = sectionNameOf(line);
        // A name repeated in another case is listed once, in the spelling seen first.
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << *name;
    }
    return names;
}

QStringList IniDocument::keyNames(const QString& section) const
{
    QStringList keys;
    const QStringList lines = sectionValues(section);
    for (const QString& line : lines)
        keys << line.section(QLatin1Char('='), 0, 0);
    return keys;
}

QStringList IniDocument::sectionValues(const QString& section) const
{
    QStringList lines;
    QStringList seen;
    const std::optional<Range> r = findSection(section);
    if (!r)
        return lines;
    for (qsizetype i = r->header + 1; i < r->end; ++i) {
        const std::optional<KeyLine> kl = keyLineOf(FLines.at(i));
        // Later duplicates of a key are skipped, matching what value() returns.
        if (!kl || seen.contains(kl->key, Qt::CaseInsensitive))
            continue;
        seen << kl->key;
        lines << kl->key + QLatin1Char('=') + kl->value;
    }
    return lines;
}

bool IniDocument::hasSection(const QString& section) const
{
    return findSection(section).has_value();
}

qsizetype IniDocument::appendSection(const QString& section)
{
    // One blank line goes before a new header unless the file is empty or already ends blank.
    if (!FLines.isEmpty() && !FLines.last().trimmed().isEmpty())
        FLines << QByteArray();
    FLines << '[' + section.trimmed().toUtf8() + ']';
    return FLines.size() - 1;
}

void IniDocument::insertKeyLine(const Range& range, const QByteArray& line)
{
    // After the section's last non-blank line, so the blank line before the next section stays.
    qsizetype at = range.end;
    // For [A], k=1, blank, [B] the range ends at [B]; stepping back over the blank inserts at
    // index 2, before it.
    while (at > range.header + 1 && FLines.at(at - 1).trimmed().isEmpty())
        --at;
    FLines.insert(at, line);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    std::optional<Range> r = findSection(section);
    if (!r) {
        const qsizetype header = appendSection(section);
        // A new section is appended last, so its range is only the header line.
        r = Range{header, header + 1};
    }
    const qsizetype i = findKey(*r, key);
    if (i >= 0)
        FLines[i] = keyLine(key, value);
    else
        insertKeyLine(*r, keyLine(key, value));
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    const std::optional<Range> r = findSection(section);
    const qsizetype i = r ? findKey(*r, key) : -1;
    if (i < 0)
        return false;
    FLines.removeAt(i);
    return true;
}

bool IniDocument::removeSection(const QString& section)
{
    bool removed = false;
    while (const std::optional<Range> r = findSection(section)) {
        // Loops because findSection() finds only the first match; each header of that name goes
        // with all its lines.
        FLines.remove(r->header, r->end - r->header);
        removed = true;
    }
    return removed;
}

void IniDocument::replaceSection(const QString& section, const QList<QPair<QString, QString>>& values)
{
    std::optional<Range> r = findSection(section);
    if (!r) {
        const qsizetype header = appendSection(section);
        r = Range{header, header + 1};
    }
    // Keep comments and blank lines of the section, drop its keys.
    for (qsizetype i = r->end - 1; i > r->header; --i) {
        if (keyLineOf(FLines.at(i))) {
            FLines.removeAt(i);
            --r->end;
        }
    }
    for (const auto& [key, value] : values) {
        insertKeyLine(*r, keyLine(key, value));
        // Growing end makes the next insert land after this line, keeping the given order.
        ++r->end;
    }
}

bool IniDocument::isValidSectionName(const QString& section)
{
    const QString t = section.trimmed();
    // A ']' would end the header early and a line break would split the line in two.
    return !t.isEmpty() && !t.contains(QLatin1Char(']')) && !t.contains(QLatin1Char('\n')) &&
           !t.contains(QLatin1Char('\r'));
}

bool IniDocument::isValidKeyName(const QString& key)
{
    const QString t = key.trimmed();
    // An '=' would move the split point, and a leading '[' or ';' would read as a header or
    // comment.
    return !t.isEmpty() && !t.contains(QLatin1Char('=')) && !t.startsWith(QLatin1Char('[')) &&
           !t.startsWith(QLatin1Char(';')) && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'));
}

bool IniDocument::isValidValue(const QString& value)
{
    // Values may hold '=' and quotes: only the first '=' splits, and encodedValue() protects
    // quotes.
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}
