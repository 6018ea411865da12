/*
 * Hands each accepted socket descriptor to a new thread, which reads one request record, answers a
 * check or a download, and closes the connection. A check may first receive the client's inventory
 * as data records and compares it with the current release. It replies "0" when nothing differs,
 * or "1", the package name and the changed-file list. A download streams the named package as
 * fixed-size records. FActive is shared by the listener and the worker threads, so it is atomic.
 */
#include "UpdateServer.h"

#include "ServerLog.h"
#include "updater/Inventory.h"
#include "updater/ReleaseStore.h"
#include "updater/TUpdateError.h"
#include "updater/TransferRecord.h"
#include "updater/UpdateConnection.h"
#include "updater/UpdateProtocol.h"

#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <cstring>

UpdateServer::UpdateServer(ReleaseStore& releases, QObject* parent) : QTcpServer(parent), FReleases(releases) {}

void UpdateServer::incomingConnection(qintptr socketDescriptor)
{
    // fetchAndAdd returns the old count, so the 65th concurrent connection sees 64 and is refused;
    // the increment is undone and the socket is closed at once.
    if (FActive.fetchAndAddOrdered(1) >= MaxConnections) {
        FActive.fetchAndSubOrdered(1);
        QTcpSocket refused;
        refused.setSocketDescriptor(socketDescriptor);
        refused.abort();
        ServerLog::write(QStringLiteral("connection refused: too many clients"));
        return;
    }
    // The lambda captures this, so the server must outlive its workers; each thread deletes itself
    // when finished.
    QThread* worker = QThread::create([this, socketDescriptor] {
        serve(socketDescriptor);
        FActive.fetchAndSubOrdered(1);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void UpdateServer::serve(qintptr socketDescriptor)
{
    UpdateConnection connection;
    if (Status s = connection.adopt(socketDescriptor); !s) {
        ServerLog::write(QStringLiteral("cannot accept a connection: %1").arg(s.message()));
        return;
    }
    const QString peer = connection.peer();
    auto request = connection.readRecord();
    if (!request) {
        ServerLog::write(QStringLiteral("%1: no request: %2").arg(peer, request.message()));
        return;
    }
    if (request->Command == UpdateProtocol::CheckCommand)
        answerCheck(connection, request.value(), peer);
    else if (request->Command == UpdateProtocol::DownloadCommand)
        answerDownload(connection, request.value(), peer);
    else
        ServerLog::write(QStringLiteral("%1: unknown command \"%2\"").arg(peer, request->Command));
    // Flushes before closing so that the last records reach the client.
    connection.flush();
    connection.close();
}

void UpdateServer::answerCheck(UpdateConnection& connection, const TransferRecord& request, const QString& peer)
{
    QByteArray text;
    // A Size of 1 announces an inventory that follows until an end record; any other value leaves
    // the text empty for parsing.
    if (request.Size == 1) {
        for (;;) {
            auto record = connection.readRecord();
            if (!record) {
                ServerLog::write(QStringLiteral("%1: inventory not received: %2").arg(peer, record.message()));
                return;
            }
            if (record->End)
                break;
            // The check comes before appending, so the collected text never exceeds
            // MaxInventoryBytes.
            if (text.size() + record->Data.size() > UpdateProtocol::MaxInventoryBytes) {
                ServerLog::write(QStringLiteral("%1: inventory too large").arg(peer));
                return;
            }
            text += record->Data;
        }
    }
    auto inventory = Inventory::parse(text);
    if (!inventory) {
        ServerLog::write(QStringLiteral("%1: %2").arg(peer, inventory.message()));
        return;
    }
    const QString stamp = FReleases.currentStamp();
    auto release = stamp.isEmpty() ? Result<ReleaseManifest>::failure(int(TUpdateError::NoRelease),
                                                                      QStringLiteral("nothing published"))
                                   : FReleases.manifest(stamp);
    if (!release) {
        ServerLog::write(QStringLiteral("%1: no release to compare with: %2").arg(peer, release.message()));
        // With no release to compare against, the client is told it is current.
        connection.sendLine("0");
        return;
    }
    const QStringList changed = ReleaseStore::changedFiles(release.value(), inventory.value());
    if (changed.isEmpty()) {
        ServerLog::write(QStringLiteral("%1: check: current (%2)").arg(peer, stamp));
        connection.sendLine("0");
        return;
    }
    auto package = FReleases.package(stamp, changed);
    if (!package) {
        // Closing without an answer makes the client report a failure rather than "current".
        ServerLog::write(QStringLiteral("%1: cannot build a package: %2").arg(peer, package.message()));
        return;
    }
    ServerLog::write(
        QStringLiteral("%1: check: %2 files to update, package %3").arg(peer).arg(changed.size()).arg(package.value()));
    // Each file name ends with CRLF, the last one included, so two files a and b give
    // "a\r\nb\r\n".
    const QByteArray list = changed.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    Status s = connection.sendLine("1");
    if (s)
        s = connection.sendLine(package.value().toUtf8());
    // The list is cut into records of at most MaxData bytes, each carrying the full list size; a
    // failed send stops the loop.
    for (qsizetype pos = 0; s && pos < list.size(); pos += TransferRecord::MaxData) {
        TransferRecord part;
        part.Data = list.mid(pos, TransferRecord::MaxData);
        part.FileName = UpdateProtocol::UpdateListFileName;
        part.Size = static_cast<qint32>(list.size());
        s = connection.send(part);
    }
    if (s)
        s = connection.send(TransferRecord::endRecord());
    if (!s)
        ServerLog::write(QStringLiteral("%1: sending the check answer failed: %2").arg(peer, s.message()));
}

void UpdateServer::answerDownload(UpdateConnection& connection, const TransferRecord& request, const QString& peer)
{
    auto path = FReleases.packagePath(request.FileName);
    QFile file(path ? path.value() : QString());
    if (!path || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        // An empty transfer: the client finds no package and says so.
        ServerLog::write(
            QStringLiteral("%1: download refused: %2").arg(peer, path ? file.errorString() : path.message()));
        connection.send(TransferRecord::endRecord());
        return;
    }
    ServerLog::write(QStringLiteral("%1: download %2 (%3 bytes)").arg(peer, request.FileName).arg(file.size()));
    const qint64 total = file.size();
    // Every record of the package has the same header; file bytes are read
    // straight into a batch of such records, which goes out in one write.
    TransferRecord header;
    header.FileName = request.FileName;
    // Packages past 2 GiB announce no size; the client then shows no percentage.
    header.Size = total <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(total) : 0;
    // frame holds the header record, encoded once; its bytes before DataOffset and from TailOffset
    // on are copied into every record of a batch.
    QByteArray frame(TransferRecord::RecordSize, '\0');
    Status s = header.encodeTo(frame.data());
    constexpr int RecordsPerBatch = 32;
    constexpr int TailOffset = TransferRecord::DataOffset + TransferRecord::MaxData;
    // Left uninitialized because every byte of each filled record is written below: head, payload,
    // zero padding and tail.
    QByteArray batch(RecordsPerBatch * TransferRecord::RecordSize, Qt::Uninitialized);
    while (s && !file.atEnd()) {
        int count = 0;
        for (; count < RecordsPerBatch && !file.atEnd(); ++count) {
            char* record = batch.data() + count * TransferRecord::RecordSize;
            // A short read, as at the end of the file, fills fewer than MaxData bytes; the rest is
            // zeroed, and the length field is set to n.
            const qint64 n = file.read(record + TransferRecord::DataOffset, TransferRecord::MaxData);
            // A read of zero or fewer bytes before atEnd is an error, and the records already
            // filled in this batch are then not sent.
            if (n <= 0) {
                s = Status::failure(int(TUpdateError::FileError), file.errorString());
                break;
            }
            // Only the parts around the payload come from the header record.
            std::memcpy(record, frame.constData(), TransferRecord::DataOffset);
            std::memset(record + TransferRecord::DataOffset + n, 0, static_cast<size_t>(TransferRecord::MaxData - n));
            std::memcpy(record + TailOffset, frame.constData() + TailOffset, TransferRecord::RecordSize - TailOffset);
            TransferRecord::setDataLength(record, static_cast<qint32>(n));
        }
        if (s)
            s = connection.sendRaw(batch.constData(), count * TransferRecord::RecordSize);
    }
    if (s)
        s = connection.send(TransferRecord::endRecord());
    if (!s)
        ServerLog::write(QStringLiteral("%1: download of %2 broken off: %3").arg(peer, request.FileName, s.message()));
}
