// Downloads a package of the given size (default 200 MB) from the real update
// server over loopback and compares the rate with a plain socket copy of the
// same bytes from another process, in the same run. Goal: at least 0.8 of the plain copy.

#include "updater/Inventory.h"
#include "updater/PackageSignature.h"
#include "updater/ReleaseStore.h"
#include "updater/UpdateClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// Rounds alternate both transfers; the median of the paired ratios evens out the load of a shared machine.
constexpr int Rounds = 5;

// Converts the elapsed nanoseconds to seconds as a double.
double seconds(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The plain copy's sender: a separate process, as the update server is,
// that sends the file raw to one client as fast as the socket takes it.
int sendRaw(const QString& file)
{
    QTcpServer server;
    // Port 0 lets the system pick a free port. The port is printed as "port N" so the parent
    // process can read it.
    server.listen(QHostAddress::LocalHost, 0);
    std::printf("port %d\n", server.serverPort());
    // Flushed at once because the parent is waiting for this line on a pipe, where standard output
    // is buffered.
    std::fflush(stdout);
    if (!server.waitForNewConnection(60000))
        return 1;
    // Waits up to one minute for its single client; without one, the process exits with 1.
    std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    // Reads 1 MiB at a time and blocks while more than 1 MiB is still queued, so only about 2 MiB
    // of the file is held in memory at once.
    while (!in.atEnd()) {
        socket->write(in.read(1 << 20));
        while (socket->bytesToWrite() > (1 << 20))
            socket->waitForBytesWritten(30000);
    }
    // Drains what remains before disconnecting, so the client receives every byte.
    while (socket->bytesToWrite() > 0)
        socket->waitForBytesWritten(30000);
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(30000);
    return 0;
}

// Times only the transfer. The clock starts after the sender process is running and has printed
// its port, so process start-up is not counted.
double plainCopy(const QString& file, const QString& target)
{
    QProcess sender;
    sender.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--send"), file});
    QByteArray line;
    while (!line.contains('\n') && sender.waitForReadyRead(30000))
        line += sender.readAllStandardOutput();
    // mid(5) skips "port " and leaves the number.
    const quint16 port = static_cast<quint16>(line.trimmed().mid(5).toUInt());
    QElapsedTimer timer;
    timer.start();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    client.waitForConnected(30000);
    QFile out(target);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Keeps reading while connected, or after the sender closed while bytes are still buffered.
    // Thirty seconds without data ends the loop.
    while (client.state() == QAbstractSocket::ConnectedState || client.bytesAvailable() > 0) {
        if (client.bytesAvailable() == 0 && !client.waitForReadyRead(30000))
            break;
        out.write(client.readAll());
    }
    out.close();
    const double elapsed = seconds(timer);
    // The sender is reaped after the time is taken, so its shutdown is not counted.
    sender.waitForFinished(30000);
    return elapsed;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The same executable acts as the raw sender when it is started with --send and a file path.
    if (argc == 3 && QByteArray(argv[1]) == "--send")
        return sendRaw(QString::fromLocal8Bit(argv[2]));
    // The optional first argument is the size in MiB. For example, 50 writes fifty 1 MiB chunks of
    // random data.
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    QTemporaryDir dir;
    const QDir work(dir.path());

    // A release whose one file is incompressible, so the package is as large as the data.
    QDir().mkpath(work.filePath(QStringLiteral("src")));
    {
        QFile big(work.filePath(QStringLiteral("src/Big.bin")));
        big.open(QIODevice::WriteOnly);
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (qint64 i = 0; i < megabytes; ++i) {
            // Fills the chunk 32 bits at a time, 1 MiB / 4 = 262,144 words per chunk.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
            big.write(chunk);
        }
    }
    const auto keys = PackageSignature::generate();
    ReleaseStore store(work.filePath(QStringLiteral("releases")));
    QDir().mkpath(work.filePath(QStringLiteral("releases")));
    // Publishes the source folder as a release signed with the generated secret key, in the store
    // directory the server is then given.
    const QString stamp = store.publish(work.filePath(QStringLiteral("src")), keys.SecretKey).value();

    QProcess server;
    // Port 0 for both listeners lets the server choose free ports. Its first output line reports
    // them, and the TCP port is read from "tcp=N".
    server.start(QStringLiteral(UPDATER_SERVER),
                 {QStringLiteral("serve"), QStringLiteral("--releases"), work.filePath(QStringLiteral("releases")),
                  QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--http-port"), QStringLiteral("0")});
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(30000))
        line += server.readAllStandardOutput();
    const auto m = QRegularExpression(QStringLiteral("tcp=(\\d+)")).match(QString::fromUtf8(line));
    if (!m.hasMatch()) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    UpdateClient client(QStringLiteral("127.0.0.1"), static_cast<quint16>(m.captured(1).toUInt()));

    QElapsedTimer build;
    build.start();
    // The time from here until the package is found in the store is printed as the build time. An
    // empty byte array must still lead to an update being due.
    auto answer = client.check(QByteArray());
    if (!answer || !answer->UpdateDue) {
        std::fprintf(stderr, "check failed: %s\n", qPrintable(answer.message()));
        return 1;
    }
    const QString package = store.packagePath(answer->PackageName).value();
    // Every rate below is this package size in MiB divided by the elapsed seconds.
    const qint64 bytes = QFileInfo(package).size();
    std::printf("package %s: %.1f MB, built in %.2f s\n", qPrintable(answer->PackageName), bytes / 1048576.0,
                seconds(build));

    std::vector<double> ratios;
    std::vector<double> protocolRates;
    std::vector<double> plainRates;
    QDir().mkpath(work.filePath(QStringLiteral("download")));
    // Each round runs the protocol download and then the plain copy, deleting each output before
    // the next transfer.
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        auto path = client.download(answer->PackageName, work.filePath(QStringLiteral("download")));
        const double protocol = seconds(timer);
        if (!path) {
            std::fprintf(stderr, "download failed: %s\n", qPrintable(path.message()));
            return 1;
        }
        QFile::remove(path.value());
        const double plain = plainCopy(package, work.filePath(QStringLiteral("plain.bin")));
        QFile::remove(work.filePath(QStringLiteral("plain.bin")));
        std::printf("round %d: protocol %.0f MB/s, plain copy %.0f MB/s\n", round + 1, bytes / 1048576.0 / protocol,
                    bytes / 1048576.0 / plain);
        // plain/protocol equals protocol rate / plain rate. For example, 2 s plain and 2.5 s
        // protocol give 0.8, the goal.
        ratios.push_back(plain / protocol);
        protocolRates.push_back(bytes / 1048576.0 / protocol);
        plainRates.push_back(bytes / 1048576.0 / plain);
    }
    // Takes the vector by value, so sorting does not reorder the caller's vector. With five rounds
    // it returns the third smallest value.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("median: protocol %.0f MB/s, plain copy %.0f MB/s, ratio %.2f (goal >= 0.80)\n", median(protocolRates),
                median(plainRates), median(ratios));
    server.terminate();
    server.waitForFinished();
    Q_UNUSED(stamp);
    return 0;
}
