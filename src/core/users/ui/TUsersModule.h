#pragma once

#include "modulekit/TModule.h"

// The built-in user frames: "当前用户" (the session user's own information)
// and user management (managers only).
class TUsersModule : public TModule
{
public:
    QString Name() const override { return QStringLiteral("users"); }
    void Register(TModuleRegistrar& registrar) override;
    void GenerateLanguageFiles(TModuleContext& context) override;
};
