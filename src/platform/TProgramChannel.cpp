/*
 * Lets a running program take commands from another process through a socket named after its
 * channel and installation. Listen first probes the path and fails if a live instance answers;
 * otherwise it takes over the path. serve greets each connection with a Hello frame carrying the
 * current title, reads one CopyData frame, confirms it with Accepted and emits commandReceived.
 * SendToRunningProgram is the other end: it builds the same path, checks the peer's user and,
 * through TTitleTest, the title, then sends the command and waits for Accepted.
 */
#include "platform/TProgramChannel.h"

#include "base/AppPaths.h"
#include "platform/LocalFrame.h"
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {
// This is the time a client has to send its command after connecting.
constexpr int CommandTimeoutMs = 10000;
}

TProgramChannel::TProgramChannel(QString channel, std::function<QString()> title, QObject* parent)
    : QObject(parent), FChannel(std::move(channel)), FTitle(std::move(title))
{
}

TProgramChannel::~TProgramChannel()
{
    if (FServer)
        FServer->close();
}

Result<QString> TProgramChannel::SocketPath(const QString& channel, const QString& installDir)
{
    const Result<QString> folder = RuntimeFolder::Path();
    if (!folder)
        return folder;
    // Both ends must build the path the same way. The installation hash keeps two installations
    // apart, e.g. channel "viewer" becomes "viewer-<hash>.sock".
    return QDir(folder.value())
        .filePath(QStringLiteral("%1-%2.sock").arg(channel, RuntimeFolder::InstallationHash(installDir)));
}

Status TProgramChannel::Listen()
{
    const Result<QString> path = SocketPath(FChannel, AppPaths::installDir());
    if (!path)
        return Status::from(path);
    {
        // The probe lives in its own scope so it is closed before listening starts. A dead
        // instance leaves a file that does not answer within 500 ms; that file is removed below.
        QLocalSocket probe;
        probe.connectToServer(path.value());
        if (probe.waitForConnected(500))
            return Status::failure(1, QStringLiteral("%1 already runs").arg(FChannel));
    }
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path.value()); // left by an instance that died
    if (!FServer->listen(path.value()))
        return Status::failure(1, QStringLiteral("Cannot listen on %1: %2").arg(path.value(), FServer->errorString()));
    connect(FServer, &QLocalServer::newConnection, this, &TProgramChannel::accept);
    return {};
}

void TProgramChannel::accept()
{
    RuntimeFolder::AcceptOwnPeers(*FServer, [this](QLocalSocket* socket) { serve(socket); });
}

void TProgramChannel::serve(QLocalSocket* socket)
{
    // The hello goes out before anything is read, and the title is asked for anew on each
    // connection.
    socket->write(TLocalFrame{TLocalFrame::Hello, FTitle().toUtf8()}.Encode());
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        bool broken = false;
        const std::optional<TLocalFrame> command = TLocalFrame::Take(*buffer, broken);
        // Only a CopyData frame counts as a command; anything else, or a malformed buffer, aborts
        // the connection.
        if (broken || (command && command->FrameKind != TLocalFrame::CopyData)) {
            socket->abort();
            return;
        }
        if (!command)
            return;
        // The confirmation is written before the signal is emitted.
        socket->write(TLocalFrame{TLocalFrame::Accepted, {}}.Encode());
        socket->disconnectFromServer();
        emit commandReceived(command->Payload);
    });
    // The socket is the timer's context, so a finished connection has no pending abort.
    QTimer::singleShot(CommandTimeoutMs, socket, [socket] { socket->abort(); });
}

bool TTitleTest::Matches(const QString& title) const
{
    // Case is ignored in both modes. With Text "Editor", exact mode matches "editor" but not
    // "Editor - a.txt", while prefix mode matches both; an empty Text in prefix mode matches any
    // title.
    if (Exact)
        return title.compare(Text, Qt::CaseInsensitive) == 0;
    return title.startsWith(Text, Qt::CaseInsensitive);
}

Result<TSendOutcome> SendToRunningProgram(const QString& channel, const QString& installDir, const TTitleTest& title,
                                          const QByteArray& payload, int timeoutMs)
{
    const Result<QString> path = TProgramChannel::SocketPath(channel, installDir);
    // The code and message of the path failure are passed on unchanged.
    if (!path)
        return Result<TSendOutcome>::failure(path.code(), path.message());
    QLocalSocket socket;
    socket.connectToServer(path.value());
    // A server run by another user counts as not running, so the caller starts its own program
    // instead.
    if (!socket.waitForConnected(timeoutMs) || !RuntimeFolder::IsPeerOfThisUser(socket.socketDescriptor()))
        return TSendOutcome::NotRunning;
    QByteArray buffer;
    const std::optional<TLocalFrame> hello = TLocalFrame::Read(socket, buffer, timeoutMs);
    // A missing hello or a title that does not match also means not running.
    if (!hello || hello->FrameKind != TLocalFrame::Hello || !title.Matches(QString::fromUtf8(hello->Payload)))
        return TSendOutcome::NotRunning;
    // From here on the program was found, so a failed exchange is an error, not NotRunning.
    if (!TLocalFrame::Write(socket, {TLocalFrame::CopyData, payload}, timeoutMs))
        return Result<TSendOutcome>::failure(1, QStringLiteral("%1 did not take the command").arg(channel));
    // The same buffer is reused, so bytes that arrived after the hello still count toward the
    // answer.
    const std::optional<TLocalFrame> answer = TLocalFrame::Read(socket, buffer, timeoutMs);
    if (!answer || answer->FrameKind != TLocalFrame::Accepted)
        return Result<TSendOutcome>::failure(1, QStringLiteral("%1 did not confirm the command").arg(channel));
    return TSendOutcome::Delivered;
}
