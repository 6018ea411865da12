#pragma once

#include "files/IProgramGateway.h"

#include <functional>

class THandOverServer;

// Starts external programs, or passes the command to one already running. A running
// instance listening on the launch's channel (of this installation) whose window title
// passes the title test gets the secret as its next command; otherwise the program is
// started with its argument list and "--handover <socket> <token>", the secret waiting
// behind the hand-over server for one claim. A program that cannot be started is a
// failure naming it.
class TProgramGateway : public IProgramGateway
{
public:
    // How a program is started (QProcess::startDetached; tests record the calls).
    using TStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

    TProgramGateway(THandOverServer& handOver, QString installDir, TStarter starter = {});

    [[nodiscard]] Result<TDelivery> Launch(const TProgramLaunch& launch) override;

private:
    THandOverServer& FHandOver;
    QString FInstallDir;
    TStarter FStarter;
};
