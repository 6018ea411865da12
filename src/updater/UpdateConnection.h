#pragma once

#include "base/Result.h"
#include "updater/FrameBuffer.h"

#include <QString>
#include <atomic>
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

    // Sends are gathered into large writes; flush() (and every read) hands
    // them to the socket and waits until they have left the process.
    Status send(const TransferRecord& record);
    // Sends bytes that already hold whole records, at once (nothing refers to
    // them afterwards).
    Status sendRaw(const char* bytes, qsizetype size);
    Status sendLine(const QByteArray& line);
    Status flush();

    // The next reply line; waitMs overrides the read time-out (the server may
    // build a package before it answers).
    Result<QByteArray> readLine(int waitMs = -1);
    Result<TransferRecord> readRecord();
    // Like readRecord(), but Data is valid only until the next read: for
    // payloads that are written away at once.
    Result<TransferRecord> readRecordView();
    // A whole record has arrived: the next read will not wait or move the buffer.
    bool hasBufferedRecord() const { return FFrames.pending() >= TransferRecord::RecordSize; }

    void close();
    // While the flag is set, every wait ends soon with an error (another thread sets it).
    void setCancelFlag(const std::atomic_bool* cancelled) { FCancelled = cancelled; }
    // "address:port" of the other end, for logs.
    QString peer() const;

private:
    Status writeRaw(const QByteArray& bytes);
    Status pushPending();
    Status drainBacklog();
    Status fill(int waitMs);
    Result<TransferRecord> nextRecord(bool view);

    Timeouts FTimeouts;
    std::unique_ptr<QTcpSocket> FSocket;
    FrameBuffer FFrames;
    QByteArray FPending;
    const std::atomic_bool* FCancelled = nullptr;
};
