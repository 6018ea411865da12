/*
 * Serves the version check over HTTP: the one route reads the Action and Sync query items, takes
 * the store's current stamp and version at request time, and passes all four strings to the static
 * answer(), whose text becomes the reply body. listen() only binds the server built in the
 * constructor, so the route exists before any request arrives.
 */
#include "VersionCheckService.h"

#include "updater/ReleaseStore.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrlQuery>

VersionCheckService::VersionCheckService(ReleaseStore& releases)
    : FReleases(releases), FServer(std::make_unique<QHttpServer>())
{
    FServer->route(QStringLiteral("/SDK.html"), [this](const QHttpServerRequest& request) {
        // A missing query item reads as an empty string, so a request without Sync counts as a
        // client that has no stamp.
        const QUrlQuery query(request.url());
        return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"),
                                   answer(query.queryItemValue(QStringLiteral("Action"), QUrl::FullyDecoded),
                                          query.queryItemValue(QStringLiteral("Sync"), QUrl::FullyDecoded).trimmed(),
                                          FReleases.currentStamp(), FReleases.currentVersion()));
    });
}

VersionCheckService::~VersionCheckService() = default;

quint16 VersionCheckService::listen(const QHostAddress& address, quint16 port)
{
    return FServer->listen(address, port);
}

QByteArray VersionCheckService::answer(const QString& action, const QString& clientStamp, const QString& currentStamp,
                                       const QString& currentVersion)
{
    if (action.compare(QLatin1String("VerCheck"), Qt::CaseInsensitive) != 0)
        return QByteArrayLiteral("ErrorInfo=UnknownAction\r\n");
    if (currentStamp.isEmpty())
        return QByteArrayLiteral("ErrorInfo=NoRelease\r\nSyncState=0\r\n");
    // A client sending "abc" while the store holds "xyz" gets SyncState=1; sending "xyz" or
    // nothing gets 0.
    const bool newer = !clientStamp.isEmpty() && clientStamp != currentStamp;
    return "ErrorInfo=NoError\r\nSyncState=" + QByteArray(newer ? "1" : "0") + "\r\nSync=" + currentStamp.toUtf8() +
           "\r\nVersion=" + currentVersion.toUtf8() + "\r\n";
}
