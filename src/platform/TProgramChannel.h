#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

// A running program's door for its next command, standing in for the window message
// Pelmora sends to it: a socket in the private runtime folder named after the program's
// channel and the installation, so that two installations never mix. A caller of this
// user connects, gets a hello with the program's window title, sends one command frame
// (kind 74) and is told it was taken.
class TProgramChannel : public QObject
{
    Q_OBJECT
public:
    // `title` gives the current window title for each hello.
    TProgramChannel(QString channel, std::function<QString()> title, QObject* parent = nullptr);
    ~TProgramChannel() override;

    // Listens unless another live instance already holds the channel (then it fails).
    [[nodiscard]] Status Listen();

    // The socket of `channel` for the installation in `installDir`.
    [[nodiscard]] static Result<QString> SocketPath(const QString& channel, const QString& installDir);

signals:
    // The payload of a command frame (kind 74).
    void commandReceived(const QByteArray& payload);

private:
    void accept();
    void serve(QLocalSocket* socket);

    QString FChannel;
    std::function<QString()> FTitle;
    QLocalServer* FServer = nullptr;
};

// How a running program's window title is recognised: it starts with `Text`, or equals
// it when `Exact`, without regard to case.
struct TTitleTest
{
    QString Text;
    bool Exact = false;
    bool Matches(const QString& title) const;
};

// Sends `payload` as the next command of the program running on `channel` of the
// installation in `installDir`. NotRunning when nobody listens there or the title test
// fails (the caller then starts the program).
enum class TSendOutcome
{
    Delivered,
    NotRunning,
};
[[nodiscard]] Result<TSendOutcome> SendToRunningProgram(const QString& channel, const QString& installDir,
                                                        const TTitleTest& title, const QByteArray& payload,
                                                        int timeoutMs = 3000);
