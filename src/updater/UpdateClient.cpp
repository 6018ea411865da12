/*
 * Implements the client's two protocol exchanges, each on a new UpdateConnection that shares the
 * client's cancel flag. check() sends a request record, optionally follows it with the inventory
 * in MaxData chunks and an end record, and flushes. It then reads an answer line and, when an
 * update is due, a package name line and update-list records up to an end record. download() sends
 * one request and reads records as views into the connection's buffer. GatheredWriter turns those
 * views into vectored writes to a ".part" file, which is renamed once the byte count checks out.
 */
#include "updater/UpdateClient.h"

#include "updater/TUpdateError.h"
#include "updater/TransferRecord.h"
#include "updater/UpdateProtocol.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/uio.h>
#include <vector>

namespace {
// Payloads stay in the connection's buffer and go to the file with one
// vectored write per arrival, without being copied on the way.
class GatheredWriter
{
public:
    void setFile(int fd) { FFd = fd; }
    // Only the pointer is kept. It stays valid only until the connection reads again, so flush()
    // must run before that.
    void add(const QByteArray& bytes)
    {
        if (!bytes.isEmpty())
            FParts.push_back({const_cast<char*>(bytes.constData()), static_cast<size_t>(bytes.size())});
    }
    // At MaxParts the caller flushes before reading another record, which keeps the list bounded.
    bool full() const { return FParts.size() >= MaxParts; }
    bool flush()
    {
        size_t first = 0;
        while (first < FParts.size()) {
            // Each writev call takes at most MaxParts entries.
            const int count = static_cast<int>(std::min(FParts.size() - first, MaxParts));
            ssize_t written = ::writev(FFd, FParts.data() + first, count);
            if (written < 0) {
                // An interrupted call is retried with the same parts.
                if (errno == EINTR)
                    continue;
                // Clearing the parts leaves errno untouched, so the caller's message can still
                // report the writev error.
                FParts.clear();
                return false;
            }
            // Skip what was written; a part written only in part is advanced.
            while (first < FParts.size() && written >= static_cast<ssize_t>(FParts[first].iov_len))
                written -= static_cast<ssize_t>(FParts[first++].iov_len);
            if (written > 0) {
                FParts[first].iov_base = static_cast<char*>(FParts[first].iov_base) + written;
                FParts[first].iov_len -= static_cast<size_t>(written);
            }
        }
        FParts.clear();
        return true;
    }

private:
    static constexpr size_t MaxParts = 512;
    int FFd = -1;
    std::vector<iovec> FParts;
};

template <typename T> Result<T> fail(const Status& s, int code = int(TUpdateError::TransportError))
{
    // Keeps the message and uses TransportError unless another code is given.
    return Result<T>::failure(code, s.message());
}
} // namespace

UpdateClient::UpdateClient(QString host, quint16 port, UpdateConnection::Timeouts timeouts)
    : FHost(std::move(host)), FPort(port), FTimeouts(timeouts)
{
}

Status UpdateClient::connect(UpdateConnection& connection)
{
    connection.setCancelFlag(&FCancelled);
    const Status s = connection.connectTo(FHost, FPort);
    // Any connect failure is reported as Unreachable with the original message.
    return s ? s : Status::failure(int(TUpdateError::Unreachable), s.message());
}

