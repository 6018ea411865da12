/*
 * Keeps one primary instance per key and user. tryRegister takes a lock file without waiting. The
 * winner listens on a user-only local socket, and a loser sends "activate" through that socket and
 * reports that it must end. The primary turns each full "activate" line it receives into
 * activationRequested.
 */
#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace {

const QByteArray ActivateMessage = "activate\n";
constexpr int NotifyDeadlineMs = 5000;

QString runtimeFolder()
{
    // The runtime location may be empty, in which case the temp folder is used. mkpath makes sure
    // the folder exists.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& key, QObject* parent)
    : QObject(parent), FBasePath(QDir(runtimeFolder()).filePath(QStringLiteral("%1-%2").arg(key).arg(::getuid())))
{
}

TSingleInstance::~TSingleInstance()
{
    if (FServer)
        FServer->close();
}

bool TSingleInstance::tryRegister()
{
    FLock = std::make_unique<QLockFile>(FBasePath + QStringLiteral(".lock"));
    // Never stale by age: only a lock whose owner has died is taken over.
    FLock->setStaleLockTime(0);
    // tryLock(0) does not wait. Any error other than a held lock, such as a folder without write
    // access, lets this process run as primary.
    if (!FLock->tryLock(0)) {
        if (FLock->error() != QLockFile::LockFailedError)
            return true; // no usable lock folder: behave as if alone
        notifyPrimary();
        return false;
    }
    FServer = new QLocalServer(this);
    // Restricts connections to the same user.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath()); // left by an instance that crashed
    // If listening fails this process stays primary, but later instances cannot reach it.
    if (FServer->listen(socketPath()))
        connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::acceptConnections);
    return true;
}

bool TSingleInstance::notifyPrimary() const
{
    // The primary may have taken the lock a moment ago and not listen yet.
    QDeadlineTimer deadline(NotifyDeadlineMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        // Retries every 50 ms, with up to 500 ms per connect attempt, until the 5-second deadline.
        if (socket.waitForConnected(500)) {
            socket.write(ActivateMessage);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void TSingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only a complete line equal to the message counts. A partial line waits for the next
            // readyRead, and one line is read per signal.
            if (socket->canReadLine() && socket->readLine() == ActivateMessage)
                emit activationRequested();
        });
    }
}
