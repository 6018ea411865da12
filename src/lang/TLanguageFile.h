#pragma once

#include "base/IniDocument.h"

#include <QString>

// The language file of one form, frame or of the text table. In generation
// mode every text passed in is written under its key when the file lacks the
// key (stored values, translations among them, stay); then the stored text,
// if any, replaces it. A missing file leaves every built-in text.
// Line breaks are stored as the two characters "\n".
class TLanguageFile
{
public:
    // <current language folder><className>.ini in the process's generation mode.
    explicit TLanguageFile(const QString& className);
    TLanguageFile(const QString& filePath, bool generationMode);
    ~TLanguageFile();
    TLanguageFile(const TLanguageFile&) = delete;
    TLanguageFile& operator=(const TLanguageFile&) = delete;

    // A missing key keeps `current`; an empty value clears it.
    QString text(const QString& section, const QString& key, const QString& current);
    // Only a non-empty stored value replaces `current` (radio and combo items, table entries).
    QString nonEmptyText(const QString& section, const QString& key, const QString& current);

    bool generationMode() const { return FGenerationMode; }
    // Writes what generation mode collected; also done by the destructor.
    void flush();

private:
    void writeCurrent(const QString& section, const QString& key, const QString& current);
    QString FPath;
    bool FGenerationMode = false;
    bool FDirty = false;
    IniDocument FDocument;
};
