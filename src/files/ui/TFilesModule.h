#pragma once

#include "modulekit/TModule.h"

#include <memory>

class TFilesSession;

// File types, the file store's history forms and handing stored files to external
// programs. What needs a session (the hand-over socket, the watch state, the commands)
// is made at login; the services registered at start-up forward to it.
class TFilesModule : public TModule
{
public:
    TFilesModule();
    ~TFilesModule() override;

    QString Name() const override { return QStringLiteral("files"); }
    void Register(TModuleRegistrar& registrar) override;
    void AfterLogin(TModuleContext& context) override;
    void Shutdown() override;
    void GenerateLanguageFiles(TModuleContext& context) override;

private:
    std::shared_ptr<TFilesSession> FSession;
};
