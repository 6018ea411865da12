// torvane-updated: the update server.
//   torvane-updated serve --releases DIR [--listen HOST] [--http-port 8008] [--port 10101]
//   torvane-updated publish SRC_DIR --releases DIR --key SECRET_KEY_FILE
//   torvane-updated keygen --out PREFIX

#include "ServerLog.h"
#include "UpdateServer.h"
#include "VersionCheckService.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseStore.h"
#include "updater/UpdateProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <cstdio>

namespace {
// Prints to stderr with the program prefix and returns 1, so each caller can return it directly as
// the exit code.
int fail(const QString& message)
{
    std::fprintf(stderr, "torvane-updated: %s\n", qPrintable(message));
    return 1;
}

// Flushes after each line so a process reading stdout through a pipe sees it at once.
void say(const QString& message)
{
    std::printf("%s\n", qPrintable(message));
    std::fflush(stdout);
}

int keygen(const QCommandLineParser& args)
{
    const QString prefix = args.value(QStringLiteral("out"));
    if (prefix.isEmpty())
        return fail(QStringLiteral("keygen needs --out PREFIX"));
    if (Status s = PackageSignature::writeKeyPair(PackageSignature::generate(), prefix); !s)
        return fail(s.message());
    say(QStringLiteral("wrote %1.pub and %1.sec").arg(prefix));
    return 0;
}

// The first positional argument is the command itself, so exactly two are required and the source
// folder is positional[1]. The key is read before the releases folder is created, so a bad key
// leaves no new folder behind.
int publish(const QCommandLineParser& args)
{
    const QStringList positional = args.positionalArguments();
    const QString releases = args.value(QStringLiteral("releases"));
    if (positional.size() != 2 || releases.isEmpty() || args.value(QStringLiteral("key")).isEmpty())
        return fail(QStringLiteral("usage: publish SRC_DIR --releases DIR --key SECRET_KEY_FILE"));
    auto key = PackageSignature::readSecretKey(args.value(QStringLiteral("key")));
    if (!key)
        return fail(key.message());
    if (!QDir().mkpath(releases))
        return fail(QStringLiteral("cannot create %1").arg(releases));
    ReleaseStore store(releases);
    // Filled by publish() to choose between the "published" and "unchanged" messages below.
    bool created = false;
    auto stamp = store.publish(positional[1], key.value(), &created);
    if (!stamp)
        return fail(stamp.message());
    const QString version = store.currentVersion().isEmpty() ? QStringLiteral("no version file")
                                                             : QStringLiteral("version %1").arg(store.currentVersion());
    say(created ? QStringLiteral("published %1 (%2)").arg(stamp.value(), version)
                : QStringLiteral("unchanged, current release %1 (%2)").arg(stamp.value(), version));
    return 0;
}

// The TCP update server is bound first; if the HTTP port then fails, returning destroys both, so
// no half-started server keeps running.
int serve(QCoreApplication& app, const QCommandLineParser& args)
{
    const QString releases = args.value(QStringLiteral("releases"));
    if (releases.isEmpty() || !QFileInfo(releases).isDir())
        return fail(QStringLiteral("serve needs --releases DIR (an existing folder)"));
    const QHostAddress address(args.value(QStringLiteral("listen")));
    if (address.isNull())
        return fail(QStringLiteral("not an address: %1").arg(args.value(QStringLiteral("listen"))));
    bool tcpOk = false;
    bool httpOk = false;
    // toUInt accepts values above 65535, so the range is checked here before the casts to quint16
    // below.
    const uint tcpPort = args.value(QStringLiteral("port")).toUInt(&tcpOk);
    const uint httpPort = args.value(QStringLiteral("http-port")).toUInt(&httpOk);
    if (!tcpOk || !httpOk || tcpPort > 65535 || httpPort > 65535)
        return fail(QStringLiteral("ports must be numbers from 0 to 65535"));

    ReleaseStore store(releases);
    UpdateServer server(store);
    if (!server.listen(address, static_cast<quint16>(tcpPort)))
        return fail(QStringLiteral("cannot listen on %1:%2: %3")
                        .arg(address.toString())
                        .arg(tcpPort)
                        .arg(server.errorString()));
    // Created after the update server and destroyed before it; both use the same store, which
    // outlives them.
    VersionCheckService versionCheck(store);
    // With port 0 the system picks a free port and that number is returned, so 0 itself can signal
    // failure.
    const quint16 httpBound = versionCheck.listen(address, static_cast<quint16>(httpPort));
    if (httpBound == 0)
        return fail(QStringLiteral("cannot listen on %1:%2 for HTTP").arg(address.toString()).arg(httpPort));
    // Tests and scripts read the actual ports from this line (port 0 picks free ones).
    say(QStringLiteral("listening tcp=%1 http=%2").arg(server.serverPort()).arg(httpBound));
    ServerLog::write(QStringLiteral("serving %1 on %2 (tcp %3, http %4), current release %5")
                         .arg(QDir(releases).absolutePath(), address.toString())
                         .arg(server.serverPort())
                         .arg(httpBound)
                         .arg(store.currentStamp().isEmpty() ? QStringLiteral("none") : store.currentStamp()));
    // Blocks in the event loop; the store and both servers live on this stack frame until it
    // returns.
    return app.exec();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvane-updated"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Pelmora update server"));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("command"), QStringLiteral("serve | publish SRC_DIR | keygen"));
    args.addOptions({
        {QStringLiteral("releases"), QStringLiteral("Folder of releases."), QStringLiteral("DIR")},
        {QStringLiteral("listen"), QStringLiteral("Address to listen on."), QStringLiteral("HOST"),
         QStringLiteral("127.0.0.1")},
        {QStringLiteral("http-port"), QStringLiteral("Port of the version check."), QStringLiteral("PORT"),
         QString::number(UpdateProtocol::DefaultHttpPort)},
        {QStringLiteral("port"), QStringLiteral("Port of the update protocol."), QStringLiteral("PORT"),
         QString::number(UpdateProtocol::DefaultPort)},
        {QStringLiteral("key"), QStringLiteral("Secret signing key file."), QStringLiteral("SECRET_KEY_FILE")},
        {QStringLiteral("out"), QStringLiteral("Prefix of the key files to write."), QStringLiteral("PREFIX")},
    });
    // Handles --help and unknown options itself, exiting before any command runs.
    args.process(app);
    // value(0) is empty when no command was given, which falls through to the usage message.
    const QString command = args.positionalArguments().value(0);
    if (command == QLatin1String("serve"))
        return serve(app, args);
    if (command == QLatin1String("publish"))
        return publish(args);
    if (command == QLatin1String("keygen"))
        return keygen(args);
    return fail(QStringLiteral("usage: torvane-updated serve|publish|keygen (see --help)"));
}
