#pragma once

#include "modulekit/TModule.h"

// The process-sheet editor: the header dialog "板单信息" with its tab container, the size
// chart and the size dialogs and libraries.
class TSheetsModule : public TModule
{
public:
    QString Name() const override { return QStringLiteral("sheets"); }
    void Register(TModuleRegistrar& registrar) override;
    void GenerateLanguageFiles(TModuleContext& context) override;
};
