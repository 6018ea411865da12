/*
 * Sends HTTP GET requests through a QNetworkAccessManager made for each request, and turns each
 * reply into a TServiceAnswer. Get arms a single-shot timer with the connect time-out, restarts it
 * with the read time-out once the request is sent and on every downloadProgress, and aborts the
 * reply when the timer fires. The finished handler then chooses the error text and calls done.
 * HttpGet wraps Get in a local event loop that runs until the callback quits it. BuildUrl builds
 * the query text itself so that every key and value is percent-encoded.
 */
#include "core/account/THttpSDK.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// The error text of a failed reply without the query of the URL.
QString safeMessage(const QString& message, const QUrl& url)
{
    // The URL without its query and user info is the only form allowed into a message.
    const QString bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
    QString text = message;
    // Qt error strings may quote the URL in any of these three spellings, so each one is replaced
    // by the bare form.
    for (const QString& form : {url.toString(), url.toDisplayString(), QString::fromLatin1(url.toEncoded())})
        text.replace(form, bare);
    const QString query = url.query(QUrl::FullyEncoded);
    // If the query still shows up after the replacements, the whole text is dropped for a generic
    // message that names only the bare URL.
    if (!query.isEmpty() && (text.contains(query) || text.contains(url.query(QUrl::FullyDecoded))))
        return QStringLiteral("Network error (%1)").arg(bare);
    return text;
}
} // namespace

QUrl THttpSDK::BuildUrl(const QString& host, int port, const QString& path, const QList<QPair<QString, QString>>& query)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(path);
    QStringList pairs;
    // toPercentEncoding keeps only unreserved characters, so the value "a&b c" becomes
    // "a%26b%20c". The query is therefore set already encoded.
    for (const auto& [key, value] : query)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QString THttpSDK::HttpGet(const QUrl& url) const
{
    TServiceAnswer ignored;
    return HttpGet(url, ignored);
}

QString THttpSDK::HttpGet(const QUrl& url, TServiceAnswer& response) const
{
    QEventLoop loop;
    QString errorInfo;
    // If done ran before exec(), its quit() would already be spent and exec() would wait for ever,
    // so the flag is checked first.
    bool finished = false;
    Get(url, &loop, [&](const QString& info, const TServiceAnswer& answer) {
        errorInfo = info;
        response = answer;
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return errorInfo;
}

void THttpSDK::Get(const QUrl& url, QObject* context, Done done) const
{
    // Owned by the context: when it goes, the request goes with it and nothing reports.
    auto* manager = new QNetworkAccessManager(context);
    manager->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    // Redirects are not followed. A 3xx reply ends as the "HTTP <status>" error below, because
    // only status 200 passes.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    // The timer is a child of the manager and is deleted along with it.
    auto* phase = new QTimer(manager);
    phase->setSingleShot(true);
    QNetworkReply* reply = manager->get(request);
    // The time-out is copied by value, so a pending request does not depend on this object.
    // SetTimeOut affects later requests only.
    const int readTimeOut = FTimeOut;
    QObject::connect(phase, &QTimer::timeout, manager, [reply] {
        // The "sent" property, set by restart, tells which phase ran out.
        reply->setProperty("timedOut", reply->property("sent").toBool() ? QStringLiteral("Read timed out")
                                                                        : QStringLiteral("Connect timed out"));
        // abort() makes the reply emit finished. The timedOut property set just above then takes
        // precedence over the cancel error.
        reply->abort();
    });
    // Once the request is out, the read time-out applies afresh to every piece of the answer.
    const auto restart = [reply, phase, readTimeOut] {
        reply->setProperty("sent", true);
        phase->start(readTimeOut);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, manager, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, manager, restart);
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, phase, reply, url, done] {
        phase->stop();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString timedOut = reply->property("timedOut").toString();
        QString error;
        // The error is chosen in this order: time-out, transport error, then non-200 status. For
        // example: "Read timed out (host:8080)".
        if (!timedOut.isEmpty())
            error = QStringLiteral("%1 (%2:%3)").arg(timedOut, url.host()).arg(url.port());
        else if (reply->error() != QNetworkReply::NoError)
            error = safeMessage(reply->errorString(), url);
        else if (status != 200)
            error = QStringLiteral("HTTP %1 from %2:%3").arg(status).arg(url.host()).arg(url.port());
        TServiceAnswer response;
        QString errorInfo;
        if (error.isEmpty()) {
            // Only a clean 200 body is parsed, and its ErrorInfo value becomes the result.
            response = TServiceAnswer::fromBody(reply->readAll());
            errorInfo = response.errorInfo();
        } else {
            response.add(QStringLiteral("Exception"), error);
            errorInfo = QStringLiteral("Error");
        }
        // deleteLater is used because this runs inside the reply's own signal. The manager takes
        // the reply and the timer with it.
        manager->deleteLater();
        done(errorInfo, response);
    });
    // The timer is started last, after every connection is made, with the connect time-out.
    phase->start(FConnectTimeOut);
}
