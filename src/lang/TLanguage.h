#pragma once

#include <QString>
#include <QStringList>

// The process's interface language: the current language folder (with a
// trailing "/") and the generation mode in which every form writes its
// built-in texts into that folder. The data module forwards its
// LanguageFilePath and bWriteLanguage to this object.
class TLanguage
{
public:
    static TLanguage& instance();

    static constexpr const char* DefaultLanguage = "CH_CN";

    QString filePath() const { return FFilePath; }
    void setFilePath(const QString& folder);
    bool generationMode() const { return FGenerationMode; }
    void setGenerationMode(bool on) { FGenerationMode = on; }

    // <filePath><className>.ini
    QString fileFor(const QString& className) const;

    // The folder name for a configured language: blank gives "CH_CN"; a name
    // that is not a plain folder name (separators, "..") also gives "CH_CN".
    static QString languageName(const QString& configured);
    // Language/<name>/ below the installation, created when missing.
    static QString ensureLanguageFolder(const QString& name);
    // The sub-folders of Language/, sorted without regard to case.
    static QStringList availableLanguages();

private:
    QString FFilePath;
    bool FGenerationMode = false;
};
