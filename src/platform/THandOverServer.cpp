/*
 * Keeps payloads under random one-use tokens and serves them over a socket of this process, with
 * ClaimHandOver as the client that fetches one. Listen must run first: it opens the socket, and
 * each connection is then handed to serve, which reads one Claim frame. serve answers with the
 * payload as a CopyData frame or with a Refused frame, and removes the token either way. Offer and
 * Revoke add and remove entries in FPending. Expired entries are not removed by a timer; they are
 * dropped only when Offer runs or a claim arrives, using the injected clock.
 */
#include "platform/THandOverServer.h"

#include "platform/LocalFrame.h"
#include "platform/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTimer>
#include <chrono>

namespace {
// A connection that has not finished its claim within this time is aborted by serve's timer.
constexpr int ClaimTimeoutMs = 5000;

// The default clock is steady_clock, so changes to the wall clock cannot lengthen or shorten a
// token's life.
qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

// An empty clockMs falls back to steadyMs.
THandOverServer::THandOverServer(QObject* parent, std::function<qint64()> clockMs)
    : QObject(parent), FClock(clockMs ? std::move(clockMs) : steadyMs)
{
}

THandOverServer::~THandOverServer()
{
    if (FServer)
        FServer->close();
}

Status THandOverServer::Listen()
{
    const Result<QString> folder = RuntimeFolder::Path();
    if (!folder)
        return Status::from(folder);
    // The process id keeps each process on its own socket, e.g. process 4312 listens on
    // handover-4312.sock.
    FSocketPath = QDir(folder.value()).filePath(QStringLiteral("handover-%1.sock").arg(QCoreApplication::applicationPid()));
    FServer = new QLocalServer(this);
    // Only this user may open the socket file.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(FSocketPath); // left by a process of the same id that died
    if (!FServer->listen(FSocketPath))
        return Status::failure(1, QStringLiteral("Cannot listen on %1: %2").arg(FSocketPath, FServer->errorString()));
    // Connections are wired only after listen succeeds.
    connect(FServer, &QLocalServer::newConnection, this, &THandOverServer::accept);
    return {};
}

QString THandOverServer::Offer(const QByteArray& payload)
{
    // Stale tokens of programs that never claimed are cleared here, so FPending does not keep
    // growing.
    dropExpired();
    quint32 random[8];
    // The system generator is Qt's cryptographically secure source; 8 words give 32 random bytes,
    // which become a 64-character hex token.
    QRandomGenerator::system()->fillRange(random);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    // The expiry is absolute: at clock 1000 it becomes 61000, and dropExpired removes the entry
    // from 61000 on, since it uses <=.
    FPending.insert(token, {payload, FClock() + TokenLifetimeMs});
    return token;
}

void THandOverServer::Revoke(const QString& token)
{
    // Removing an unknown token does nothing.
    FPending.remove(token);
}

void THandOverServer::dropExpired()
{
    const qint64 now = FClock();
    // erase returns the following element, so the iterator advances only when nothing was erased.
    for (auto it = FPending.begin(); it != FPending.end();)
        it = it->ExpiresAt <= now ? FPending.erase(it) : std::next(it);
}

void THandOverServer::accept()
{
    RuntimeFolder::AcceptOwnPeers(*FServer, [this](QLocalSocket* socket) { serve(socket); });
}

void THandOverServer::serve(QLocalSocket* socket)
{
    // The buffer is shared so that it outlives each readyRead call and gathers a frame that
    // arrives in pieces.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        bool broken = false;
        const std::optional<TLocalFrame> claim = TLocalFrame::Take(*buffer, broken);
        // A malformed buffer, or any frame other than Claim, ends the connection without an
        // answer.
        if (broken || (claim && claim->FrameKind != TLocalFrame::Claim)) {
            socket->abort();
            return;
        }
        // No complete frame yet: wait for more bytes.
        if (!claim)
            return;
        // Expired tokens are dropped before the lookup, so a late claim is refused even if its
        // entry was still stored.
        dropExpired();
        // One use: the token is gone whatever the claim's outcome.
        const auto pending = FPending.constFind(QString::fromLatin1(claim->Payload));
        // Unknown, used and expired tokens all get the same refusal.
        TLocalFrame answer{TLocalFrame::Refused, QByteArrayLiteral("unknown, used or expired token")};
        if (pending != FPending.constEnd()) {
            // The payload is copied into the answer before erase invalidates the iterator.
            answer = {TLocalFrame::CopyData, pending->Payload};
            FPending.erase(pending);
        }
        socket->write(answer.Encode());
        socket->disconnectFromServer();
    });
    // The socket is the timer's context, so the timer does nothing once the socket is gone.
    QTimer::singleShot(ClaimTimeoutMs, socket, [socket] { socket->abort(); });
}

// Failure codes: 1 for transport problems, 2 for a server of another user, 3 for a refused token.
Result<QByteArray> ClaimHandOver(const QString& socketPath, const QString& token, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return Result<QByteArray>::failure(1, QStringLiteral("No hand-over at %1").arg(socketPath));
    // The peer's user is checked before the token is sent, so the token never reaches a server of
    // another user.
    if (!RuntimeFolder::IsPeerOfThisUser(socket.socketDescriptor()))
        return Result<QByteArray>::failure(2, QStringLiteral("The hand-over runs as another user"));
    if (!TLocalFrame::Write(socket, {TLocalFrame::Claim, token.toLatin1()}, timeoutMs))
        return Result<QByteArray>::failure(1, QStringLiteral("The hand-over did not take the claim"));
    QByteArray buffer;
    const std::optional<TLocalFrame> answer = TLocalFrame::Read(socket, buffer, timeoutMs);
    if (!answer)
        return Result<QByteArray>::failure(1, QStringLiteral("The hand-over did not answer"));
    if (answer->FrameKind != TLocalFrame::CopyData)
        return Result<QByteArray>::failure(3, QStringLiteral("The hand-over refused the token"));
    return answer->Payload;
}
