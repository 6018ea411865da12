#pragma once

#include <QProcess>
#include <QString>

// The real torvane-updated serving a releases folder on free loopback ports,
// ended with the object.
class UpdateServerProcess
{
public:
    UpdateServerProcess(const QString& program, const QString& releases);
    ~UpdateServerProcess();
    UpdateServerProcess(const UpdateServerProcess&) = delete;
    UpdateServerProcess& operator=(const UpdateServerProcess&) = delete;

    bool isRunning() const { return FTcpPort != 0; }
    // What it printed when it did not start.
    const QString& error() const { return FError; }
    quint16 tcpPort() const { return FTcpPort; }
    quint16 httpPort() const { return FHttpPort; }

private:
    QProcess FProcess;
    QString FError;
    quint16 FTcpPort = 0;
    quint16 FHttpPort = 0;
};
