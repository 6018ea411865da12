#pragma once

#include "base/Result.h"

#include <QString>

// Paths of the installation. Every path is relative to the installation folder
// (the folder of the main executable), never to the working directory.
namespace AppPaths {

// The installation folder. Programs installed under Assistant/<x>/ find it two
// levels up (three from Assistant/<x>/<y>/); setInstallDir() overrides it (tests, tools).
QString installDir();
void setInstallDir(const QString& dir);

// installDir() joined with a relative path written with '/' separators.
QString path(const QString& relative);

// Like path(), but creates the folder with all missing parents first.
QString ensureDir(const QString& relative);

// A user's own folder of layouts, Resource/Layout/<user code>, created when
// missing. A code that breaks the user-code rule is refused, so that no code
// can name a folder outside Resource/Layout.
Result<QString> userLayoutDir(const QString& userCode);

} // namespace AppPaths

// The installation's fixed files and folders, relative to the installation
// folder; AppPaths::path() makes them absolute.
namespace InstallPath {
inline const QString SoftConfig = QStringLiteral("Resource/SoftConfig.ini");
inline const QString TileManage = QStringLiteral("Resource/TileManage.ini");
inline const QString LayoutRoot = QStringLiteral("Resource/Layout");
inline const QString TilePictures = QStringLiteral("Resource/TilePictures");
inline const QString History = QStringLiteral("Resource/history.dat");
inline const QString Distribute = QStringLiteral("Resource/Distribute.dat");
inline const QString Regions = QStringLiteral("Resource/Regions.xml");
inline const QString DeskProbe = QStringLiteral("Resource/libdeskprobe.so");
inline const QString ResourceLibrary = QStringLiteral("Resource/PelmoraResource.rcc");
inline const QString AdvertiseLibrary = QStringLiteral("Resource/PelmoraAdvertiseResource.rcc");
inline const QString Language = QStringLiteral("Language");
// The release's version (BuildVersion()) as one line, for the update server to publish.
inline const QString VersionFile = QStringLiteral("Resource/Version.txt");
inline const QString CliConfig = QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini");
inline const QString SyncFile = QStringLiteral("Assistant/Upgrade/Sync.dat");
inline const QString OtherPrograms = QStringLiteral("Assistant/Other");
inline const QString Restarter = QStringLiteral("Assistant/Other/Restarter");
inline const QString WebEngine = QStringLiteral("Assistant/Other/PelmoraWebEngine");
// The external programs stored files are edited in.
inline const QString OrlanCAD = QStringLiteral("Assistant/OrlanCAD/DrawSystem/OrlanCAD.vmp");
inline const QString OrlanMark = QStringLiteral("Assistant/OrlanCAD/MarkSystem/OrlanMark.vmp");
inline const QString TesselCAD = QStringLiteral("Assistant/Tessel/CAD");
inline const QString DrawingProgram = QStringLiteral("Assistant/Sketcher/PelmoraDraw_S");
inline const QString SheetViewer = QStringLiteral("Assistant/Other/SheetViewer");
inline const QString TempFolder = QStringLiteral("TempFolder");
inline const QString TesselTempFiles = QStringLiteral("Assistant/Tessel/File/TempFile");
// Read-only copies of stored files opened for viewing.
inline const QString ViewFiles = QStringLiteral("TempFolder/ViewFiles");
inline const QString EditingFiles = QStringLiteral("TempFolder/EditingFiles");
inline const QString FileTypePictures = QStringLiteral("TempFolder/Pic");
inline const QString HandOutState = QStringLiteral("TempFolder/HandOut");
inline const QString EmptyTesselFile = QStringLiteral("Resource/EmptyTesselFile.vsf");
} // namespace InstallPath
