#pragma once

#include <QAtomicInt>
#include <QTcpServer>

class ReleaseStore;
class UpdateConnection;
struct TransferRecord;

// The TCP side of the update server: each connection runs on its own thread
// with blocking reads under time-outs, answers one check or one download and
// is closed.
class UpdateServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit UpdateServer(ReleaseStore& releases, QObject* parent = nullptr);

    static constexpr int MaxConnections = 64;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void serve(qintptr socketDescriptor);
    void answerCheck(UpdateConnection& connection, const TransferRecord& request, const QString& peer);
    void answerDownload(UpdateConnection& connection, const TransferRecord& request, const QString& peer);

    ReleaseStore& FReleases;
    QAtomicInt FActive = 0;
};
