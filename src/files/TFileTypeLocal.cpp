/*
 * Keeps the program path for each extension and the download and output folders in the
 * configuration, and keeps the list of exclusion folders in step with them. Assigning a program or
 * setting a folder adds its folder to that list. Cancelling the program or moving the folder
 * removes it, unless another program still lives there. Folders are compared in AsFolder form: a
 * cleaned path with one trailing slash.
 */
#include "files/TFileTypeLocal.h"

#include "base/AppPaths.h"
#include "config/FileKeys.h"
#include "config/SysConfig.h"

#include <QDir>
#include <QFileInfo>

QString TFileTypeLocal::AsFolder(const QString& path)
{
    // An empty path stays empty and never becomes '/'. For example, 'a//b/../c' becomes 'a/c/'.
    if (path.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(path);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

QString TFileTypeLocal::ExePath(const QString& extension) const
{
    return FileKeys::ReadExePath(FConfig, extension);
}

bool TFileTypeLocal::IsProgram(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

QString TFileTypeLocal::UsableExePath(const QString& extension) const
{
    const QString program = ExePath(extension);
    return IsProgram(program) ? program : QString();
}

bool TFileTypeLocal::AssignProgram(const QString& extension, const QString& program)
{
    // The exclusion is added first. If writing it fails, the program path is not stored.
    return AddExclusion(QFileInfo(program).absolutePath()) && FileKeys::WriteExePath(FConfig, extension, program);
}

bool TFileTypeLocal::CancelProgram(const QString& extension)
{
    // The path is read before it is cleared so its folder can be released. That folder stays
    // excluded while another extension's program remains in it.
    const QString program = ExePath(extension);
    if (!FileKeys::WriteExePath(FConfig, extension, QString()))
        return false;
    if (program.isEmpty())
        return true;
    const QString folder = AsFolder(QFileInfo(program).absolutePath());
    for (const QString& other : FileKeys::ReadExePaths(FConfig))
        if (!other.isEmpty() && AsFolder(QFileInfo(other).absolutePath()) == folder)
            return true; // still excluded for that program
    return RemoveExclusion(folder);
}

QString TFileTypeLocal::TesselTempFolder()
{
    return AsFolder(AppPaths::path(InstallPath::TesselTempFiles));
}

bool TFileTypeLocal::TypeEnabled(const QString& extension)
{
    // Only '.vsf', in any case, needs work: enabling it excludes the temporary folder. Every other
    // extension is enabled at once.
    if (extension.compare(QLatin1String(".vsf"), Qt::CaseInsensitive) != 0)
        return true;
    return AddExclusion(TesselTempFolder());
}

QString TFileTypeLocal::Folder(TFolder which) const
{
    return FConfig.Read(which == TFolder::Download ? FileKeys::FileLoadDir : FileKeys::OutputPath);
}

TFileTypeLocal::TChange TFileTypeLocal::SetFolder(TFolder which, const QString& folder)
{
    const TFolder otherKind = which == TFolder::Download ? TFolder::Output : TFolder::Download;
    const QString other = Folder(otherKind);
    // The print output is not captured: it may not land in the folder that is.
    if (!other.isEmpty() && AsFolder(other).compare(AsFolder(folder), Qt::CaseInsensitive) == 0)
        return TChange::SameAsOther;
    const QString old = Folder(which);
    // The output folder keeps its trailing separator, as the capture reads it.
    const QString stored = which == TFolder::Output ? AsFolder(folder) : QDir::cleanPath(folder);
    const bool written = FConfig.Write(which == TFolder::Download ? FileKeys::FileLoadDir : FileKeys::OutputPath,
                                       stored);
    if (!written)
        return TChange::NotSaved;
    // The old folder's exclusion is dropped only when its AsFolder form differs from the new one,
    // compared case-sensitively here, and only after the path is written. A failure here or in
    // adding the new exclusion returns NotSaved even though the path is already stored.
    if (!old.isEmpty() && AsFolder(old) != AsFolder(folder) && !RemoveExclusion(old))
        return TChange::NotSaved;
    return AddExclusion(folder) ? TChange::Stored : TChange::NotSaved;
}

bool TFileTypeLocal::AddExclusion(const QString& folder)
{
    const QString wanted = AsFolder(folder);
    QStringList folders = FileKeys::ReadExcludePaths(FConfig);
    for (const QString& known : folders)
        if (AsFolder(known) == wanted)
            return true;
    folders << wanted;
    return FileKeys::WriteExcludePaths(FConfig, folders);
}

bool TFileTypeLocal::RemoveExclusion(const QString& folder)
{
    const QString unwanted = AsFolder(folder);
    QStringList folders = FileKeys::ReadExcludePaths(FConfig);
    const qsizetype before = folders.size();
    folders.removeIf([&](const QString& known) { return AsFolder(known) == unwanted; });
    // When nothing matched, nothing is written and the call succeeds.
    return folders.size() == before || FileKeys::WriteExcludePaths(FConfig, folders);
}
