#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QHostAddress;
class QHttpServer;
class ReleaseStore;

// The HTTP version check: GET /SDK.html?Action=VerCheck&Sync=<stamp> answers
// Key=Value lines with ErrorInfo, SyncState, Sync and Version (the current
// release's version file, empty without one). SyncState is "1" only
// for a non-empty stamp that differs from the current release, so a client
// that has no stamp yet learns it without being sent to update.
class VersionCheckService
{
public:
    explicit VersionCheckService(ReleaseStore& releases);
    ~VersionCheckService();

    // The port listened on (useful with port 0), or 0 on failure.
    quint16 listen(const QHostAddress& address, quint16 port);

    // The answer body for one query; pure, for tests.
    static QByteArray answer(const QString& action, const QString& clientStamp, const QString& currentStamp,
                             const QString& currentVersion);

private:
    ReleaseStore& FReleases;
    std::unique_ptr<QHttpServer> FServer;
};
