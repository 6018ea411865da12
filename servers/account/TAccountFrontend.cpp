/*
 * Serves the account service over HTTP through a TMiniHttpServer that the constructor creates with
 * one handler lambda. The handler accepts only the path /SDK.html (case-insensitive) and answers
 * anything else with 404. For that path it asks FService.admit() how long to hold the request,
 * then either sends the refusal at once or runs handle() on a single-shot timer, so held requests
 * do not block others. FClock gives admit() and handle() one shared millisecond time base. Every
 * outcome becomes one line in the log file, or on standard error.
 */
#include "TAccountFrontend.h"

#include "TAccountService.h"
#include "TMiniHttpServer.h"

#include <QDateTime>
#include <QTimer>

TAccountFrontend::TAccountFrontend(TAccountService& service, const QString& logFile, QObject* parent)
    : QObject(parent), FService(service)
{
    FClock.start();
    // The comma operator sets the file name and then tries to open it; an empty name or a failed
    // open both fall back to stderr.
    if (logFile.isEmpty() || !(FLog.setFileName(logFile), FLog.open(QIODevice::Append | QIODevice::Text)))
        FLog.open(stderr, QIODevice::WriteOnly | QIODevice::Text);

    FServer = new TMiniHttpServer(
        [this](const TMiniHttpRequest& request, TMiniHttpReply reply) {
            const QString peer = request.peer.toString();
            if (request.path.compare(QLatin1String("/SDK.html"), Qt::CaseInsensitive) != 0) {
                log(peer, request.path.left(80), QStringLiteral("404"));
                reply(404, QByteArray());
                return;
            }
            const QString what = TAccountService::describe(request.query);
            const qint64 wait = FService.admit(request.query, FClock.elapsed());
            if (wait < 0) {
                const TServiceAnswer refused = TAccountService::refusal();
                log(peer, what, refused.errorInfo());
                reply(200, refused.toBody());
                return;
            }
            const QUrlQuery query = request.query;
            // The timer lambda keeps its own copies of peer, what, query and reply because it runs
            // after the handler has returned; a wait of 0 still runs it on a later event-loop
            // turn.
            QTimer::singleShot(wait, this, [this, peer, what, query, reply, wait] {
                const TServiceAnswer answer = FService.handle(query, FClock.elapsed());
                log(peer, what,
                    answer.errorInfo() + (wait > 0 ? QStringLiteral(" (held %1 ms)").arg(wait) : QString()));
                reply(200, answer.toBody());
            });
        },
        this);
}

bool TAccountFrontend::listen(const QHostAddress& address, quint16 port)
{
    return FServer->listen(address, port);
}

quint16 TAccountFrontend::port() const
{
    return FServer->port();
}

QString TAccountFrontend::errorString() const
{
    return FServer->errorString();
}

void TAccountFrontend::log(const QString& peer, const QString& request, const QString& outcome)
{
    QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + QLatin1Char(' ') + peer + QLatin1Char(' ') +
                   request + QStringLiteral(" -> ") + outcome;
    // Carriage returns and line feeds in the path or the user are replaced so that each request
    // stays exactly one log line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    FLog.write(line.toUtf8() + '\n');
    FLog.flush();
}
