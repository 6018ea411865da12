#pragma once

#include "core/account/TServiceAnswer.h"

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// HTTP GET client of the account and update services. A request waits at most
// the connect time-out for the connection and at most the read time-out
// (FTimeOut) between bytes of the answer. Get() returns at once and reports
// later; HttpGet() blocks, its thread running a local event loop meanwhile (user
// input is held back), so it is for the start-up (echo, version check) and the
// sign-up page, before the workspace and its timers run.
//
// Transport failures never escape: the answer then holds the single line
// "Exception=<message>" and "Error" is returned. The message names the host
// and path only, never the query (it may carry enciphered passwords).
class THttpSDK
{
public:
    THttpSDK() = default;

    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int milliseconds) { FTimeOut = milliseconds; }
    int ConnectTimeOut() const { return FConnectTimeOut; }
    void SetConnectTimeOut(int milliseconds) { FConnectTimeOut = milliseconds; }

    // Gets the answer's ErrorInfo value (empty when the key is missing), or "Error".
    using Done = std::function<void(const QString& errorInfo, const TServiceAnswer& response)>;

    // Sends the request and returns; `done` runs once on `context`'s thread when the
    // answer or a failure is there, and never once `context` has gone (the request
    // is then abandoned).
    void Get(const QUrl& url, QObject* context, Done done) const;

    // The answer's ErrorInfo value (empty when the key is missing), or "Error".
    QString HttpGet(const QUrl& url, TServiceAnswer& response) const;
    QString HttpGet(const QUrl& url) const;

    // A URL of the form http://host:port/path?k1=v1&k2=v2 with every value
    // percent-encoded as UTF-8 (so "&", "%", "+", blanks and CJK text survive).
    static QUrl BuildUrl(const QString& host, int port, const QString& path,
                         const QList<QPair<QString, QString>>& query);

private:
    int FTimeOut = 5000;
    int FConnectTimeOut = 5000;
};
