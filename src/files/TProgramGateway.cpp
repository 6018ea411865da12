/*
 * Carries out a program launch. It first tries to pass the secret to an instance already listening
 * on the launch's channel. Otherwise it starts the program detached, and when there is a secret it
 * offers it through the hand-over server and appends the socket and the token to the arguments.
 * The starter is injected and defaults to QProcess::startDetached.
 */
#include "files/TProgramGateway.h"

#include "files/FilesProgramTexts.h"
#include "lang/Texts.h"
#include "platform/TProgramChannel.h"
#include "platform/THandOverServer.h"

#include <QFileInfo>
#include <QProcess>

namespace {
// Wraps the static QProcess call so that it fits the TStarter signature used as the default.
bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

Result<IProgramGateway::TDelivery> cannotStart(const QString& program)
{
    return Result<IProgramGateway::TDelivery>::failure(
        1, FormText(FilesProgramTexts::ProgramNotStarted).arg(QFileInfo(program).fileName()));
}
} // namespace

TProgramGateway::TProgramGateway(THandOverServer& handOver, QString installDir, TStarter starter)
    : FHandOver(handOver), FInstallDir(std::move(installDir)), FStarter(starter ? std::move(starter) : startDetached)
{
}

Result<IProgramGateway::TDelivery> TProgramGateway::Launch(const TProgramLaunch& launch)
{
    // An empty channel skips the running-instance attempt and goes straight to starting the
    // program.
    if (!launch.Channel.isEmpty()) {
        const Result<TSendOutcome> sent = SendToRunningProgram(
            launch.Channel, FInstallDir, {launch.TitlePrefix, launch.ExactTitle}, launch.Secret);
        // A failed send is returned as it is, without falling back to a start. Any outcome other
        // than Delivered falls through to starting the program.
        if (!sent)
            return Result<TDelivery>::failure(sent.code(), sent.message());
        if (sent.value() == TSendOutcome::Delivered)
            return TDelivery::SentToRunning;
    }
    const QFileInfo program(launch.Program);
    // Checked before any token is offered, so a missing or non-executable file leaves nothing
    // behind at the hand-over server.
    if (!program.isFile() || !program.isExecutable())
        return cannotStart(launch.Program);
    QStringList arguments = launch.Arguments;
    QString token;
    if (!launch.Secret.isEmpty()) {
        // With no socket path the secret could not be handed over, so the launch is refused
        // instead of starting the program without it.
        if (FHandOver.SocketPath().isEmpty())
            return cannotStart(launch.Program);
        token = FHandOver.Offer(launch.Secret);
        arguments << QStringLiteral("--handover") << FHandOver.SocketPath() << token;
    }
    if (!FStarter(launch.Program, arguments)) {
        // Revokes the token when the start fails, so the offered secret does not stay waiting for
        // a claim.
        if (!token.isEmpty())
            FHandOver.Revoke(token);
        return cannotStart(launch.Program);
    }
    return TDelivery::Started;
}
