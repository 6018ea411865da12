/*
 * Builds the TProgramLaunch descriptions of the programs that stored files are handed to; nothing
 * here starts a process. Program paths come from AppPaths. A builder either fills plain arguments
 * through Program, or puts a payload in Secret together with a Channel and a TitlePrefix for a
 * running instance.
 */
#include "files/THandOutLaunches.h"

#include "base/AppPaths.h"

#include <QFileInfo>

namespace HandOutLaunch {

TOrlanProgram OrlanProgramFor(const QString& extension)
{
    // Compared without case, so ".MEN" also picks the marker. Every other extension, an empty one
    // included, picks the pattern CAD.
    return extension.compare(QLatin1String(".men"), Qt::CaseInsensitive) == 0 ? TOrlanProgram::Marker
                                                                                : TOrlanProgram::PatternCad;
}

QString OrlanProgramPath(TOrlanProgram program)
{
    return AppPaths::path(program == TOrlanProgram::Marker ? InstallPath::OrlanMark : InstallPath::OrlanCAD);
}

QString TesselPath()
{
    return AppPaths::path(InstallPath::TesselCAD);
}

QString DrawingProgramPath()
{
    return AppPaths::path(InstallPath::DrawingProgram);
}

QString SheetViewerPath()
{
    return AppPaths::path(InstallPath::SheetViewer);
}

bool IsProgram(const QString& path)
{
    const QFileInfo info(path);
    // A folder, or an existing file without execute permission, gives false.
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

TProgramLaunch Orlan(TOrlanProgram program, const QByteArray& parameterText)
{
    TProgramLaunch launch;
    launch.Program = OrlanProgramPath(program);
    // The parameter text travels in Secret with no Arguments, so the credentials in it never
    // appear on the command line.
    launch.Secret = parameterText;
    const bool marker = program == TOrlanProgram::Marker;
    launch.Channel = marker ? QStringLiteral("OrlanMark") : QStringLiteral("OrlanCAD");
    launch.TitlePrefix = marker ? QStringLiteral("MARK -") : QStringLiteral("CAD -");
    launch.Maximized = true;
    return launch;
}

TProgramLaunch Tessel(const QString& localPath, bool maximized)
{
    // "/QUIT" comes before the path. No Channel, TitlePrefix or Secret is set, so this launch
    // names no running instance to reuse.
    TProgramLaunch launch = Program(TesselPath(), {QStringLiteral("/QUIT"), localPath});
    launch.Maximized = maximized;
    return launch;
}

TProgramLaunch Drawing(const QString& program, const QByteArray& fields)
{
    TProgramLaunch launch;
    launch.Program = program;
    // Unlike Orlan, no Channel or TitlePrefix is set, only the payload and the maximised window.
    launch.Secret = fields;
    launch.Maximized = true;
    return launch;
}

TProgramLaunch SheetViewer(const QString& sheetMid)
{
    TProgramLaunch launch = Program(SheetViewerPath(), {sheetMid});
    // Not a secret: the frame a running viewer gets instead of a new start.
    launch.Secret = sheetMid.toUtf8();
    launch.Channel = QStringLiteral("SheetViewer");
    launch.TitlePrefix = QStringLiteral("板单信息查看器");
    // Among these builders only the sheet viewer sets ExactTitle.
    launch.ExactTitle = true;
    return launch;
}

TProgramLaunch Program(const QString& program, const QStringList& arguments)
{
    // Maximized stays at its default, and Secret and Channel stay empty.
    TProgramLaunch launch;
    launch.Program = program;
    launch.Arguments = arguments;
    return launch;
}

} // namespace HandOutLaunch
