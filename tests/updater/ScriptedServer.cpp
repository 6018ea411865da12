/*
 * Runs a loopback TCP server on its own thread and serves one connection at a time with the
 * handler. After the handler returns, it flushes the output and disconnects before it accepts the
 * next connection. The constructor returns only once the port is known. The destructor sets FStop,
 * which the accept loop checks at least every 50 ms, and then waits for the thread.
 */
#include "ScriptedServer.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

ScriptedServer::ScriptedServer(Handler handler) : FHandler(std::move(handler))
{
    // The constructor waits on this semaphore until the thread has set FPort, so port() is valid
    // as soon as construction returns.
    QSemaphore listening;
    FThread.reset(QThread::create([this, &listening] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        FPort = server.serverPort();
        listening.release();
        while (!FStop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            FHandler(*socket);
            socket->flush();
            // Waits until all of the handler's output has gone out before disconnecting, so a
            // client that reads until the close gets every byte.
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(5000)) {
            }
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(2000);
        }
    }));
    FThread->start();
    listening.acquire();
}

ScriptedServer::~ScriptedServer()
{
    FStop = true;
    FThread->wait();
}

// Keeps reading until size bytes have arrived. It returns fewer bytes when the deadline passes or
// when a wait brings no data.
QByteArray ScriptedServer::readExactly(QTcpSocket& socket, qsizetype size, int timeoutMs)
{
    QByteArray bytes;
    const QDeadlineTimer deadline(timeoutMs);
    while (bytes.size() < size && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        bytes += socket.read(size - bytes.size());
    }
    return bytes;
}

void ScriptedServer::writeAll(QTcpSocket& socket, const QByteArray& bytes)
{
    socket.write(bytes);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
    }
}
