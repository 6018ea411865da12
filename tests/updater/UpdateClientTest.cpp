/*
 * Runs UpdateClient against ScriptedServer handlers that play the server's side byte by byte. The
 * tests cover how a check request splits the inventory into records, how answer lines and records
 * split across segments are put back together, how an unreachable port is reported, and which
 * download outcomes leave a package file behind. Each case starts its own server. What a handler
 * receives reaches the test thread through a mutex, and the quick timeouts keep each failing case
 * to a few seconds.
 */
#include "updater/UpdateClient.h"
#include "ScriptedServer.h"
#include "UpdaterTestSupport.h"
#include "updater/TUpdateError.h"
#include "updater/TransferRecord.h"

#include <QDir>
#include <QMutex>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {
constexpr int R = TransferRecord::RecordSize;

QByteArray wire(const TransferRecord& r)
{
    return r.encode().value();
}

// Builds a data record with the payload, the announced total size and the file name, and leaves
// every other field at its default.
TransferRecord data(const QByteArray& payload, qint32 size, const QString& name = QStringLiteral("pkg.7z"))
{
    TransferRecord r;
    r.Data = payload;
    r.Size = size;
    r.FileName = name;
    return r;
}

// Reads the client's check request and everything it sends with it.
QList<TransferRecord> readCheckRequest(QTcpSocket& socket)
{
    // A first record that does not decode ends reading with nothing. If the first record has Size
    // 1, data records follow until an end record; any other Size means the request is that one
    // record.
    QList<TransferRecord> received;
    auto first = TransferRecord::decode(ScriptedServer::readExactly(socket, R).constData(), R);
    if (!first)
        return received;
    received.append(first.value());
    while (first->Size == 1) {
        auto next = TransferRecord::decode(ScriptedServer::readExactly(socket, R).constData(), R);
        if (!next)
            break;
        received.append(next.value());
        if (next->End)
            break;
    }
    return received;
}

// Two-second connect and read timeouts, shorter than the four seconds the silent-server case holds
// the connection.
UpdateConnection::Timeouts quick()
{
    UpdateConnection::Timeouts t;
    t.ConnectMs = 2000;
    t.ReadMs = 2000;
    return t;
}
} // namespace

TEST(UpdateClient, sends_the_inventory_in_records_of_at_most_32768_bytes)
{
    struct Case
    {
        std::optional<qsizetype> Size;
        QList<qsizetype> DataRecords;
    };
    // No inventory sends only the command record with Size 0. An empty inventory sends the command
    // and end records with no data between them. 32769 bytes are split into 32768 and 1.
    const QList<Case> cases = {
        {std::nullopt, {}}, {0, {}}, {32767, {32767}}, {32768, {32768}}, {32769, {32768, 1}},
    };
    for (const Case& c : cases) {
        QMutex mutex;
        QList<TransferRecord> received;
        ScriptedServer server([&](QTcpSocket& socket) {
            auto records = readCheckRequest(socket);
            QMutexLocker lock(&mutex);
            received = records;
            ScriptedServer::writeAll(socket, "0\r\n");
        });
        UpdateClient client(QStringLiteral("127.0.0.1"), server.port(), quick());
        std::optional<QByteArray> inventory;
        if (c.Size)
            inventory = QByteArray(*c.Size, 'i');
        auto answer = client.check(inventory);
        ASSERT_TRUE(answer.ok()) << answer.message().toStdString();
        EXPECT_FALSE(answer->UpdateDue);

        QMutexLocker lock(&mutex);
        // For example, 32769 bytes give 1 command record, 2 data records and 1 end record, 4 in
        // all. No inventory gives 1.
        const qsizetype expected = c.Size ? 1 + c.DataRecords.size() + 1 : 1;
        ASSERT_EQ(received.size(), expected) << (c.Size ? *c.Size : -1);
        EXPECT_EQ(received[0].Command, QStringLiteral("getIsUpdate"));
        EXPECT_EQ(received[0].Size, c.Size ? 1 : 0);
        for (int i = 0; i < c.DataRecords.size(); ++i) {
            const TransferRecord& r = received[1 + i];
            EXPECT_EQ(r.Data.size(), c.DataRecords[i]);
            EXPECT_EQ(r.FileName, QStringLiteral("FileList_Cli.dat"));
            // Each data record carries the size of the whole inventory in both Size and SizeCopy,
            // not the size of its own chunk.
            EXPECT_EQ(r.Size, *c.Size);
            EXPECT_EQ(r.SizeCopy, *c.Size);
            EXPECT_TRUE(r.Command.isEmpty());
            EXPECT_FALSE(r.End);
        }
        if (c.Size) {
            EXPECT_TRUE(received.last().End);
        }
    }
}

