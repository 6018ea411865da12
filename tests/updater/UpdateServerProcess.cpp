/*
 * Starts the update server with port 0 for both listeners and reads its standard output until a
 * newline arrives, the process ends or 30 seconds pass. The two ports are parsed from the "tcp=…
 * http=…" text. If that text is not found, FError takes what was printed on both channels and the
 * ports stay 0, which isRunning reports as not running.
 */
#include "UpdateServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

UpdateServerProcess::UpdateServerProcess(const QString& program, const QString& releases)
{
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    FProcess.start(program, {QStringLiteral("serve"), QStringLiteral("--releases"), releases, QStringLiteral("--port"),
                             QStringLiteral("0"), QStringLiteral("--http-port"), QStringLiteral("0")});
    // It prints "listening tcp=<port> http=<port>" once both listen.
    QByteArray line;
    const QDeadlineTimer deadline(30000);
    while (!line.contains('\n') && !deadline.hasExpired() && FProcess.state() != QProcess::NotRunning) {
        FProcess.waitForReadyRead(50);
        line += FProcess.readAllStandardOutput();
    }
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("tcp=(\\d+) http=(\\d+)")).match(QString::fromUtf8(line));
    if (!m.hasMatch()) {
        FError = QString::fromUtf8(line + FProcess.readAllStandardError());
        return;
    }
    FTcpPort = static_cast<quint16>(m.captured(1).toUInt());
    FHttpPort = static_cast<quint16>(m.captured(2).toUInt());
}

UpdateServerProcess::~UpdateServerProcess()
{
    // Asks the process to end, and kills it only if it is still running after ten seconds.
    FProcess.terminate();
    if (!FProcess.waitForFinished(10000)) {
        FProcess.kill();
        FProcess.waitForFinished();
    }
}
