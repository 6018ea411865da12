#include "support/TestXServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

bool TestXServer::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

TestXServer::TestXServer()
{
    // -displayfd makes the server choose a free display and write its number once it listens.
    FServer.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1280x1024x24")});
    if (!FServer.waitForStarted(10000)) {
        FError = FServer.errorString();
        return;
    }
    QByteArray out;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && FServer.state() != QProcess::NotRunning) {
        FServer.waitForReadyRead(100);
        out += FServer.readAllStandardOutput();
        // The number does not always come with a line end; the socket tells that it is complete.
        bool isNumber = false;
        const int display = out.trimmed().toInt(&isNumber);
        if (isNumber && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))) {
            FDisplay = QStringLiteral(":%1").arg(display);
            return;
        }
    }
    FError = QString::fromLocal8Bit(FServer.readAllStandardError()).right(2000);
}

TestXServer::~TestXServer()
{
    if (FServer.state() == QProcess::NotRunning)
        return;
    FServer.terminate();
    if (!FServer.waitForFinished(5000))
        FServer.kill();
    FServer.waitForFinished(5000);
}
