/*
 * Frames messages for the local sockets as an 8-byte little-endian header of kind and length,
 * followed by the payload. Take peels whole frames off the front of an accumulation buffer. Read
 * loops socket reads into the caller's buffer, so bytes that arrive after one frame stay there for
 * the next call. Write encodes a frame and blocks until it is sent, and the text helpers convert
 * command text to and from UTF-16LE.
 */
#include "platform/LocalFrame.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

namespace {
constexpr int HeaderSize = 8;
}

QByteArray TLocalFrame::Encode() const
{
    QByteArray bytes(HeaderSize, Qt::Uninitialized);
    // Example: kind 74 with a 6-byte payload gives the header bytes 4A 00 00 00 06 00 00 00,
    // followed by the payload.
    qToLittleEndian<quint32>(FrameKind, bytes.data());
    qToLittleEndian<quint32>(quint32(Payload.size()), bytes.data() + 4);
    return bytes + Payload;
}

std::optional<TLocalFrame> TLocalFrame::Take(QByteArray& buffer, bool& broken)
{
    broken = false;
    if (buffer.size() < HeaderSize)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(buffer.constData() + 4);
    // The length is checked before the whole frame is present, so an oversized header is flagged
    // at once instead of the buffer growing while it waits.
    if (count > MaxPayload) {
        broken = true;
        return std::nullopt;
    }
    // The sum is taken in 64 bits so that HeaderSize plus a large count cannot overflow.
    if (quint64(buffer.size()) < HeaderSize + quint64(count))
        return std::nullopt;
    TLocalFrame frame{qFromLittleEndian<quint32>(buffer.constData()), buffer.mid(HeaderSize, int(count))};
    // The consumed bytes are removed, leaving any following frame at the front.
    buffer.remove(0, HeaderSize + int(count));
    return frame;
}

std::optional<TLocalFrame> TLocalFrame::Read(QLocalSocket& socket, QByteArray& buffer, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        bool broken = false;
        // Bytes left from an earlier call are kept, and new data is appended behind them.
        buffer += socket.readAll();
        if (std::optional<TLocalFrame> frame = Take(buffer, broken))
            return frame;
        if (broken || deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState)
            return std::nullopt;
        // The wait is at least 1 ms. A failed wait still loops when bytes are already available.
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))) && socket.bytesAvailable() == 0)
            return std::nullopt;
    }
}

bool TLocalFrame::Write(QLocalSocket& socket, const TLocalFrame& frame, int timeoutMs)
{
    const QByteArray bytes = frame.Encode();
    if (socket.write(bytes) != bytes.size())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // write only queues the bytes, so this waits until Qt's write buffer has drained or the
    // deadline passes.
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return true;
}

QByteArray TLocalFrame::TextPayload(const QString& text, bool withZero)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    // Each UTF-16 unit is written low byte first, so "A" becomes 41 00, and with `withZero` 41 00
    // 00 00.
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (withZero)
        bytes.append(2, '\0');
    return bytes;
}

QString TLocalFrame::PayloadText(const QByteArray& payload)
{
    QString text;
    text.reserve(payload.size() / 2);
    // An odd trailing byte is ignored. Only one terminating zero is dropped below.
    for (int i = 0; i + 1 < payload.size(); i += 2)
        text.append(QChar(char16_t(quint8(payload[i]) | (quint8(payload[i + 1]) << 8))));
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}
