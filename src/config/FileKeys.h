#pragma once

#include "config/TConfigKey.h"

#include <QStringList>

// Keys of file handling: the working folder, the external CAD programs, the
// output program, the programs per file extension and the folders the
// directory watcher ignores. They stay here until the files module exists.
namespace FileKeys {
inline const TConfigKey<bool> AlertFileTypeSetup{"AutoInfo", "AlertFileTypeSetup", true};
inline const TConfigKey<bool> DelPrjAfterSavePla{"AutoInfo", "DelPrjAfterSavePla", false};
inline const TConfigKey<QString> FileLoadDir{"AutoInfo", "FileLoadDir", QString()};
inline const TConfigKey<QString> OrlanPatternSvrIP{"AutoInfo", "Orlan_PatternSvrIP", "127.0.0.1"};
inline const TConfigKey<QString> OrlanLayoutSvrIP{"AutoInfo", "Orlan_LayoutSvrIP", "127.0.0.1"};
inline const TConfigKey<bool> ShowCADTemplateWhenCreateCADFile{"AutoInfo", "ShowCADTemplateWhenCreateCADFile", true};
inline const TConfigKey<int> CADTemplateSrchType{"AutoInfo", "CADTemplateSrchType", 0};
inline const TConfigKey<bool> CADTemplatesShowPicture{"AutoInfo", "CADTemplatesShowPicture", true};
inline const TConfigKey<bool> SyncShowTemplateInfo{"AutoInfo", "SyncShowTemplateInfo", false};
inline const TConfigKey<QString> OutputPath{"Output", "OutputPath", QString()};
inline const TConfigKey<QString> OutputExe{"Output", "OutputExe", QString()};

// Section ExePath: the program for a file extension (with its dot); an empty
// program removes the assignment.
QString ReadExePath(const TSysConfig& config, const QString& extension);
bool WriteExePath(TSysConfig& config, const QString& extension, const QString& program);
// Every assigned program, in file order.
QStringList ReadExePaths(const TSysConfig& config);

// Section ExcludePathLst, rewritten as a whole with keys 0, 1, … in list order.
QStringList ReadExcludePaths(const TSysConfig& config);
bool WriteExcludePaths(TSysConfig& config, const QStringList& folders);
} // namespace FileKeys
