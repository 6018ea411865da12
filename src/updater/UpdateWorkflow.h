#pragma once

#include "base/Result.h"
#include "updater/PackageStager.h"
#include "updater/UpdateClient.h"
#include "updater/UpdateConnection.h"
#include "updater/UpdateTexts.h"

#include <QByteArray>
#include <QString>
#include <functional>

class UpdateApplier;

// The steps of TorvaneUp without its window: inventory and check, download and
// staging, applying and restarting the main program. Blocking; the window
// runs it on a worker thread and receives the events there (marshal them).
// Every step writes its log lines also to Update/TorvaneUp.log.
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
        QString PackageName;
    };

    // The parameter the main program is restarted with.
    static QString restartParameter() { return QStringLiteral("\\None"); }

    UpdateWorkflow(Settings settings, Events events);

    // Removes what an interrupted run left: staging and download folders.
    void cleanLeftovers();
    Result<CheckOutcome> check();
    Result<PackageStager::Staged> downloadAndStage(const QString& packageName);
    // Stops the main program and moves the staged files into place, all or nothing.
    Status apply(const PackageStager::Staged& staged);
    bool startMainProgram();
    // The no-update path of automatic mode writes "Sync=" (an empty stamp).
    bool writeEmptySyncStamp();

    // The automatic sequence: check, then update and restart, or restart only.
    Status runAutomatic();

    void cancel() { FClient.cancel(); }

    QString folder(const QString& name) const;

private:
    void log(QString text, const QString& arg = QString());
    UpdateApplier applier() const;

    Settings FSettings;
    Events FEvents;
    UpdateClient FClient;
};
