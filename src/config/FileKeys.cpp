/*
 * Handles the file-handling sections that hold lists instead of single keys. ExePath maps an
 * extension to a program, and ExcludePathLst holds numbered folders. Entries arrive from
 * ReadSectionValues as "key=value" lines.
 */
#include "config/FileKeys.h"
#include "config/SysConfig.h"

namespace {
const QString ExePathSection = QStringLiteral("ExePath");
const QString ExcludePathSection = QStringLiteral("ExcludePathLst");
} // namespace

QString FileKeys::ReadExePath(const TSysConfig& config, const QString& extension)
{
    return config.ReadString(ExePathSection, extension, QString());
}

bool FileKeys::WriteExePath(TSysConfig& config, const QString& extension, const QString& program)
{
    // An empty program deletes the key instead of storing a blank, so ReadExePaths never returns
    // it.
    if (program.isEmpty())
        return config.DeleteKey(ExePathSection, extension);
    return config.WriteString(ExePathSection, extension, program);
}

QStringList FileKeys::ReadExePaths(const TSysConfig& config)
{
    QStringList programs;
    // section('=', 1) keeps everything after the first '=', so "x=C:/a=b" gives "C:/a=b". Lines
    // with an empty value are skipped.
    for (const QString& line : config.ReadSectionValues(ExePathSection))
        if (const QString program = line.section(QLatin1Char('='), 1); !program.isEmpty())
            programs << program;
    return programs;
}

QStringList FileKeys::ReadExcludePaths(const TSysConfig& config)
{
    QStringList folders;
    const QStringList lines = config.ReadSectionValues(ExcludePathSection);
    for (const QString& line : lines) {
        const QString folder = line.section(QLatin1Char('='), 1);
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
}

bool FileKeys::WriteExcludePaths(TSysConfig& config, const QStringList& folders)
{
    // One atomic rewrite: a failure keeps the old list instead of an empty one.
    QList<QPair<QString, QString>> values;
    // Keys follow list position: {"C:/a", "D:/b"} becomes 0=C:/a and 1=D:/b.
    for (qsizetype i = 0; i < folders.size(); ++i)
        values.append({QString::number(i), folders.at(i)});
    return config.ReplaceSection(ExcludePathSection, values);
}
