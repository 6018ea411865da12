/*
 * Asks the update host whether a newer release exists and decides whether to hand over to the
 * update client. Run reads the host and port from cliConfig.ini and the stored stamp from
 * Sync.dat, then calls CheckForNewVersion. A new version yields HandOver or UpdaterMissing,
 * depending on whether the updater file exists. Otherwise the answer's stamp is stored, but only
 * when no stamp was stored before.
 */
#include "core/account/TVersionCheck.h"

#include "config/CliConfig.h"
#include "config/CoreKeys.h"
#include "config/SyncFile.h"
#include "config/SysConfig.h"
#include "core/account/THttpSDK.h"

#include <QDir>
#include <QFileInfo>

TVersionCheck::Answer TVersionCheck::CheckForNewVersion(const QString& host, int port, const QString& stamp,
                                                        int readTimeOut)
{
    THttpSDK http;
    http.SetTimeOut(readTimeOut);
    TServiceAnswer response;
    const QString error = http.HttpGet(
        THttpSDK::BuildUrl(host, port, QStringLiteral("/SDK.html"),
                           {{QStringLiteral("Action"), QStringLiteral("VerCheck")}, {QStringLiteral("Sync"), stamp}}),
        response);
    Answer a;
    // Only the exact return text "Error" marks a failed request; any other return counts as
    // answered.
    a.answered = error != QLatin1String("Error");
    // A failed request gives newVersion false and an empty sync, so Run ends with NoUpdate and
    // writes no stamp.
    a.newVersion = a.answered && response.value(QStringLiteral("SyncState")).trimmed() == QLatin1String("1");
    a.sync = a.answered ? response.value(QStringLiteral("Sync")).trimmed() : QString();
    return a;
}

TVersionCheck::Outcome TVersionCheck::Run(const QString& installDir)
{
    const QDir root(installDir);
    TSysConfig config(root.filePath(QStringLiteral("Resource/SoftConfig.ini")));
    TCliConfig cli(root.filePath(QStringLiteral("Assistant/Upgrade/Config/cliConfig.ini")),
                   CoreKeys::ReadSuiteKey(config));
    const QString host = cli.ServerHost();
    const int port = cli.ServerHttpPort();
    cli.SetServerHttpPort(port);

    // Creates the Upgrade folder, so that a later WriteStamp has a directory to write Sync.dat
    // into.
    root.mkpath(QStringLiteral("Assistant/Upgrade"));
    const QString syncFile = root.filePath(QStringLiteral("Assistant/Upgrade/Sync.dat"));
    const QString stamp = SyncFile::ReadStamp(syncFile);
    const Answer answer = CheckForNewVersion(host, port, stamp);
    // When a new version exists, the stamp is not written, even if none was stored.
    if (answer.newVersion)
        return QFileInfo::exists(UpdaterProgram(installDir)) ? Outcome::HandOver : Outcome::UpdaterMissing;
    // Only the first stamp is kept; a failed write is of no consequence.
    if (stamp.isEmpty() && !answer.sync.isEmpty())
        SyncFile::WriteStamp(syncFile, answer.sync);
    return Outcome::NoUpdate;
}

QString TVersionCheck::UpdaterProgram(const QString& installDir)
{
    return QDir(installDir).filePath(QStringLiteral("Assistant/Upgrade/TorvaneUp"));
}

QStringList TVersionCheck::UpdaterArguments(qint64 processId, const QString& programPath)
{
    // The path is its own list item, so a path containing spaces still reaches the updater as one
    // argument.
    return {QStringLiteral("/Autoupdate"), QString::number(processId), programPath};
}
