#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withoutExe(const QString& name)
{
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// The executable path of a process; argv[0] when /proc/<pid>/exe cannot be read.
QString executableOf(const QString& procDir)
{
    QString exe = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (!exe.isEmpty())
        return exe;
    QFile cmdline(procDir + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray args = cmdline.readAll();
    return QString::fromLocal8Bit(args.left(args.indexOf('\0')));
}

bool ownedByCurrentUser(const QString& procDir)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(procDir).constData(), &st) == 0 && st.st_uid == ::getuid();
}

// A zombie has ended already; only its parent has not collected it yet.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

bool matches(const QString& executable, const QStringList& wanted)
{
    if (executable.isEmpty())
        return false;
    const QString exe = withoutExe(executable);
    const QString base = QFileInfo(exe).fileName();
    for (const QString& w : wanted) {
        if (exe.compare(w, Qt::CaseInsensitive) == 0 || base.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The name as given and, for a path, the path with its links resolved, since
// /proc reports resolved executable paths.
QStringList wantedNames(const QString& name)
{
    QStringList names{withoutExe(name.trimmed())};
    if (names.first().contains(QLatin1Char('/'))) {
        const QString canonical = QFileInfo(name.trimmed()).canonicalFilePath();
        if (!canonical.isEmpty())
            names << withoutExe(canonical);
    }
    return names;
}

} // namespace

QList<qint64> FindProcessesByName(const QString& name)
{
    QList<qint64> pids;
    const QStringList wanted = wantedNames(name);
    if (wanted.first().isEmpty())
        return pids;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString dir = QStringLiteral("/proc/") + entry;
        if (ownedByCurrentUser(dir) && matches(executableOf(dir), wanted) && isRunning(pid))
            pids << pid;
    }
    return pids;
}

qint64 FindProcessByName(const QString& name)
{
    const QList<qint64> pids = FindProcessesByName(name);
    return pids.isEmpty() ? 0 : pids.first();
}

int KillProcessByName(const QString& name, int graceMs)
{
    const QList<qint64> pids = FindProcessesByName(name);
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    QDeadlineTimer deadline(graceMs);
    for (qint64 pid : pids) {
        while (isRunning(pid) && !deadline.hasExpired())
            QThread::msleep(20);
        if (isRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    return int(pids.size());
}
