#pragma once

#include "base/Result.h"
#include "updater/PackageStager.h"
#include "updater/UpdateClient.h"
#include "updater/UpdateConnection.h"
#include "updater/UpdateTexts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class UpdateApplier;

// The steps of TorvaneUp without its window: inventory and check, download and
// staging, applying and restarting the main program. Blocking; the window
// runs it on a worker thread and receives the events there (marshal them).
// Every step writes its log lines also to Update/TorvaneUp.log. The steps
// share the state below, so they run one after the other: check() names the
// package, downloadAndStage() stages it, apply() installs it.
class UpdateWorkflow
{
public:
    struct Settings
    {
        QString InstallDir;
        QString UpdaterDir;  // Assistant/Upgrade of the installation
        QString MainProgram; // full path; empty: nothing to stop or restart
        QString Host;
        quint16 Port = 0;
        QByteArray PublicKey; // empty: every package is refused
        QString KeyProblem;   // why PublicKey is empty, for the log
        // How long a running main program is given to end through its own
        // close path (it may ask about unsaved edits) before the user is asked
        // whether to force it.
        int CloseTimeoutMs = 60000;
        UpdateConnection::Timeouts Timeouts;
        UpdateTexts Texts;
    };

    struct Events
    {
        std::function<void(const QString&)> Log;
        // Replaces the log's last line (the file being listed).
        std::function<void(const QString&)> Status;
        std::function<void(qint64, qint64)> Download; // received, total (0 or less: unknown)
        std::function<void(int, int)> Files;          // done, count
    };

    struct CheckOutcome
    {
        bool UpdateDue = false;
        bool Unreachable = false;
    };

    // The parameter the main program is restarted with.
    static QString restartParameter() { return QStringLiteral("\\None"); }

    UpdateWorkflow(Settings settings, Events events);

    // Removes what an interrupted run left: staging and download folders.
    void cleanLeftovers();
    // Lists the installation and asks the server; a due update names the package.
    Result<CheckOutcome> check();
    // Downloads the package the check named, verifies and stages it.
    Status downloadAndStage();
    // Whether a package is staged and waits to be applied.
    bool isUpdateFinish() const { return bIsUpdateFinish; }

    // The running copies of this installation's main program.
    QList<qint64> runningMainPrograms() const;
    // Asks them to end through their own close path; they may decline.
    void askMainProgramToEnd(const QList<qint64>& pids);
    // Ends them without their consent; true when none runs any more.
    bool forceMainProgramEnd(const QList<qint64>& pids);

    // Moves the staged files into place, all or nothing. With `endRunning` a
    // running main program is ended first; without, it refuses the update.
    Status apply(bool endRunning);
    // Starts the main program unless a copy of it already runs.
    bool startMainProgram();
    // The no-update path of automatic mode writes "Sync=" (an empty stamp).
    bool writeEmptySyncStamp();

    // The automatic sequence: check, then update and restart, or restart only.
    // A failure leaves the installation as it was and restarts the main
    // program all the same.
    Status runAutomatic();

    void cancel() { FClient.cancel(); }

    QString folder(const QString& name) const;
    // Writes a line to the window's log and to TorvaneUp.log; "%s" is the time.
    void log(QString text, const QString& arg = QString());

private:
    UpdateApplier applier() const;
    // The release the last update installed (Update/Release.dat); empty when none did.
    QString installedStamp() const;
    bool recordInstalledStamp(const QString& stamp);

    Settings FSettings;
    Events FEvents;
    UpdateClient FClient;

    QString FUpgradeFileName;     // the package the check named
    QString FUpgradeDestPath;     // the installation folder
    QString FUpgradeTempPath;     // the staging folder, mirroring the installation
    QString FUpgradeArchivePath;  // downloaded packages and their unpack folders
    QStringList FUpgradeSelfList; // staged files that belong to the updater itself
    bool FUpgradeSelf = false;    // such files are staged
    bool bIsUpdateFinish = false; // a package is downloaded and staged
    PackageStager::Staged FStaged;
};
