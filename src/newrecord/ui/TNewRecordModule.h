#pragma once

#include "modulekit/TModule.h"

// The new-record dialogs. They have no tile of their own: the lists open them through
// the sheet-creator service this module provides. The module makes their language files.
class TNewRecordModule : public TModule
{
public:
    QString Name() const override { return QStringLiteral("newrecord"); }
    void Register(TModuleRegistrar& registrar) override;
    void GenerateLanguageFiles(TModuleContext& context) override;
};