TEST(UpdateClient, reads_answer_lines_split_across_segments)
{
    ScriptedServer server([](QTcpSocket& socket) {
        readCheckRequest(socket);
        // "1\r\n" arrives in three writes with CR and LF apart, and the package name is cut in the
        // middle. The data record is then sent as its first 1000 bytes and the rest.
        for (const QByteArray& piece :
             {QByteArray("1"), QByteArray("\r"), QByteArray("\npkg_"), QByteArray("1.7z\r\n")})
            ScriptedServer::writeAll(socket, piece);
        ScriptedServer::writeAll(socket, wire(data("Pelmora\r\nNew/b.txt\r\n", 0)).left(1000));
        ScriptedServer::writeAll(socket, wire(data("Pelmora\r\nNew/b.txt\r\n", 0)).mid(1000));
        ScriptedServer::writeAll(socket, wire(TransferRecord::endRecord()));
    });
    UpdateClient client(QStringLiteral("127.0.0.1"), server.port(), quick());
    auto answer = client.check(QByteArray("a=00000000000000000000000000000000\r\n"));
    ASSERT_TRUE(answer.ok()) << answer.message().toStdString();
    EXPECT_TRUE(answer->UpdateDue);
    EXPECT_EQ(answer->PackageName, QStringLiteral("pkg_1.7z"));
    EXPECT_EQ(answer->UpdateList, "Pelmora\r\nNew/b.txt\r\n");
}

TEST(UpdateClient, an_unreachable_server_is_reported_as_such)
{
    // The port comes from a server that has been destroyed, so the client connects to a loopback
    // port that was just closed. It must report the Unreachable code, not a general failure.
    quint16 port = 0;
    {
        ScriptedServer probe([](QTcpSocket&) {});
        port = probe.port();
    }
    UpdateClient client(QStringLiteral("127.0.0.1"), port, quick());
    auto answer = client.check(std::nullopt);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.code(), int(TUpdateError::Unreachable));
}

TEST(UpdateClient, download_stores_the_package_only_when_complete)
{
    const QByteArray payload(70000, 'p');
    struct Case
    {
        const char* Name;
        std::function<void(QTcpSocket&)> Serve;
        bool Ok;
        const char* Error;
    };
    // Splits bytes into records of MaxData each, all announcing size. A 70000-byte payload gives
    // 32768, 32768 and 2464 bytes.
    auto records = [](const QByteArray& bytes, qint32 size, const QString& name) {
        QByteArray out;
        for (qsizetype pos = 0; pos < bytes.size(); pos += TransferRecord::MaxData)
            out += wire(data(bytes.mid(pos, TransferRecord::MaxData), size, name));
        return out;
    };
    const QList<Case> cases = {
        {"complete",
         [&](QTcpSocket& s) {
             ScriptedServer::writeAll(s, records(payload, 70000, QStringLiteral("pkg.7z")) +
                                             wire(TransferRecord::endRecord()));
         },
         true, ""},
        {"cut halfway",
         [&](QTcpSocket& s) {
             // One whole record and 500 bytes of the next, and then the connection closes.
             ScriptedServer::writeAll(s, records(payload, 70000, QStringLiteral("pkg.7z")).left(R + 500));
         },
         false, "connection"},
        {"short of the announced size",
         [&](QTcpSocket& s) {
             // 40000 bytes arrive under an announced 70000 and are followed by a proper end
             // record.
             ScriptedServer::writeAll(s, records(payload.left(40000), 70000, QStringLiteral("pkg.7z")) +
                                             wire(TransferRecord::endRecord()));
         },
         false, "incomplete"},
        {"escaping name",
         [&](QTcpSocket& s) {
             ScriptedServer::writeAll(s, records(payload, 70000, QStringLiteral("../pkg.7z")) +
                                             wire(TransferRecord::endRecord()));
         },
         false, "invalid file name"},
        {"bad data length",
         [&](QTcpSocket& s) {
             QByteArray bad = wire(data("x", 1));
             // The data length field at 32792 is set to 32769, one above the limit.
             qToLittleEndian<qint32>(32769, bad.data() + 32792);
             ScriptedServer::writeAll(s, bad);
         },
         false, "invalid data length"},
        {"silent server", [&](QTcpSocket& s) { ScriptedServer::readExactly(s, 1, 4000); }, false, "time-out"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ScriptedServer server([&](QTcpSocket& socket) {
            // Each handler first reads the client's one-record download request.
            ScriptedServer::readExactly(socket, R);
            c.Serve(socket);
        });
        UpdateClient client(QStringLiteral("127.0.0.1"), server.port(), quick());
        auto path = client.download(QStringLiteral("pkg.7z"), dir.path());
        ASSERT_EQ(path.ok(), c.Ok) << c.Name << ": " << path.message().toStdString();
        if (c.Ok) {
            EXPECT_EQ(UpdaterTestSupport::readFile(path.value()), payload);
        } else {
            EXPECT_TRUE(path.message().contains(QLatin1String(c.Error)))
                << c.Name << ": " << path.message().toStdString();
            // Every failing case leaves no pkg.7z in the target folder.
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("pkg.7z")))) << c.Name;
        }
    }
}

TEST(UpdateClient, an_empty_transfer_creates_no_package)
{
    QTemporaryDir dir;
    ScriptedServer server([](QTcpSocket& socket) {
        ScriptedServer::readExactly(socket, R);
        ScriptedServer::writeAll(socket, wire(TransferRecord::endRecord()));
    });
    UpdateClient client(QStringLiteral("127.0.0.1"), server.port(), quick());
    auto path = client.download(QStringLiteral("pkg.7z"), dir.path());
    ASSERT_TRUE(path.ok());
    // An end record with no data before it counts as success, with an empty path and no file
    // created.
    EXPECT_TRUE(path->isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
