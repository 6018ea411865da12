#pragma once

#include "core/Result.h"
#include "updater/FrameBuffer.h"

#include <QString>
#include <memory>

class QTcpSocket;

// A blocking connection of the update protocol, used from a worker thread (the
// client) or a per-connection thread (the server). Every wait has a deadline:
// a peer that stops sending ends the exchange with an error.
class UpdateConnection
{
public:
    struct Timeouts
    {
        int ConnectMs = 10000;
        int ReadMs = 30000;
        int WriteMs = 30000;
    };

    explicit UpdateConnection(Timeouts timeouts);
    UpdateConnection();
    ~UpdateConnection();
    UpdateConnection(const UpdateConnection&) = delete;
    UpdateConnection& operator=(const UpdateConnection&) = delete;

    Status connectTo(const QString& host, quint16 port);
    // Takes over an accepted socket (server side).
    Status adopt(qintptr socketDescriptor);

    Status send(const TransferRecord& record);
    Status sendLine(const QByteArray& line);
    // Waits until everything written has left the process.
    Status flush();

    // The next reply line; waitMs overrides the read time-out (the server may
    // build a package before it answers).
    Result<QByteArray> readLine(int waitMs = -1);
    Result<TransferRecord> readRecord();

    void close();
    // "address:port" of the other end, for logs.
    QString peer() const;

private:
    Status writeRaw(const QByteArray& bytes);
    Status fill(int waitMs);

    Timeouts FTimeouts;
    std::unique_ptr<QTcpSocket> FSocket;
    FrameBuffer FFrames;
};
