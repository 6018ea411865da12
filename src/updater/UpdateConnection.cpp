/*
 * Carries the update protocol over one blocking TCP socket. Outgoing bytes collect in FPending and
 * reach the socket in writes of at least GatherSize, or sooner through flush(), sendRaw() or any
 * read; a read flushes first so that a request has left before its reply is awaited. Incoming
 * bytes go into FFrames, from which readLine() and the record reads take whole frames, calling
 * fill() only when none is buffered. fill() waits in slices of at most CancelCheckMs so that the
 * optional cancel flag is seen. connectTo() and adopt() each call close() first, so a reused
 * object starts with empty buffers.
 */
#include "updater/UpdateConnection.h"

#include "updater/TUpdateError.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace {
// Gathered bytes per socket write, and the most the socket may hold unsent.
constexpr qsizetype GatherSize = 1024 * 1024;
constexpr qint64 WriteBacklog = 1024 * 1024;
constexpr qint64 CancelCheckMs = 250;
} // namespace

UpdateConnection::UpdateConnection(Timeouts timeouts) : FTimeouts(timeouts) {}

UpdateConnection::UpdateConnection() : UpdateConnection(Timeouts{}) {}

// Defined here rather than in the header because destroying the std::unique_ptr needs the complete
// QTcpSocket type, which the header only declares.
UpdateConnection::~UpdateConnection() = default;

Status UpdateConnection::connectTo(const QString& host, quint16 port)
{
    // A connection still open is closed, and its unsent and buffered bytes are dropped.
    close();
    FSocket = std::make_unique<QTcpSocket>();
    // Unbuffered: reads and writes go between the kernel and our own buffers directly.
    FSocket->connectToHost(host, port, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!FSocket->waitForConnected(FTimeouts.ConnectMs))
        return Status::failure(
            int(TUpdateError::Unreachable),
            QStringLiteral("cannot connect to %1:%2: %3").arg(host).arg(port).arg(FSocket->errorString()));
    // Set only after the connection succeeds; the small protocol lines then go out without delay.
    FSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return {};
}

Status UpdateConnection::adopt(qintptr socketDescriptor)
{
    close();
    FSocket = std::make_unique<QTcpSocket>();
    // On failure the new socket stays in FSocket but is not in the connected state, so later
    // writes report "connection closed".
    if (!FSocket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState,
                                      QIODevice::ReadWrite | QIODevice::Unbuffered))
        return Status::failure(int(TUpdateError::TransportError), FSocket->errorString());
    return {};
}

Status UpdateConnection::send(const TransferRecord& record)
{
    auto bytes = record.encode();
    // A record that cannot be encoded is reported with the encoder's own code and message.
    if (!bytes)
        return Status::from(bytes);
    return writeRaw(bytes.value());
}

Status UpdateConnection::sendLine(const QByteArray& line)
{
    return writeRaw(line + "\r\n");
}

Status UpdateConnection::writeRaw(const QByteArray& bytes)
{
    // Checked on every send, so a call after close() or a failed connect returns an error instead
    // of gathering bytes.
    if (!FSocket || FSocket->state() != QAbstractSocket::ConnectedState)
        return Status::failure(int(TUpdateError::TransportError), QStringLiteral("connection closed"));
    // Assigning to an empty buffer uses QByteArray's implicit sharing; append() copies only once a
    // second piece arrives.
    if (FPending.isEmpty())
        FPending = bytes; // shared, not copied
    else
        FPending.append(bytes);
    // With 400 KiB pieces, the first two give 800 KiB and stay gathered; the third reaches 1200
    // KiB, which is at least GatherSize, so all of it is written.
    return FPending.size() >= GatherSize ? pushPending() : Status();
}

Status UpdateConnection::sendRaw(const char* bytes, qsizetype size)
{
    // Gathered bytes go out first, so the socket sees them before these in the order they were
    // sent.
    if (Status s = pushPending(); !s)
        return s;
    if (!FSocket || FSocket->state() != QAbstractSocket::ConnectedState || FSocket->write(bytes, size) != size)
        return Status::failure(int(TUpdateError::TransportError), QStringLiteral("connection closed"));
    return drainBacklog();
}

Status UpdateConnection::drainBacklog()
{
    // Keep a bounded backlog so that a slow peer throttles the sender.
    while (FSocket->bytesToWrite() > WriteBacklog) {
        // Each wait gets the full WriteMs, so a peer that keeps taking bytes slowly is not cut
        // off; only a wait with no progress fails.
        if (!FSocket->waitForBytesWritten(FTimeouts.WriteMs))
            return Status::failure(int(TUpdateError::TransportError),
                                   QStringLiteral("sending failed: %1").arg(FSocket->errorString()));
    }
    return {};
}

