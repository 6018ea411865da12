#pragma once

#include "platform/LocalFrame.h"
#include "platform/TProgramChannel.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

// A private runtime folder for the sockets of one test: programs started from the test
// inherit it, so nothing meets the sockets of other runs.
class PrivateRuntimeFolder
{
public:
    PrivateRuntimeFolder() : FOld(qgetenv("XDG_RUNTIME_DIR")) { qputenv("XDG_RUNTIME_DIR", FDir.path().toUtf8()); }
    ~PrivateRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", FOld); }
    QString path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
    QByteArray FOld;
};

// Runs a blocking client call on another thread while this thread serves its events.
template <typename T> T whileServing(std::function<T()> call, int timeoutMs = 15000)
{
    QFuture<T> future = QtConcurrent::run(std::move(call));
    [[maybe_unused]] const bool done = QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
    future.waitForFinished();
    return future.result();
}

// The window title a running program says in its hello, without sending a command.
inline QString helloTitle(const QString& channel, const QString& installDir)
{
    const Result<QString> path = TProgramChannel::SocketPath(channel, installDir);
    if (!path)
        return {};
    QLocalSocket socket;
    socket.connectToServer(path.value());
    if (!socket.waitForConnected(1000))
        return {};
    QByteArray buffer;
    const std::optional<TLocalFrame> hello = TLocalFrame::Read(socket, buffer, 2000);
    return hello && hello->FrameKind == TLocalFrame::Hello ? QString::fromUtf8(hello->Payload) : QString();
}
