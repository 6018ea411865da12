#pragma once

#include "updater/TransferRecord.h"

#include <QByteArray>
#include <QIODevice>
#include <optional>

// Incremental reader of the update protocol's byte stream: reply lines ended
// by LF and fixed-size transfer records, fed with whatever the socket
// delivered. Pure: no I/O, so bytes may arrive split at any position.
class FrameBuffer
{
public:
    static constexpr int MaxLine = 1024;

    void append(const QByteArray& bytes);
    // Appends what `device` has ready, read straight into the buffer; returns
    // the byte count, 0 when nothing was there, -1 when the device is at its end.
    qint64 readFrom(QIODevice& device);
    qsizetype pending() const { return FBuffer.size() - FPos; }

    // A complete line (LF and a CR before it dropped), nullopt while more bytes
    // are needed, or an error for a line longer than MaxLine.
    std::optional<Result<QByteArray>> takeLine();

    // A complete record, nullopt while more bytes are needed, or the decoding error.
    std::optional<Result<TransferRecord>> takeRecord();
    // Like takeRecord(), but the record's Data stays in this buffer and is
    // valid only until the next append or read.
    std::optional<Result<TransferRecord>> takeRecordView();

private:
    void compact();
    void dropConsumed();

    QByteArray FBuffer;
    qsizetype FPos = 0;
};
