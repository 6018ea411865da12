#pragma once

#include "base/Result.h"
#include "core/account/TAccountClient.h"
#include "core/account/TLoginLogic.h"

#include <functional>

class TDMSystem;
class TSysConfig;

// The login from the panel's values to an open session: checks, session,
// account service, database connections, remembered settings, history and
// the local user row. The steps that belong to later modules (workspace,
// avatar, task thread, watcher) are seams the main window fills.
class TLoginSequence
{
public:
    struct Seams
    {
        // Opens both database connections; default: the data module's InitializeConnection().
        std::function<Status()> initializeConnection;
        std::function<void()> prepareWorkspace;
        std::function<void()> showAvatar;
        std::function<void()> startTaskThread;
        std::function<void()> showWorkspace;
    };

    struct Options
    {
        bool rememberPassword = false;
        bool autoLogin = false;
        bool portVisible = true;
    };

    enum class Outcome
    {
        FormIncomplete,   // `problem` says which field
        ServiceRefused,   // `message` is the notice (may be empty: none)
        ConnectionFailed, // `message` is the driver's error
        LoggedIn,         // `message` may hold a warning about the local user row
    };

    struct Report
    {
        Outcome outcome = Outcome::FormIncomplete;
        std::optional<TLoginProblem> problem;
        QString message;
    };

    TLoginSequence(TDMSystem& dm, TSysConfig& config, QString installDir, TAccountClient client, Seams seams = {});

    Report Run(const TLoginForm& form, const Options& options);

private:
    TDMSystem& FDM;
    TSysConfig& FConfig;
    QString FInstallDir;
    TAccountClient FClient;
    Seams FSeams;
};
