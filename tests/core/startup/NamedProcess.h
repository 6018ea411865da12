#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

// A copy of `sleep` running under a chosen executable name, e.g. a stand-in
// for a running update client.
class NamedProcess
{
public:
    explicit NamedProcess(const QString& name) : FPath(FDir.filePath(name))
    {
        QFile::copy(QStringLiteral("/bin/sleep"), FPath);
        FProcess.start(FPath, {QStringLiteral("120")});
        FProcess.waitForStarted();
    }
    ~NamedProcess()
    {
        FProcess.kill();
        FProcess.waitForFinished();
    }
    qint64 pid() const { return FProcess.processId(); }

private:
    QTemporaryDir FDir;
    QString FPath;
    QProcess FProcess;
};
