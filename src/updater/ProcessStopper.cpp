/*
 * Finds the current user's processes whose /proc exe link resolves to the same canonical file as
 * the given program. It sends them SIGTERM and waits up to the grace period, then sends SIGKILL to
 * survivors and waits up to two more seconds. Liveness is read from /proc/<pid>/stat, where a
 * zombie counts as ended.
 */
#include "updater/ProcessStopper.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool alive(qint64 pid)
{
    // A zombie counts as ended: it no longer holds its files.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may itself contain ')' or spaces, so the last ')' is used;
    // the state letter follows it after one space. A missing stat file means the process has
    // ended, while text without any ')' counts as alive.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}
} // namespace

QList<qint64> ProcessStopper::findByExecutable(const QString& program)
{
    QList<qint64> found;
    // Canonical paths resolve symlinks, so a link to the program matches too. A program that does
    // not exist yields an empty list.
    const QString wanted = QFileInfo(program).canonicalFilePath();
    if (wanted.isEmpty())
        return found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // Skips non-numeric /proc entries and this process itself.
        if (!isPid || pid == ::getpid())
            continue;
        struct stat st;
        // /proc/<pid> is owned by the process's user, so processes of other users are skipped.
        if (::stat(QFile::encodeName(QStringLiteral("/proc/") + entry).constData(), &st) != 0 ||
            st.st_uid != ::getuid())
            continue;
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (!exe.isEmpty() && QFileInfo(exe).canonicalFilePath() == wanted)
            found.append(pid);
    }
    return found;
}

bool ProcessStopper::stopAll(const QString& program, int graceMs)
{
    const QList<qint64> pids = findByExecutable(program);
    for (qint64 pid : pids)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    const QDeadlineTimer deadline(graceMs);
    auto anyAlive = [&pids] { return std::any_of(pids.begin(), pids.end(), alive); };
    // Polls every 20 ms until all the processes have ended or the grace period runs out.
    while (anyAlive() && !deadline.hasExpired())
        QThread::msleep(20);
    for (qint64 pid : pids)
        if (alive(pid))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    const QDeadlineTimer killDeadline(2000);
    while (anyAlive() && !killDeadline.hasExpired())
        QThread::msleep(20);
    return !anyAlive();
}
