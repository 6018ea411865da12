/*
 * Finds and ends processes through /proc. scan walks the numeric entries and keeps those that
 * belong to the current user, whose executable the given predicate accepts, and that are not
 * zombies. The search by name matches base names or paths without regard to case or ".exe", while
 * the search by executable compares canonical paths exactly. The ending functions send SIGTERM,
 * poll isRunning, then send SIGKILL to survivors.
 */
#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withoutExe(const QString& name)
{
    // Example: "Tool.EXE" becomes "Tool". Any other name is returned as given.
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// The executable path of a process; argv[0] when /proc/<pid>/exe cannot be read.
QString executableOf(const QString& procDir)
{
    QString exe = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    // The kernel appends " (deleted)" to a replaced or removed executable, and the 10 characters
    // are stripped so such a process still matches its path.
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (!exe.isEmpty())
        return exe;
    QFile cmdline(procDir + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray args = cmdline.readAll();
    // cmdline holds NUL-separated arguments, and argv[0] is the first. Without a NUL, indexOf
    // gives -1 and left keeps the whole text.
    return QString::fromLocal8Bit(args.left(args.indexOf('\0')));
}

bool ownedByCurrentUser(const QString& procDir)
{
    struct stat st = {};
    // The owner of the /proc entry is compared with this process's real user id. An entry that
    // cannot be stat'ed is treated as foreign.
    return ::stat(QFile::encodeName(procDir).constData(), &st) == 0 && st.st_uid == ::getuid();
}

// A zombie has ended already; only its parent has not collected it yet.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself contain ')' or spaces, so the last ')' is used.
    // The state letter sits two characters after it, as in "12 (a) b) S ..." giving 'S'.
    const qsizetype close = text.lastIndexOf(')');
    // An unreadable or too short stat counts as not running.
    return close >= 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

bool matches(const QString& executable, const QStringList& wanted)
{
    if (executable.isEmpty())
        return false;
    const QString exe = withoutExe(executable);
    const QString base = QFileInfo(exe).fileName();
    for (const QString& w : wanted) {
        // Example: "/usr/bin/Tool.exe" gives the path "/usr/bin/Tool" and the base "Tool", so a
        // wanted "tool" matches through the base.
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
    // Only a name containing '/' is treated as a path. Its canonical form is added only when the
    // file exists.
    if (names.first().contains(QLatin1Char('/'))) {
        const QString canonical = QFileInfo(name.trimmed()).canonicalFilePath();
        if (!canonical.isEmpty())
            names << withoutExe(canonical);
    }
    return names;
}

// The running processes of the current user, other than this one, whose
// executable path `accept` takes.
QList<qint64> scan(const std::function<bool(const QString& executable)>& accept)
{
    QList<qint64> pids;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        const QString dir = QStringLiteral("/proc/") + entry;
        // The ownership check comes first, and isRunning last, which drops zombies that still have
        // a /proc entry.
        if (ownedByCurrentUser(dir) && accept(executableOf(dir)) && isRunning(pid))
            pids << pid;
    }
    return pids;
}

} // namespace

QList<qint64> FindProcessesByName(const QString& name)
{
    const QStringList wanted = wantedNames(name);
    // A blank name returns nothing instead of scanning.
    if (wanted.first().isEmpty())
        return {};
    return scan([&wanted](const QString& executable) { return matches(executable, wanted); });
}

qint64 FindProcessByName(const QString& name)
{
    const QList<qint64> pids = FindProcessesByName(name);
    // The first pid in the order the /proc listing returns.
    return pids.isEmpty() ? 0 : pids.first();
}

int KillProcessByName(const QString& name, int graceMs)
{
    const QList<qint64> pids = FindProcessesByName(name);
    EndProcesses(pids, graceMs);
    // The count is of processes found and signalled, whether or not they ended.
    return int(pids.size());
}

QList<qint64> FindProcessesByExecutable(const QString& path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return {};
    // The kernel reports the executable with its links resolved.
    return scan([&wanted](const QString& executable) { return executable == wanted; });
}

void RequestProcessesEnd(const QList<qint64>& pids)
{
    // Failures of kill, such as a process already gone, are not reported.
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
}

bool EndProcesses(const QList<qint64>& pids, int graceMs)
{
    RequestProcessesEnd(pids);
    const auto waitForEnd = [&pids](int ms) {
        const QDeadlineTimer deadline(ms);
        // Polls every 20 ms and returns early once every pid has ended.
        while (std::any_of(pids.begin(), pids.end(), isRunning) && !deadline.hasExpired())
            QThread::msleep(20);
    };
    waitForEnd(graceMs);
    for (qint64 pid : pids) {
        if (isRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    // A fixed two seconds for SIGKILL to take effect.
    waitForEnd(2000);
    return std::none_of(pids.begin(), pids.end(), isRunning);
}
