/*
 * Decides whether a local file may be handed to the desktop's open handler, through a series of
 * refusals and then acceptances in MayOpen. Refusals come from the file's kind, its execute bits,
 * its first bytes, and the MIME types sniffed from up to 64 KiB of content and from the name.
 * Acceptance comes from isDocument or from the registered extensions given at construction.
 * isRunnable and isDocument both test by MIME inheritance, so subtypes of a listed type count.
 */
#include "files/TDocumentOpenPolicy.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {
// How much of the file is read; the same bytes serve the "#!"/ELF test and mimeTypeForData.
constexpr qint64 SniffBytes = 64 * 1024;

// Types that run something when "opened", by content or by name.
bool isRunnable(const QMimeType& type)
{
    static const char* const runnable[] = {
        "application/x-desktop",    "application/x-executable",      "application/x-sharedlib",
        "application/x-pie-executable", "application/x-shellscript", "application/x-executable-script",
        "application/x-ms-dos-executable", "application/x-msdownload", "application/vnd.microsoft.portable-executable",
        "application/x-perl",       "text/x-python",                 "text/x-python3",
        "application/x-ruby",       "application/javascript",        "application/x-java-archive",
        "application/x-object",     "application/x-appimage",        "application/x-flatpak",
        "application/x-sh",         "text/x-shellscript",
    };
    // inherits also matches subtypes, so a type derived from any listed one counts as runnable.
    for (const char* name : runnable)
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

bool isDocument(const QMimeType& type)
{
    const QString name = type.name();
    if (name.startsWith(QLatin1String("image/")) || type.inherits(QStringLiteral("application/pdf")))
        return true;
    static const char* const office[] = {
        "application/msword", "application/vnd.ms-", "application/vnd.openxmlformats-officedocument.",
        "application/vnd.oasis.opendocument.", "application/rtf", "application/x-ole-storage",
    };
    for (const char* prefix : office)
        if (name.startsWith(QString::fromLatin1(prefix)))
            return true;
    // Ancestors are checked with the same prefixes, so a type that only derives from an office
    // type is still a document.
    for (const QString& parent : type.allAncestors())
        for (const char* prefix : office)
            if (parent.startsWith(QString::fromLatin1(prefix)))
                return true;
    // The text/plain fallback accepts any text-derived type that was not refused earlier, which is
    // why MayOpen tests isRunnable first.
    return type.inherits(QStringLiteral("text/plain"));
}
} // namespace

TDocumentOpenPolicy::TDocumentOpenPolicy(QSet<QString> registeredExtensions) : FRegistered(std::move(registeredExtensions))
{
}

bool TDocumentOpenPolicy::MayOpen(const QString& path) const
{
    const QFileInfo info(path);
    // isFile follows symlinks, so the link itself is refused separately.
    if (!info.isFile() || info.isSymLink())
        return false;
    if (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(SniffBytes);
    // A "#!" first line makes any file a script to some handler.
    if (head.startsWith("#!") || head.startsWith("\x7f" "ELF"))
        return false;
    const QMimeDatabase mimes;
    const QMimeType byContent = mimes.mimeTypeForData(head);
    const QMimeType byName = mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    // Both guesses are tested, so a script renamed .txt and a .sh file with harmless-looking
    // content are both refused.
    if (isRunnable(byContent) || isRunnable(byName))
        return false;
    // A .desktop file is refused by name even when its content sniffs as plain text.
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return false;
    if (isDocument(byContent))
        return true;
    // Office documents of today are zip containers; the name says which kind.
    if (byContent.inherits(QStringLiteral("application/zip")) && isDocument(byName) &&
        !byName.inherits(QStringLiteral("text/plain")))
        return true;
    // E.g. "Plan.DWG" gives ".dwg", matched against the lower-case set; a file without a suffix is
    // never accepted here.
    const QString extension = QLatin1Char('.') + info.suffix().toLower();
    return !info.suffix().isEmpty() && FRegistered.contains(extension);
}
