#pragma once

#include "core/account/TAccountClient.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The real pelmora-accountd (of this build, or the given program) on a free loopback port
// with its own data file, stopped when the object goes.
class AccountdProcess
{
public:
    explicit AccountdProcess(const QStringList& extraArguments = {}, const QString& program = builtProgram());
    ~AccountdProcess();

    bool isRunning() const { return FPort != 0; }
    quint16 port() const { return FPort; }
    QString dataFile() const { return FDir.filePath(QStringLiteral("accounts.db")); }
    QString logFile() const { return FDir.filePath(QStringLiteral("requests.log")); }
    TAccountClient client() const;

    // Runs "pelmora-accountd <arguments> --data <file>" with `input` on stdin;
    // returns its exit code, standard output in `output`.
    int admin(const QStringList& arguments, const QByteArray& input = {}, QString* output = nullptr) const;

    const QString& program() const { return FProgram; }
    // The program of this build tree.
    static QString builtProgram();

private:
    QString FProgram;
    QTemporaryDir FDir;
    QProcess FProcess;
    quint16 FPort = 0;
};
