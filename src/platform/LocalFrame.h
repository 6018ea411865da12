#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QLocalSocket;

// One message on Pelmora's local sockets: kind (u32), byte count (u32), payload; both
// numbers little-endian, as the Windows message they stand in for lays them out.
struct TLocalFrame
{
    enum Kind : quint32
    {
        Claim = 1,     // a started program claims its hand-over: payload = the token (ASCII)
        Hello = 2,     // a running program introduces itself: payload = its window title (UTF-8)
        Accepted = 3,  // the command frame was taken
        Refused = 4,   // token unknown, used or expired; payload = the reason (UTF-8)
        CopyData = 74, // the command itself: text as UTF-16LE, as the program's message
    };
    quint32 FrameKind = 0;
    QByteArray Payload;

    // Payloads beyond this are refused: a frame never holds more than a command text.
    static constexpr quint32 MaxPayload = 1u << 20;

    QByteArray Encode() const;
    // Takes one whole frame from the front of `buffer`; none while it is incomplete.
    // Sets `broken` for a frame longer than MaxPayload (the connection is to be dropped).
    static std::optional<TLocalFrame> Take(QByteArray& buffer, bool& broken);

    // Blocking read of the next frame with a deadline (for the short exchanges of
    // clients; servers read as data arrives).
    static std::optional<TLocalFrame> Read(QLocalSocket& socket, QByteArray& buffer, int timeoutMs);
    // Writes a frame and waits until it is sent.
    static bool Write(QLocalSocket& socket, const TLocalFrame& frame, int timeoutMs);

    // A command text as the payload of kind 74: UTF-16LE, with the terminating zero
    // when `withZero`.
    static QByteArray TextPayload(const QString& text, bool withZero);
    // The text of a kind 74 payload; a terminating zero is dropped.
    static QString PayloadText(const QByteArray& payload);
};
