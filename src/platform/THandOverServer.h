#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

// Pelmora's side of handing a secret to a program it starts: the secret waits here
// under a random one-use token, and the program's command line carries only
// "--handover <socket> <token>". A token is good for one claim within its lifetime;
// a used, unknown or expired token is refused. Only a process of this user may
// connect (kernel peer credentials).
class THandOverServer : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 TokenLifetimeMs = 60 * 1000;

    // `clockMs` is a monotonic clock in milliseconds (tests move it on).
    explicit THandOverServer(QObject* parent = nullptr, std::function<qint64()> clockMs = {});
    ~THandOverServer() override;

    // Listens on a socket of its own in the private runtime folder.
    [[nodiscard]] Status Listen();
    QString SocketPath() const { return FSocketPath; }

    // Keeps `payload` for one claim and returns its token.
    QString Offer(const QByteArray& payload);
    // Forgets a token whose program did not start.
    void Revoke(const QString& token);
    int PendingCount() const { return int(FPending.size()); }

private:
    struct TPending
    {
        QByteArray Payload;
        qint64 ExpiresAt = 0;
    };
    void accept();
    void serve(QLocalSocket* socket);
    void dropExpired();

    std::function<qint64()> FClock;
    QLocalServer* FServer = nullptr;
    QString FSocketPath;
    QHash<QString, TPending> FPending;
};

// The program's side: claims the payload of `token` at `socketPath`. Refuses a server
// that does not run as this user.
[[nodiscard]] Result<QByteArray> ClaimHandOver(const QString& socketPath, const QString& token, int timeoutMs = 5000);
