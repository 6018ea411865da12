#pragma once

class TDMSystem;
class TSysConfig;

// The workspace's part of the language-file generation pass: creates and
// frees every form and frame of the workspace, users and system parameters
// once, so that each writes its <class name>.ini into the current language
// folder. The caller has switched generation mode on (TLanguage and the data
// module's WriteLanguage); no query runs.
namespace TWorkspaceLanguage {
void GenerateFiles(TDMSystem& dm, TSysConfig& config);
}
