#pragma once

#include <QString>
#include <QStringList>

// The version check the main window runs when it is created: ask the update
// host whether a newer release exists, and remember the first release stamp.
class TVersionCheck
{
public:
    struct Answer
    {
        bool answered = false;   // a failed request counts as "no new version"
        bool newVersion = false; // SyncState = "1"
        QString sync;            // the release stamp of the current release
    };

    // GET /SDK.html?Action=VerCheck&Sync=<stamp> on host:port.
    static Answer CheckForNewVersion(const QString& host, int port, const QString& stamp, int readTimeOut = 5000);

    enum class Outcome
    {
        NoUpdate,
        HandOver,       // a newer release and the update client is present
        UpdaterMissing, // a newer release but no update client
    };

    // Steps 2 to 4 on an installation: the host and port from cliConfig.ini
    // (the port written back), the stamp from Assistant/Upgrade/Sync.dat,
    // which gets the answer's stamp when it had none.
    static Outcome Run(const QString& installDir);

    // The update client and its arguments: "/Autoupdate", the process id and
    // the running program's path (one argument, no shell).
    static QString UpdaterProgram(const QString& installDir);
    static QStringList UpdaterArguments(qint64 processId, const QString& programPath);
};
