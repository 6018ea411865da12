/*
 * Reads one language file into memory, answers text lookups from it, and in generation mode adds
 * each missing key with the text passed in. Lookups go through writeCurrent first, so in
 * generation mode the returned value is the stored one just written or kept. Added keys mark the
 * document dirty; flush, called by the destructor, writes it back once. Line breaks are turned
 * into the two characters "\n" on the way in and back on the way out.
 */
#include "lang/TLanguageFile.h"

#include "lang/IniDocumentFile.h"
#include "lang/TLanguage.h"

namespace {
QString encode(QString text)
{
    // Windows line ends are folded first so "a\r\nb" is stored as "a\nb" with a literal
    // backslash-n, not with a stray carriage return.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}
QString decode(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}
} // namespace

TLanguageFile::TLanguageFile(const QString& className)
    : TLanguageFile(TLanguage::instance().fileFor(className), TLanguage::instance().generationMode())
{
}

TLanguageFile::TLanguageFile(const QString& filePath, bool generationMode)
    : FPath(filePath), FGenerationMode(generationMode)
{
    // A missing or unreadable file gives an empty document, so every lookup misses and the
    // built-in text is used.
    FDocument = IniDocumentFile::load(FPath).value_or(IniDocument());
}

TLanguageFile::~TLanguageFile()
{
    // Without this, texts collected in generation mode would be lost when the object goes out of
    // scope.
    flush();
}

void TLanguageFile::writeCurrent(const QString& section, const QString& key, const QString& current)
{
    // Generation adds what the folder lacks; a value already there may be a
    // translation and is never replaced by the built-in text.
    if (!FGenerationMode || FDocument.value(section, key))
        return;
    FDocument.setValue(section, key, encode(current));
    FDirty = true;
}

QString TLanguageFile::text(const QString& section, const QString& key, const QString& current)
{
    writeCurrent(section, key, current);
    const std::optional<QString> stored = FDocument.value(section, key);
    // A stored empty value is returned as empty, so a translation can blank a text; only a missing
    // key keeps `current`.
    return stored ? decode(*stored) : current;
}

QString TLanguageFile::nonEmptyText(const QString& section, const QString& key, const QString& current)
{
    writeCurrent(section, key, current);
    // Missing and empty both give an empty string here, and either way `current` is kept.
    const QString stored = decode(FDocument.value(section, key).value_or(QString()));
    return stored.isEmpty() ? current : stored;
}

void TLanguageFile::flush()
{
    if (!FDirty || FPath.isEmpty())
        return;
    // The flag is cleared before saving, so a failed save is not tried again by the destructor.
    FDirty = false;
    IniDocumentFile::save(FDocument, FPath); // a read-only language folder leaves the built-in texts; nothing to report
}
