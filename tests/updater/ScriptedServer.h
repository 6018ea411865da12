#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class QTcpSocket;

// A TCP server for protocol tests that answers each connection with a scripted
// handler on its own thread. The handler reads and writes the raw socket.
class ScriptedServer
{
public:
    using Handler = std::function<void(QTcpSocket&)>;

    explicit ScriptedServer(Handler handler);
    ~ScriptedServer();

    quint16 port() const { return FPort; }

    // Helpers for handlers: blocking reads with a deadline.
    static QByteArray readExactly(QTcpSocket& socket, qsizetype size, int timeoutMs = 10000);
    static void writeAll(QTcpSocket& socket, const QByteArray& bytes);

private:
    Handler FHandler;
    std::unique_ptr<QThread> FThread;
    std::atomic_bool FStop = false;
    std::atomic<quint16> FPort = 0;
};
