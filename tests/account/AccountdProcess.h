#pragma once

#include "core/account/TAccountClient.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// The real pelmora-accountd on a free loopback port with its own data file,
// stopped when the object goes.
class AccountdProcess
{
public:
    explicit AccountdProcess(const QStringList& extraArguments = {});
    ~AccountdProcess();

    bool isRunning() const { return FPort != 0; }
    quint16 port() const { return FPort; }
    QString dataFile() const { return FDir.filePath(QStringLiteral("accounts.db")); }
    QString logFile() const { return FDir.filePath(QStringLiteral("requests.log")); }
    TAccountClient client() const;

    // Runs "pelmora-accountd <arguments> --data <file>" with `input` on stdin;
    // returns its exit code, standard output in `output`.
    int admin(const QStringList& arguments, const QByteArray& input = {}, QString* output = nullptr) const;

    static QString program();

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    quint16 FPort = 0;
};
