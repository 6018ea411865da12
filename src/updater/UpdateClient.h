#pragma once

#include "base/Result.h"
#include "updater/TUpdateError.h"
#include "updater/UpdateConnection.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

// The client side of the two exchanges of the update protocol, each on a
// fresh connection with connect and read time-outs. Blocking: run it on a
// worker thread. Failures carry a TUpdateError code.
class UpdateClient
{
public:
    struct CheckAnswer
    {
        bool UpdateDue = false;
        QString PackageName;
        QByteArray UpdateList;
    };

    // received bytes, announced total (0 or less when the server gave none)
    using Progress = std::function<void(qint64, qint64)>;

    UpdateClient(QString host, quint16 port, UpdateConnection::Timeouts timeouts = {});

    // Sends the inventory (none: only the request record, size 0). A failed
    // connect yields TUpdateError::Unreachable.
    Result<CheckAnswer> check(const std::optional<QByteArray>& inventory);

    // Receives the package into `folder` under the name the server gives. The
    // bytes go to "<name>.part" first, so only a complete package ever carries
    // its real name. Returns the package's path, or an empty text when the
    // server sent an empty transfer.
    Result<QString> download(const QString& packageName, const QString& folder, const Progress& progress = {});

    // Makes the running and every later exchange fail soon (the window is closing).
    void cancel() { FCancelled = true; }

private:
    // Connects to the server; a cancel() ends the exchange on this connection too.
    Status connect(UpdateConnection& connection);

    QString FHost;
    quint16 FPort;
    UpdateConnection::Timeouts FTimeouts;
    std::atomic_bool FCancelled = false;
};
