#pragma once

#include "modulekit/TModule.h"

class TMainFrm;

// The shell's own module: the settings frame behind "系统设置".
class TSettingsModule : public TModule
{
public:
    explicit TSettingsModule(TMainFrm& main) : FMain(main) {}

    QString Name() const override { return QStringLiteral("settings"); }
    void Register(TModuleRegistrar& registrar) override;
    void GenerateLanguageFiles(TModuleContext& context) override;

private:
    TMainFrm& FMain;
};
