#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>

class TAccountService;
class TMiniHttpServer;
class QHostAddress;

// Puts the account service on HTTP: GET /SDK.html with the action in the
// query. Throttled requests are answered later without blocking others. Each
// request is logged with its action, user and outcome, never its query (it
// carries enciphered passwords).
class TAccountFrontend : public QObject
{
    Q_OBJECT
public:
    // `logFile` empty: the log goes to standard error.
    TAccountFrontend(TAccountService& service, const QString& logFile, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    QString errorString() const;

private:
    void log(const QString& peer, const QString& request, const QString& outcome);

    TAccountService& FService;
    TMiniHttpServer* FServer;
    QFile FLog;
    QElapsedTimer FClock;
};
