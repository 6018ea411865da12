#include "updater/FrameBuffer.h"

#include "updater/TUpdateError.h"

void FrameBuffer::dropConsumed()
{
    // Callers take every complete frame before they append again, so what is
    // left to move is less than one frame.
    if (FPos > 0) {
        FBuffer.remove(0, FPos);
        FPos = 0;
    }
}

void FrameBuffer::append(const QByteArray& bytes)
{
    dropConsumed();
    FBuffer.append(bytes);
}

qint64 FrameBuffer::readFrom(QIODevice& device)
{
    dropConsumed();
    // Ask for at least a good chunk: an unbuffered socket reports what the
    // kernel holds only after a read, and signals the peer's close through it.
    const qint64 wanted = qMax<qint64>(device.bytesAvailable(), 256 * 1024);
    const qsizetype old = FBuffer.size();
    FBuffer.resize(old + wanted);
    const qint64 n = device.read(FBuffer.data() + old, wanted);
    FBuffer.resize(old + qMax<qint64>(n, 0));
    return n;
}

std::optional<Result<QByteArray>> FrameBuffer::takeLine()
{
    const qsizetype lf = FBuffer.indexOf('\n', FPos);
    if (lf < 0) {
        if (pending() > MaxLine)
            return Result<QByteArray>::failure(int(TUpdateError::ProtocolError),
                                               QStringLiteral("reply line longer than %1 bytes").arg(MaxLine));
        return std::nullopt;
    }
    if (lf - FPos > MaxLine)
        return Result<QByteArray>::failure(int(TUpdateError::ProtocolError),
                                           QStringLiteral("reply line longer than %1 bytes").arg(MaxLine));
    QByteArray line = FBuffer.mid(FPos, lf - FPos);
    if (line.endsWith('\r'))
        line.chop(1);
    FPos = lf + 1;
    compact();
    return Result<QByteArray>(line);
}

std::optional<Result<TransferRecord>> FrameBuffer::takeRecord()
{
    auto record = takeRecordView();
    if (record && record->ok())
        record->value().Data.detach();
    return record;
}

std::optional<Result<TransferRecord>> FrameBuffer::takeRecordView()
{
    if (pending() < TransferRecord::RecordSize)
        return std::nullopt;
    auto record = TransferRecord::decodeView(FBuffer.constData() + FPos, TransferRecord::RecordSize);
    FPos += TransferRecord::RecordSize;
    // The view must survive until the next append, so the bytes stay where they are.
    return record;
}

void FrameBuffer::compact()
{
    // Consumed bytes are dropped on the next append, not per frame, so that a
    // large arrival is not moved once per record.
    if (FPos == FBuffer.size()) {
        FBuffer.clear();
        FPos = 0;
    }
}
