#pragma once

#include "updater/TransferRecord.h"

#include <QByteArray>
#include <optional>

// Incremental reader of the update protocol's byte stream: reply lines ended
// by LF and fixed-size transfer records, fed with whatever the socket
// delivered. Pure: no I/O, so bytes may arrive split at any position.
class FrameBuffer
{
public:
    static constexpr int MaxLine = 1024;

    void append(const QByteArray& bytes) { FBuffer.append(bytes); }
    qsizetype pending() const { return FBuffer.size() - FPos; }

    // A complete line (LF and a CR before it dropped), nullopt while more bytes
    // are needed, or an error for a line longer than MaxLine.
    std::optional<Result<QByteArray>> takeLine();

    // A complete record, nullopt while more bytes are needed, or the decoding error.
    std::optional<Result<TransferRecord>> takeRecord();

private:
    void compact();

    QByteArray FBuffer;
    qsizetype FPos = 0;
};
