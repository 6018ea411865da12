/*
 * Converts TransferRecord values to and from their fixed-size wire form: each field sits at a
 * fixed offset, texts are length-prefixed and integers are little-endian. encodeTo() checks the
 * sizes and writes into a zeroed buffer, and encode() allocates that buffer. decodeView()
 * validates a received buffer before reading from it, and decode() also gives the payload its own
 * copy.
 */
#include "updater/TransferRecord.h"

#include "updater/TUpdateError.h"

#include <QtEndian>
#include <cstring>

namespace {
constexpr int OffCommand = 0;
// The command slot is one length byte followed by up to MaxCommand (20) bytes, so the data starts
// at 21. Its 32768 bytes end at 32789, before the length field.
constexpr int OffData = TransferRecord::DataOffset;
constexpr int OffDataLength = 32792;
constexpr int OffFileName = 32796;
constexpr int OffSize = 33052;
constexpr int OffSizeCopy = 33128;
constexpr int OffEnd = 33132;

bool putShortText(char* at, int capacity, const QString& text)
{
    // A text fits when its UTF-8 form, not its character count, is at most `capacity` bytes.
    // Padding relies on the caller's buffer already being zero.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > capacity)
        return false;
    at[0] = static_cast<char>(bytes.size());
    std::memcpy(at + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

Result<QString> takeShortText(const char* at, int capacity, const char* field)
{
    // The length byte is read unsigned, so it ranges over 0..255. For the command, a byte of 30
    // fails with "command longer than its field (30 bytes)".
    const int length = static_cast<unsigned char>(at[0]);
    if (length > capacity)
        return Result<QString>::failure(int(TUpdateError::ProtocolError),
                                        QStringLiteral("%1 longer than its field (%2 bytes)").arg(field).arg(length));
    return QString::fromUtf8(at + 1, length);
}

void putInt(char* at, qint32 value)
{
    qToLittleEndian(value, at);
}

qint32 takeInt(const char* at)
{
    return qFromLittleEndian<qint32>(at);
}
} // namespace

Result<QByteArray> TransferRecord::encode() const
{
    QByteArray out(RecordSize, '\0');
    if (Status s = encodeTo(out.data()); !s)
        return Result<QByteArray>::failure(s.code(), s.message());
    return out;
}

Status TransferRecord::encodeTo(char* p) const
{
    // The payload is checked first, so an oversized Data fails before any byte of `p` is written.
    if (Data.size() > MaxData)
        return Status::failure(int(TUpdateError::ProtocolError),
                               QStringLiteral("payload of %1 bytes exceeds %2").arg(Data.size()).arg(MaxData));
    if (!putShortText(p + OffCommand, MaxCommand, Command))
        return Status::failure(int(TUpdateError::ProtocolError), QStringLiteral("command too long: %1").arg(Command));
    if (!putShortText(p + OffFileName, MaxFileName, FileName))
        return Status::failure(int(TUpdateError::ProtocolError),
                               QStringLiteral("file name too long: %1").arg(FileName));
    std::memcpy(p + OffData, Data.constData(), static_cast<size_t>(Data.size()));
    // The length field records the payload's real size; the rest of the data slot stays zero.
    putInt(p + OffDataLength, static_cast<qint32>(Data.size()));
    putInt(p + OffSize, Size);
    putInt(p + OffSizeCopy, SizeCopy);
    // End is written as exactly 0 or 1. Decoding treats any nonzero byte as true.
    p[OffEnd] = End ? 1 : 0;
    return {};
}

void TransferRecord::setDataLength(char* record, qint32 length)
{
    putInt(record + OffDataLength, length);
}

Result<TransferRecord> TransferRecord::decode(const char* bytes, qsizetype size)
{
    auto r = decodeView(bytes, size);
    // detach() copies the raw-data view into the record's own buffer, so the returned record stays
    // valid after `bytes` is freed or reused.
    if (r)
        r.value().Data.detach();
    return r;
}

Result<TransferRecord> TransferRecord::decodeView(const char* bytes, qsizetype size)
{
    using R = Result<TransferRecord>;
    // Sizes are checked before any field is read, so every fixed offset below lies inside the
    // buffer.
    if (size != RecordSize)
        return R::failure(int(TUpdateError::ProtocolError),
                          QStringLiteral("record of %1 bytes, expected %2").arg(size).arg(RecordSize));
    TransferRecord r;
    const qint32 dataLength = takeInt(bytes + OffDataLength);
    // The data length is checked before the view is built, so fromRawData never reaches past the
    // data slot: 21 + 32768 ends before offset 32792.
    if (dataLength < 0 || dataLength > MaxData)
        return R::failure(int(TUpdateError::ProtocolError),
                          QStringLiteral("record with invalid data length %1").arg(dataLength));
    auto command = takeShortText(bytes + OffCommand, MaxCommand, "command");
    if (!command)
        return R::failure(command.code(), command.message());
    auto fileName = takeShortText(bytes + OffFileName, MaxFileName, "file name");
    if (!fileName)
        return R::failure(fileName.code(), fileName.message());
    r.Command = command.value();
    r.FileName = fileName.value();
    r.Data = QByteArray::fromRawData(bytes + OffData, dataLength);
    // Size and SizeCopy are taken as sent; this function does not compare them.
    r.Size = takeInt(bytes + OffSize);
    r.SizeCopy = takeInt(bytes + OffSizeCopy);
    r.End = bytes[OffEnd] != 0;
    return r;
}

TransferRecord TransferRecord::endRecord()
{
    // All other fields keep their defaults: empty texts, no data and zero sizes.
    TransferRecord r;
    r.End = true;
    return r;
}
