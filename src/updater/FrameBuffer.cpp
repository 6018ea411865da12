#include "updater/FrameBuffer.h"

std::optional<Result<QByteArray>> FrameBuffer::takeLine()
{
    const qsizetype lf = FBuffer.indexOf('\n', FPos);
    if (lf < 0) {
        if (pending() > MaxLine)
            return Result<QByteArray>::failure(1, QStringLiteral("reply line longer than %1 bytes").arg(MaxLine));
        return std::nullopt;
    }
    if (lf - FPos > MaxLine)
        return Result<QByteArray>::failure(1, QStringLiteral("reply line longer than %1 bytes").arg(MaxLine));
    QByteArray line = FBuffer.mid(FPos, lf - FPos);
    if (line.endsWith('\r'))
        line.chop(1);
    FPos = lf + 1;
    compact();
    return Result<QByteArray>(line);
}

std::optional<Result<TransferRecord>> FrameBuffer::takeRecord()
{
    if (pending() < TransferRecord::RecordSize)
        return std::nullopt;
    auto record = TransferRecord::decode(FBuffer.constData() + FPos, TransferRecord::RecordSize);
    FPos += TransferRecord::RecordSize;
    compact();
    return record;
}

void FrameBuffer::compact()
{
    // Drop consumed bytes only now and then, so a long stream is not copied per record.
    if (FPos == FBuffer.size()) {
        FBuffer.clear();
        FPos = 0;
    } else if (FPos > 4 * TransferRecord::RecordSize) {
        FBuffer.remove(0, FPos);
        FPos = 0;
    }
}
