// Restarter <program path>: waits until no process of the current user runs
// that program any more, then starts it again. Used by "log in again".
#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace {
// An instance that does not end in time still gets its successor; the
// single-instance check then brings the old one forward instead.
constexpr int WaitLimitMs = 60000;
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args.at(1)).isExecutable()) {
        std::fprintf(stderr, "usage: Restarter <program path>\n");
        return 2;
    }
    const QString program = QFileInfo(args.at(1)).absoluteFilePath();
    QDeadlineTimer deadline(WaitLimitMs);
    while (FindProcessByName(program) != 0 && !deadline.hasExpired())
        QThread::msleep(100);
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath()) ? 0 : 1;
}
