#pragma once

#include "modulekit/TModule.h"

// File types, the file store's history forms, handing files to external programs.
class TFilesModule : public TModule
{
public:
    QString Name() const override { return QStringLiteral("files"); }
    void Register(TModuleRegistrar& registrar) override;
};
