/*
 * Registers the settings tile so it opens a TFrameSet built on the main window, and builds the
 * shell's own frames for language-file generation.
 */
#include "shell/TSettingsModule.h"

#include "modulekit/TModuleRegistrar.h"
#include "shell/TFrameSet.h"
#include "shell/TMainFrm.h"
#include "shell/TModuleUnavailablePage.h"
#include "shell/TTileMngFrm.h"

void TSettingsModule::Register(TModuleRegistrar& registrar)
{
    registrar.AddTile(QStringLiteral("tci_Setup"),
                      [this](TModuleContext&, QWidget* parent) { return new TFrameSet(FMain, parent); });
}

void TSettingsModule::GenerateLanguageFiles(TModuleContext&)
{
    // Each frame is only constructed and then destroyed at the end of the scope, and nothing else
    // is done with it here.
    TFrameSet set(FMain);
    TTileMngFrm tiles(*FMain.TileControl());
    TModuleUnavailablePage unavailable{QString()};
}
