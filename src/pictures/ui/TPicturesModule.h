#pragma once

#include "modulekit/TModule.h"

// Pictures: the sheet-pictures service of the record lists (viewer, product picture).
class TPicturesModule : public TModule
{
public:
    QString Name() const override { return QStringLiteral("pictures"); }
    void Register(TModuleRegistrar& registrar) override;
    void GenerateLanguageFiles(TModuleContext& context) override;
};
