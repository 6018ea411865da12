#pragma once

#include "modulekit/TModuleServices.h"
#include "modulekit/TPreparation.h"

class IUserDialogs;
class INotices;
class IWorkspace;
class TDMSystem;
class TSysConfig;

// Everything a module reaches the rest of the program through: the data module
// (session, connections and the connection factory of worker threads), the
// configuration, the user dialogs, the notices and the hosting workspace. The
// shell owns it; modules keep references only while the workspace lives.
class TModuleContext
{
public:
    TModuleContext(TDMSystem& dm, TSysConfig& config, IUserDialogs& dialogs, INotices& notices, IWorkspace& workspace)
        : FDM(dm), FConfig(config), FDialogs(dialogs), FNotices(notices), FWorkspace(workspace)
    {
    }

    TDMSystem& DM() const { return FDM; }
    TSysConfig& Config() const { return FConfig; }
    IUserDialogs& Dialogs() const { return FDialogs; }
    INotices& Notices() const { return FNotices; }
    IWorkspace& Workspace() const { return FWorkspace; }
    // The operations the modules offer each other; none until the host is set.
    const TModuleServices& Services() const { return FServices ? *FServices : NoServices(); }
    void SetServices(const TModuleServices* services) { FServices = services; }

    // Theme colours and the session user's layout folder, for the preparation hook.
    TPreparation Preparation() const;

private:
    TDMSystem& FDM;
    TSysConfig& FConfig;
    IUserDialogs& FDialogs;
    INotices& FNotices;
    IWorkspace& FWorkspace;
    const TModuleServices* FServices = nullptr;

    static const TModuleServices& NoServices();
};
