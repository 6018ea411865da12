#pragma once

#include "modulekit/TModule.h"

// The system-parameter page of the settings frame ("系统环境设置").
class TSysParamsModule : public TModule
{
public:
    QString Name() const override { return QStringLiteral("sysparams"); }
    void Register(TModuleRegistrar& registrar) override;
};
