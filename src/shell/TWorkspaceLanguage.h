#pragma once

#include <memory>
#include <vector>

class TDMSystem;
class TModule;
class TSysConfig;

// The language-file generation pass: reloads the text table and creates and
// frees the main window and every form and frame the modules have once, so
// that each writes its <class name>.ini into the current language folder. The
// caller has switched generation mode on (TLanguage and the data module's
// WriteLanguage); no query runs.
namespace TWorkspaceLanguage {
void GenerateFiles(TDMSystem& dm, TSysConfig& config, std::vector<std::unique_ptr<TModule>> modules);
}
