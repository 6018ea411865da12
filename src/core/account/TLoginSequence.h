#pragma once

#include "base/Result.h"
#include "core/account/TAccountClient.h"
#include "core/account/TLoginLogic.h"

#include <functional>
#include <optional>

class QObject;
class TDMSystem;
class TSysConfig;

// The login from the panel's values to an open session: checks, session,
// account service, database connections, remembered settings, history and
// the local user row. The steps that belong to later modules (workspace,
// avatar, task thread, watcher) are seams the main window fills. The account
// service is asked without blocking: the rest runs when its answer is there.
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
        LoggedIn,         // `message` may hold warnings: settings not saved, the local user row
    };

    struct Report
    {
        Outcome outcome = Outcome::FormIncomplete;
        std::optional<TLoginProblem> problem;
        QString message;
    };

    TLoginSequence(TDMSystem& dm, TSysConfig& config, QString installDir, TAccountClient client, Seams seams = {});

    using Done = std::function<void(const Report& report)>;
    // Checks the form and, when it is complete, fills the session and asks the
    // account service; returns at once. An incomplete form comes back as the
    // report (outcome FormIncomplete) and nothing is sent. Otherwise `done` runs
    // once with the report, after the account service answered and the remaining
    // steps ran, on `context`'s thread — and never once `context` has gone.
    std::optional<Report> Start(const TLoginForm& form, const Options& options, QObject* context, Done done) const;

private:
    Report finish(const TLoginForm& form, const Options& options, const TServiceAnswer& answer) const;

    TDMSystem& FDM;
    TSysConfig& FConfig;
    QString FInstallDir;
    TAccountClient FClient;
    Seams FSeams;
};
