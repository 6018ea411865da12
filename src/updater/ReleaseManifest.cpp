/*
 * Defines the text form of a release manifest and the path rules shared by publishing and staging.
 * parse reads a magic header with the format version and a "release" line with the stamp. It then
 * reads one tab-separated line per file (SHA-256, MD5, size, octal mode, path) and rejects
 * malformed or duplicate lines. toText writes the same form, so a manifest that parse accepted
 * parses back the same. Lookup by path goes through a hash index, which rebuildIndex must refresh
 * after Files changes.
 */
#include "updater/ReleaseManifest.h"

#include "updater/TUpdateError.h"

namespace {
const QByteArray Magic = QByteArrayLiteral("TORVANE-MANIFEST");
const QChar FlatSeparator(0x2030); // "‰"

bool isHex(const QByteArray& text, qsizetype length)
{
    // std::isxdigit accepts hex digits in either case. The cast to unsigned char keeps bytes above
    // 0x7F out of undefined behaviour.
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}
} // namespace

bool ReleaseManifest::isSafeRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    // Control characters, including tab and newline, would break the tab- and line-based manifest
    // format. The flat separator would be ambiguous in entry names, since "a‰b" decodes to "a/b".
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c == FlatSeparator)
            return false;
    // Splitting on '/' turns a trailing or doubled slash into an empty segment, so "a//b" and "a/"
    // are refused, as is "../x".
    const QStringList segments = path.split(QLatin1Char('/'));
    return std::none_of(segments.begin(), segments.end(), [](const QString& s) {
        return s.isEmpty() || s == QLatin1String(".") || s == QLatin1String("..");
    });
}

QString ReleaseManifest::toEntryName(const QString& path)
{
    QString entry = path;
    // QString::replace changes the copy in place and returns a reference to it.
    return entry.replace(QLatin1Char('/'), FlatSeparator);
}

QString ReleaseManifest::fromEntryName(const QString& entry)
{
    QString path = entry;
    return path.replace(FlatSeparator, QLatin1Char('/'));
}

QString ReleaseManifest::stampTime(const QString& stamp)
{
    constexpr int Digits = 17;
    // Accepts a stamp of exactly 17 characters, or one whose 18th character is '-', as publish
    // writes them: the time, '-', then a hash prefix. "<17 digits>-abcdef12" gives the 17 digits,
    // while "123" or "<17 digits>x" gives an empty string.
    if (stamp.size() < Digits || (stamp.size() > Digits && stamp.at(Digits) != QLatin1Char('-')))
        return QString();
    const QString time = stamp.left(Digits);
    const bool digits = std::all_of(time.begin(), time.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits ? time : QString();
}

Result<ReleaseManifest> ReleaseManifest::parse(const QByteArray& text)
{
    using R = Result<ReleaseManifest>;
    const QList<QByteArray> lines = text.split('\n');
    // The header must be exactly the magic, a space and FormatVersion. Lines are split on '\n'
    // only, so a trailing '\r' on the header fails.
    if (lines.size() < 2 || lines[0] != Magic + ' ' + QByteArray::number(FormatVersion))
        return R::failure(int(TUpdateError::BadManifest),
                          QStringLiteral("not a release manifest of version %1").arg(FormatVersion));
    if (!lines[1].startsWith("release "))
        return R::failure(int(TUpdateError::BadManifest), QStringLiteral("release manifest without a stamp"));
    ReleaseManifest manifest;
    // mid(8) skips the 8 characters of "release ".
    manifest.Stamp = QString::fromUtf8(lines[1].mid(8));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Empty lines are skipped, including the one after the final newline.
        if (lines[i].isEmpty())
            continue;
        const QList<QByteArray> fields = lines[i].split('\t');
        bool sizeOk = false;
        bool modeOk = false;
        File f;
        // Any other field count leaves sizeOk and modeOk false, so the line fails the check below.
        if (fields.size() == 5) {
            f.Sha256 = fields[0];
            f.Md5 = fields[1];
            f.Size = fields[2].toLongLong(&sizeOk);
            // The mode is parsed in base 8, so "755" gives 0755.
            f.Mode = fields[3].toInt(&modeOk, 8);
            f.Path = QString::fromUtf8(fields[4]);
        }
        if (!sizeOk || !modeOk || f.Size < 0 || !isHex(f.Sha256, 64) || !isHex(f.Md5, 32) ||
            !isSafeRelativePath(f.Path))
            return R::failure(int(TUpdateError::BadManifest), QStringLiteral("malformed manifest line %1").arg(i + 1));
        manifest.Files.append(f);
    }
    manifest.rebuildIndex();
    // QHash keeps one entry per path, so a path listed twice leaves the index shorter than Files.
    if (manifest.FIndex.size() != manifest.Files.size())
        return R::failure(int(TUpdateError::BadManifest), QStringLiteral("release manifest lists a path twice"));
    return manifest;
}

QByteArray ReleaseManifest::toText() const
{
    QByteArray text = Magic + ' ' + QByteArray::number(FormatVersion) + '\n';
    text += "release " + Stamp.toUtf8() + '\n';
    for (const File& f : Files)
        text += f.Sha256 + '\t' + f.Md5 + '\t' + QByteArray::number(f.Size) + '\t' + QByteArray::number(f.Mode, 8) +
                '\t' + f.Path.toUtf8() + '\n';
    return text;
}

const ReleaseManifest::File* ReleaseManifest::find(const QString& path) const
{
    const auto it = FIndex.constFind(path);
    // The pointer refers into Files and becomes invalid when Files changes.
    return it == FIndex.constEnd() ? nullptr : &Files[*it];
}

void ReleaseManifest::rebuildIndex()
{
    FIndex.clear();
    for (qsizetype i = 0; i < Files.size(); ++i)
        FIndex.insert(Files[i].Path, i);
}
