#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUrlQuery>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

// One GET request as the server hands it to its handler.
struct TMiniHttpRequest
{
    QString path;
    QUrlQuery query;
    QHostAddress peer;
};

// Sends the answer of one request; may be called later (after a delay) and at
// most once. Does nothing when the client has gone away meanwhile.
using TMiniHttpReply = std::function<void(int status, const QByteArray& body)>;

// A small HTTP/1.1 server for GET requests: one request per connection, the
// answer closes it. Bounded: request head size, open connections, idle time.
// Anything else than a GET without a body is refused with a 4xx status.
class TMiniHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int maxHeadBytes = 8 * 1024;
        int maxConnections = 64;
        int idleTimeoutMs = 10000;
    };
    using Handler = std::function<void(const TMiniHttpRequest&, TMiniHttpReply)>;

    TMiniHttpServer(Handler handler, Limits limits, QObject* parent = nullptr);
    explicit TMiniHttpServer(Handler handler, QObject* parent = nullptr)
        : TMiniHttpServer(std::move(handler), {}, parent)
    {
    }

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    QString errorString() const;

private:
    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    static void answer(QTcpSocket* socket, int status, const QByteArray& body);

    Handler FHandler;
    Limits FLimits;
    QTcpServer* FServer;
    int FOpen = 0;
};
