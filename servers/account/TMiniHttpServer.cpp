/*
 * Accepts TCP connections and collects each request head in a socket property until the blank
 * line. It then parses the request line and headers and hands a GET without a body to the handler,
 * with a reply callback that answers through a QPointer guard. answer writes one plain-text
 * response and closes the connection. The "answered" property marks sockets whose single request
 * is done, so later bytes are discarded and the idle timer aborts instead of sending 408. FOpen
 * counts the accepted sockets still alive.
 */
#include "TMiniHttpServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const char* reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

// A body is assumed for any Transfer-Encoding header or for a Content-Length other than the
// literal 0; lines without a colon are skipped.
bool hasBody(const QList<QByteArray>& headerLines)
{
    for (const QByteArray& line : headerLines) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding" || (name == "content-length" && value != "0"))
            return true;
    }
    return false;
}
} // namespace

TMiniHttpServer::TMiniHttpServer(Handler handler, Limits limits, QObject* parent)
    : QObject(parent), FHandler(std::move(handler)), FLimits(limits), FServer(new QTcpServer(this))
{
    connect(FServer, &QTcpServer::newConnection, this, &TMiniHttpServer::acceptConnections);
}

bool TMiniHttpServer::listen(const QHostAddress& address, quint16 port)
{
    return FServer->listen(address, port);
}

quint16 TMiniHttpServer::port() const
{
    return FServer->serverPort();
}

QString TMiniHttpServer::errorString() const
{
    return FServer->errorString();
}

void TMiniHttpServer::acceptConnections()
{
    while (QTcpSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Over the limit the socket still gets a 503 and is deleted on disconnect, but it is never
        // counted in FOpen.
        if (FOpen >= FLimits.maxConnections) {
            answer(socket, 503, QByteArray());
            continue;
        }
        ++FOpen;
        connect(socket, &QObject::destroyed, this, [this] { --FOpen; });
        // As a child of the socket the timer dies with it, and readRequest finds it again with
        // findChild.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, [socket] {
            if (socket->property("answered").toBool())
                socket->abort();
            else
                answer(socket, 408, QByteArray());
        });
        idle->start(FLimits.idleTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // Bytes that arrived before readyRead was connected would otherwise trigger no read.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void TMiniHttpServer::readRequest(QTcpSocket* socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll(); // one request per connection; ignore what follows
        return;
    }
    QByteArray head = socket->property("head").toByteArray();
    // Reads at most four bytes past maxHeadBytes, enough to see the blank line that ends a head of
    // exactly the limit, so with 8192 up to 8196 bytes are held.
    head += socket->read(FLimits.maxHeadBytes + 4 - head.size());
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        // A head with no blank line yet gets 431 once it passes the limit; otherwise it is kept
        // for the next readyRead.
        if (head.size() > FLimits.maxHeadBytes)
            answer(socket, 431, QByteArray());
        else
            socket->setProperty("head", head);
        return;
    }
    socket->setProperty("answered", true);
    // The answer may be held back a while; give it the whole idle time from here.
    if (auto* idle = socket->findChild<QTimer*>())
        idle->start(FLimits.idleTimeoutMs);
    QList<QByteArray> lines = head.left(end).split('\n');
    for (QByteArray& l : lines)
        l = l.trimmed();
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        answer(socket, 400, QByteArray());
        return;
    }
    if (requestLine.at(0) != "GET") {
        answer(socket, 405, QByteArray());
        return;
    }
    if (hasBody(lines)) {
        answer(socket, 413, QByteArray());
        return;
    }
    const QByteArray target = requestLine.at(1);
    const int question = target.indexOf('?');
    TMiniHttpRequest request;
    request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(question < 0 ? target : target.left(question)));
    // Only the path is percent-decoded here; the query text goes to QUrlQuery as Latin-1.
    request.query = QUrlQuery(question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1)));
    request.peer = socket->peerAddress();
    // The reply may run after the client has gone and the socket is deleted; the guard then makes
    // it do nothing.
    QPointer<QTcpSocket> guard(socket);
    FHandler(request, [guard](int status, const QByteArray& body) {
        if (guard)
            answer(guard, status, body);
    });
}

void TMiniHttpServer::answer(QTcpSocket* socket, int status, const QByteArray& body)
{
    socket->setProperty("answered", true);
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += body;
    socket->write(response);
    socket->disconnectFromHost();
    // A socket that is already unconnected is scheduled for deletion directly; deleteLater takes
    // effect once control returns to the event loop.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}