Result<UpdateClient::CheckAnswer> UpdateClient::check(const std::optional<QByteArray>& inventory)
{
    using R = Result<CheckAnswer>;
    UpdateConnection connection(FTimeouts);
    if (Status s = connect(connection); !s)
        return fail<CheckAnswer>(s, s.code());

    TransferRecord request;
    request.Command = UpdateProtocol::CheckCommand;
    // A Size of 1 tells the server that inventory records follow; 0 means none.
    request.Size = inventory ? 1 : 0;
    Status sent = connection.send(request);
    if (inventory) {
        // Every chunk carries the full size in both Size and SizeCopy. For 70000 bytes, chunks of
        // 32768, 32768 and 4464 bytes are sent, then an end record.
        const qint32 total = static_cast<qint32>(inventory->size());
        for (qsizetype pos = 0; sent && pos < inventory->size(); pos += TransferRecord::MaxData) {
            TransferRecord part;
            part.Data = inventory->mid(pos, TransferRecord::MaxData);
            part.FileName = UpdateProtocol::InventoryFileName;
            part.Size = total;
            part.SizeCopy = total;
            sent = connection.send(part);
        }
        if (sent)
            sent = connection.send(TransferRecord::endRecord());
    }
    if (sent)
        sent = connection.flush();
    // A failed send skips the remaining sends and the flush, and is returned as TransportError.
    if (!sent)
        return fail<CheckAnswer>(sent);

    auto answer = connection.readLine(UpdateProtocol::CheckAnswerWaitMs);
    if (!answer)
        return fail<CheckAnswer>(Status::from(answer));
    CheckAnswer result;
    // Any answer other than "1", after trimming, means no update and returns the default
    // CheckAnswer.
    if (answer.value().trimmed() != "1")
        return result;

    result.UpdateDue = true;
    auto name = connection.readLine();
    if (!name)
        return fail<CheckAnswer>(Status::from(name));
    result.PackageName = QString::fromUtf8(name.value().trimmed());
    if (!UpdateProtocol::isPlainFileName(result.PackageName))
        return R::failure(int(TUpdateError::ProtocolError),
                          QStringLiteral("the server named an invalid package: %1").arg(result.PackageName));
    for (;;) {
        auto record = connection.readRecord();
        if (!record)
            return fail<CheckAnswer>(Status::from(record));
        if (record->End)
            break;
        // The limit is checked before appending, so the list never grows past MaxUpdateListBytes.
        if (result.UpdateList.size() + record->Data.size() > UpdateProtocol::MaxUpdateListBytes)
            return R::failure(int(TUpdateError::ProtocolError),
                              QStringLiteral("the list of changed files is too long"));
        result.UpdateList += record->Data;
    }
    return result;
}

Result<QString> UpdateClient::download(const QString& packageName, const QString& folder, const Progress& progress)
{
    using R = Result<QString>;
    UpdateConnection connection(FTimeouts);
    if (Status s = connect(connection); !s)
        return fail<QString>(s, s.code());
    TransferRecord request;
    request.Command = UpdateProtocol::DownloadCommand;
    request.FileName = packageName;
    request.Size = 1;
    // The whole request is this one record, marked as the end.
    request.End = true;
    if (Status s = connection.send(request); !s || !(s = connection.flush()))
        return fail<QString>(s);

    QFile file;
    QString finalPath;
    qint64 received = 0;
    qint64 total = 0;
    GatheredWriter writer;
    auto writeFailed = [&file] {
        return R::failure(
            int(TUpdateError::FileError),
            QStringLiteral("cannot write %1: %2").arg(file.fileName(), QString::fromLocal8Bit(std::strerror(errno))));
    };
    for (bool first = true;; first = false) {
        if (FCancelled)
            return R::failure(int(TUpdateError::Cancelled), QStringLiteral("download cancelled"));
        // Views are valid until the connection reads again: write them out first.
        if ((!connection.hasBufferedRecord() || writer.full()) && !writer.flush())
            return writeFailed();
        auto record = connection.readRecordView();
        if (!record)
            return fail<QString>(Status::from(record));
        if (record->End)
            break;
        // The name and total are taken from the first record only; later records' FileName and
        // Size are ignored.
        if (first) {
            const QString name = record->FileName;
            if (!UpdateProtocol::isPlainFileName(name))
                return R::failure(int(TUpdateError::ProtocolError),
                                  QStringLiteral("the server sent an invalid file name: %1").arg(name));
            total = record->Size;
            finalPath = QDir(folder).filePath(name);
            file.setFileName(finalPath + QStringLiteral(".part"));
            // Truncate discards an older ".part" file. Unbuffered keeps QFile from holding bytes
            // of its own, since writes go through the raw handle.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                return writeFailed();
            writer.setFile(file.handle());
        }
        writer.add(record->Data);
        received += record->Data.size();
        // The overrun check applies only when the total is positive. With a total of 100000, the
        // 100001st byte fails the download.
        if (total > 0 && received > total)
            return R::failure(int(TUpdateError::ProtocolError),
                              QStringLiteral("the server sent more than the announced %1 bytes").arg(total));
        if (progress)
            progress(received, total);
    }
    // An end record arriving first opens no file; the empty path signals an empty transfer.
    if (!file.isOpen())
        return QString();
    if (total > 0 && received != total)
        return R::failure(int(TUpdateError::ProtocolError),
                          QStringLiteral("package incomplete: %1 of %2 bytes received").arg(received).arg(total));
    // The last views are written before closing. Any existing package is removed first because
    // QFile::rename does not replace an existing target.
    const bool flushed = writer.flush();
    file.close();
    QFile::remove(finalPath);
    if (!flushed || !QFile::rename(file.fileName(), finalPath))
        return R::failure(int(TUpdateError::FileError),
                          QStringLiteral("cannot store the package as %1").arg(finalPath));
    return finalPath;
}
