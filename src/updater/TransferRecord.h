#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

// One transfer record of the update protocol: every message in both directions
// is exactly RecordSize bytes, integers little-endian, texts as a length byte
// followed by UTF-8 bytes and zero padding.
struct TransferRecord
{
    static constexpr int RecordSize = 33136;
    static constexpr int MaxData = 32768;
    static constexpr int MaxCommand = 20;
    static constexpr int MaxFileName = 255;

    QString Command;
    QByteArray Data;
    QString FileName;
    qint32 Size = 0;
    qint32 SizeCopy = 0;
    bool End = false;

    // The record's wire form. Fails when a field does not fit its slot.
    Result<QByteArray> encode() const;
    // Writes the wire form into `out`, which holds RecordSize zero bytes.
    Status encodeTo(char* out) const;
    // Sets the data length field of a wire form (the payload is written in place).
    static void setDataLength(char* record, qint32 length);
    static constexpr int DataOffset = 21;

    // Reads one record from exactly RecordSize bytes. A data length outside
    // 0..MaxData or a text longer than its field ends the transfer as an error.
    static Result<TransferRecord> decode(const char* bytes, qsizetype size);
    // Like decode(), but Data refers to `bytes` instead of copying them.
    static Result<TransferRecord> decodeView(const char* bytes, qsizetype size);

    static TransferRecord endRecord();
};