Status UpdateConnection::pushPending()
{
    if (FPending.isEmpty())
        return {};
    // A short write counts as failure; FPending is cleared only after a whole write, so failed
    // bytes remain gathered.
    if (!FSocket || FSocket->write(FPending) != FPending.size())
        return Status::failure(int(TUpdateError::TransportError),
                               FSocket ? FSocket->errorString() : QStringLiteral("connection closed"));
    FPending.clear();
    return drainBacklog();
}

Status UpdateConnection::flush()
{
    if (Status s = pushPending(); !s)
        return s;
    // Unlike drainBacklog(), this waits until nothing at all is queued.
    while (FSocket && FSocket->bytesToWrite() > 0) {
        if (!FSocket->waitForBytesWritten(FTimeouts.WriteMs))
            return Status::failure(int(TUpdateError::TransportError),
                                   QStringLiteral("sending failed: %1").arg(FSocket->errorString()));
    }
    return {};
}

Status UpdateConnection::fill(int waitMs)
{
    if (!FSocket)
        return Status::failure(int(TUpdateError::TransportError), QStringLiteral("not connected"));
    // Wait in short slices so that a cancellation is noticed.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // Any bytes at all end the wait; callers loop and check for a whole frame themselves.
        const qint64 n = FFrames.readFrom(*FSocket);
        if (n > 0)
            return {};
        if (n < 0 || FSocket->state() != QAbstractSocket::ConnectedState)
            return Status::failure(int(TUpdateError::TransportError),
                                   QStringLiteral("connection lost: %1").arg(FSocket->errorString()));
        if (FCancelled && *FCancelled)
            return Status::failure(int(TUpdateError::Cancelled), QStringLiteral("cancelled"));
        if (deadline.hasExpired())
            return Status::failure(int(TUpdateError::TimedOut),
                                   QStringLiteral("the server stopped answering (time-out)"));
        // The slice is the remaining time clamped to 1–250 ms: with 30000 ms the waits are 250 ms
        // each, and the last may be shorter, such as 80 ms.
        const int slice = static_cast<int>(qBound<qint64>(1, deadline.remainingTime(), CancelCheckMs));
        // A timed-out wait only ends the slice and the loop goes on; any other error ends the
        // read.
        if (!FSocket->waitForReadyRead(slice) && FSocket->error() != QAbstractSocket::SocketTimeoutError)
            return Status::failure(int(TUpdateError::TransportError),
                                   QStringLiteral("connection lost: %1").arg(FSocket->errorString()));
    }
}

Result<QByteArray> UpdateConnection::readLine(int waitMs)
{
    if (Status s = flush(); !s)
        return Result<QByteArray>::failure(s.code(), s.message());
    // Unlike nextRecord(), this deadline covers the whole line, however many fills it takes.
    const QDeadlineTimer deadline(waitMs < 0 ? FTimeouts.ReadMs : waitMs);
    for (;;) {
        if (auto line = FFrames.takeLine())
            return *line;
        // At least 1 ms is passed, so an expired deadline still gets one read attempt before
        // fill() reports the time-out.
        const Status s = fill(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        if (!s)
            return Result<QByteArray>::failure(s.code(), s.message());
    }
}

Result<TransferRecord> UpdateConnection::readRecord()
{
    return nextRecord(false);
}

Result<TransferRecord> UpdateConnection::readRecordView()
{
    return nextRecord(true);
}

Result<TransferRecord> UpdateConnection::nextRecord(bool view)
{
    if (Status s = flush(); !s)
        return Result<TransferRecord>::failure(s.code(), s.message());
    for (;;) {
        // The view variant leaves the record's Data valid only until the next read.
        if (auto record = view ? FFrames.takeRecordView() : FFrames.takeRecord())
            return *record;
        // Each arrival restarts the read time-out: a slow but steady peer is fine.
        const Status s = fill(FTimeouts.ReadMs);
        if (!s)
            return Result<TransferRecord>::failure(s.code(), s.message());
    }
}

void UpdateConnection::close()
{
    if (FSocket) {
        FSocket->disconnectFromHost();
        // Waits at most one second for a graceful disconnect before the socket is destroyed
        // anyway.
        if (FSocket->state() != QAbstractSocket::UnconnectedState)
            FSocket->waitForDisconnected(1000);
        FSocket.reset();
    }
    // Buffered input and unsent output are discarded, not flushed.
    FFrames = FrameBuffer();
    FPending.clear();
}

QString UpdateConnection::peer() const
{
    // Empty while no socket exists.
    if (!FSocket)
        return QString();
    return QStringLiteral("%1:%2").arg(FSocket->peerAddress().toString()).arg(FSocket->peerPort());
}
