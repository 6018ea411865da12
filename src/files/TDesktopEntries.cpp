/*
 * Finds the icon a desktop shows for a program by scanning .desktop files in the XDG applications
 * folders. IconOfProgram resolves the wanted program to a canonical path. It then reads each entry
 * with readEntry and compares that path with the canonical path of the program the Exec line names
 * (through ExecProgram) and of the TryExec value. Folders are searched in the order
 * ApplicationFolders gives them, and the first entry with an Icon that matches wins.
 */
#include "files/TDesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace {
// Only the three keys IconOfProgram needs; a key absent from the group stays empty.
struct Entry
{
    QString Exec;
    QString TryExec;
    QString Icon;
};

// The [Desktop Entry] group's keys we need; localized keys and other groups are skipped.
Entry readEntry(const QString& file)
{
    Entry entry;
    QFile in(file);
    // An unreadable file yields an entry with an empty Icon, which IconOfProgram skips.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QTextStream stream(&in);
    bool inGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Every group header resets the flag, so keys under a later group such as a desktop
            // action are ignored.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inGroup)
            continue;
        // Lines without '=' (blank lines, comments) are skipped. Splitting at the first '=' keeps
        // any later '=' in the value, e.g. "Exec=env A=1 app" gives key Exec and value "env A=1
        // app".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Exec"))
            entry.Exec = value;
        else if (key == QLatin1String("TryExec"))
            entry.TryExec = value;
        else if (key == QLatin1String("Icon"))
            entry.Icon = value;
    }
    return entry;
}

QString canonical(const QString& program)
{
    if (program.isEmpty())
        return {};
    // A name with a slash is taken as a path; a bare name is looked up on PATH, and a name not
    // found gives an empty path, so canonical returns empty.
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath resolves symlinks and is empty for a missing file; then the unresolved
    // path is kept, so the same missing path still compares equal to itself.
    return resolved.isEmpty() ? path : resolved;
}
} // namespace

QStringList TDesktopEntries::ApplicationFolders()
{
    QStringList bases;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    bases << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    // Empty parts are dropped, so "/a::/b" gives /a and /b. The home folder comes first, so a
    // user's own entries are matched before the system's.
    bases << dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList folders;
    for (const QString& base : bases)
        folders << base + QStringLiteral("/applications");
    return folders;
}

QString TDesktopEntries::ExecProgram(const QString& execLine)
{
    const QString line = execLine.trimmed();
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype end = line.indexOf(QLatin1Char('"'), 1);
        // An unclosed quote gives everything after it.
        return end < 0 ? line.mid(1) : line.mid(1, end - 1);
    }
    // Unquoted: the text up to the first space, e.g. "gimp %U" gives "gimp".
    return line.section(QLatin1Char(' '), 0, 0);
}

QString TDesktopEntries::IconOfProgram(const QString& programPath, const QStringList& folders)
{
    // Returning at once on an empty result means an entry whose program cannot be resolved
    // (canonical gives empty) can never match.
    const QString wanted = canonical(programPath);
    if (wanted.isEmpty())
        return {};
    for (const QString& folder : folders) {
        // Entries in subfolders are found too.
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const Entry entry = readEntry(it.next());
            if (entry.Icon.isEmpty())
                continue;
            // "env VAR=x program" and the like name the program in TryExec.
            for (const QString& named : {ExecProgram(entry.Exec), entry.TryExec})
                if (!named.isEmpty() && canonical(named) == wanted)
                    return entry.Icon;
        }
    }
    return {};
}
