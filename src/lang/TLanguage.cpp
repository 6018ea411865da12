/*
 * Holds the process-wide language folder and generation flag in one lazily created object, and
 * turns a configured language name into a folder below Language/. setFilePath stores the folder
 * with a trailing slash so fileFor can join it to a class name. The static helpers work on the
 * installation's Language/ folder through AppPaths and do not touch the instance.
 */
#include "lang/TLanguage.h"

#include "base/AppPaths.h"

#include <QDir>

TLanguage& TLanguage::instance()
{
    // A function-local static is built on first call, and C++ makes that first construction happen
    // once even across threads.
    static TLanguage language;
    return language;
}

void TLanguage::setFilePath(const QString& folder)
{
    FFilePath = folder;
    // An empty folder stays empty, so fileFor then gives just "<className>.ini"; "Language/EN"
    // becomes "Language/EN/", and fileFor("TMainFrm") gives "Language/EN/TMainFrm.ini".
    if (!FFilePath.isEmpty() && !FFilePath.endsWith(QLatin1Char('/')))
        FFilePath += QLatin1Char('/');
}

QString TLanguage::fileFor(const QString& className) const
{
    return FFilePath + className + QLatin1String(".ini");
}

QString TLanguage::languageName(const QString& configured)
{
    // Trimming first makes " EN " give "EN" and a name of only spaces fall back to the default.
    const QString name = configured.trimmed();
    // The name becomes a folder below Language/: anything that could leave it is refused.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString::fromLatin1(DefaultLanguage);
    return name;
}

QString TLanguage::ensureLanguageFolder(const QString& name)
{
    return AppPaths::ensureDir(QLatin1String("Language/") + languageName(name)) + QLatin1Char('/');
}

QStringList TLanguage::availableLanguages()
{
    QDir dir(AppPaths::path(QStringLiteral("Language")));
    // Only real sub-folders are listed, without "." and ".."; a missing Language folder gives an
    // empty list.
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}
