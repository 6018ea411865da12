/*
 * Runs the account service program as a child process for tests. The constructor starts it in
 * serve mode on loopback with port 0, reads its standard output until it prints the port it bound,
 * and stores that port. admin runs a second, short-lived copy of the program against the same data
 * file. client builds a network client aimed at the learned port.
 */
#include "AccountdProcess.h"

#include "core/account/AccountDefaults.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

QString AccountdProcess::builtProgram()
{
    // ACCOUNTD_PROGRAM is a path supplied as a macro when the tests are built.
    return QStringLiteral(ACCOUNTD_PROGRAM);
}

AccountdProcess::AccountdProcess(const QStringList& extraArguments, const QString& program) : FProgram(program)
{
    FProcess.setProgram(FProgram);
    // Port 0 lets the system pick a free port; the data file and the log go into the object's
    // temporary directory.
    FProcess.setArguments(QStringList{QStringLiteral("serve"), QStringLiteral("--data"), dataFile(),
                                      QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                      QStringLiteral("--log"), logFile()} +
                          extraArguments);
    FProcess.start();
    // If the start fails, FPort stays 0, and isRunning reports false.
    if (!FProcess.waitForStarted(10000))
        return;
    QByteArray out;
    const QDeadlineTimer deadline(15000);
    // Matches "listening on <host>:<port>" and captures the port digits.
    static const QRegularExpression listening(QStringLiteral("listening on [^:]+:(\\d+)"));
    // Output is accumulated because the line may arrive in pieces. The loop gives up after 15 s or
    // when the process exits, leaving FPort at 0.
    while (!deadline.hasExpired() && FProcess.state() == QProcess::Running) {
        FProcess.waitForReadyRead(200);
        out += FProcess.readAllStandardOutput();
        const QRegularExpressionMatch m = listening.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            FPort = static_cast<quint16>(m.captured(1).toUInt());
            break;
        }
    }
}

AccountdProcess::~AccountdProcess()
{
    // Terminates first and kills after 5 s, then waits again, so the process has exited before the
    // temporary directory holding its data file is removed.
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.terminate();
        if (!FProcess.waitForFinished(5000))
            FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

TAccountClient AccountdProcess::client() const
{
    TAccountEndpoint e;
    e.host = QStringLiteral("127.0.0.1");
    e.port = FPort;
    // The endpoint uses the built-in default suite identifier and key.
    e.sid = AccountDefaults::SID;
    e.suiteKey = AccountDefaults::SuiteKey;
    return TAccountClient(e);
}

int AccountdProcess::admin(const QStringList& arguments, const QByteArray& input, QString* output) const
{
    QProcess p;
    // --data is appended so the command acts on the running service's data file.
    p.start(FProgram, arguments + QStringList{QStringLiteral("--data"), dataFile()});
    if (!p.waitForStarted(10000))
        return -1;
    p.write(input);
    // Closing stdin gives the program end of input after `input`, so a read of "-" finishes.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    // A crash, a start failure or a 30 s time-out all give -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
