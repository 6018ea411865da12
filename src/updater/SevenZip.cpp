/*
 * Drives the 7zz archiver as a child process for package archives. run() starts it with a plain
 * argument list, waits up to RunLimitMs, and returns its standard output or an ArchiverFailed
 * failure that carries its standard error. create() passes file names through a temporary list
 * file and uses the source folder as the working directory. list() parses the technical listing
 * into Entry values, and extract() unpacks into a given folder.
 */
#include "updater/SevenZip.h"

#include "updater/TUpdateError.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
// Thirty minutes per run; a run that takes longer is killed and reported as a failure.
constexpr int RunLimitMs = 30 * 60 * 1000;

QString program()
{
    // When the program is not found on the search path, the bare name is used, so the lookup and
    // any start failure are left to QProcess.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    return found.isEmpty() ? QStringLiteral("7zz") : found;
}

Result<QByteArray> run(const QStringList& arguments, const QString& workDir = QString())
{
    QProcess process;
    process.setProgram(program());
    process.setArguments(arguments);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start();
    if (!process.waitForStarted())
        return Result<QByteArray>::failure(int(TUpdateError::ArchiverFailed),
                                           QStringLiteral("cannot run 7zz: %1").arg(process.errorString()));
    // Waiting again after kill() makes sure the process has ended before the QProcess object is
    // destroyed.
    if (!process.waitForFinished(RunLimitMs)) {
        process.kill();
        process.waitForFinished();
        return Result<QByteArray>::failure(int(TUpdateError::ArchiverFailed), QStringLiteral("7zz did not finish"));
    }
    const QByteArray out = process.readAllStandardOutput();
    // Both a crash and a nonzero exit code count as failure; standard error is folded into one
    // line by simplified().
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Result<QByteArray>::failure(int(TUpdateError::ArchiverFailed),
                                           QStringLiteral("7zz failed (%1): %2")
                                               .arg(process.exitCode())
                                               .arg(QString::fromUtf8(process.readAllStandardError()).simplified()));
    return out;
}
} // namespace

Status SevenZip::create(const QString& archive, const QString& folder, const QStringList& names)
{
    // A list file keeps long name lists off the command line; its lines are
    // never read as switches.
    QTemporaryFile listFile;
    if (!listFile.open())
        return Status::failure(int(TUpdateError::FileError),
                               QStringLiteral("cannot create a list file: %1").arg(listFile.errorString()));
    // The trailing newline ends the last name's line. The flush puts every byte on disk before 7zz
    // reads the file, which stays open, and so keeps its name, until this function returns.
    listFile.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
    listFile.flush();
    // The archive path is made absolute because 7zz runs in `folder`; a relative archive path
    // would otherwise be resolved against that folder.
    auto r = run({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=1"), QStringLiteral("-y"),
                  QStringLiteral("-bso0"), QStringLiteral("-bsp0"), QStringLiteral("-scsUTF-8"),
                  QFileInfo(archive).absoluteFilePath(), QLatin1Char('@') + listFile.fileName()},
                 folder);
    return Status::from(r);
}

Result<QList<SevenZip::Entry>> SevenZip::list(const QString& archive)
{
    // "--" ends the switches, so an archive name that begins with '-' is still read as a file
    // name.
    auto r =
        run({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-sccUTF-8"), QStringLiteral("--"), archive});
    if (!r)
        return Result<QList<Entry>>::failure(r.code(), r.message());
    QList<Entry> entries;
    // Entries follow the "----------" line as blocks of "Key = Value" lines.
    const QString text = QString::fromUtf8(r.value());
    // The offset 12 skips the separator line with both of its newlines: 1 + 10 + 1. Without a
    // separator, the result is an empty list, not a failure.
    const qsizetype start = text.indexOf(QStringLiteral("\n----------\n"));
    if (start < 0)
        return entries;
    Entry current;
    bool open = false;
    const QStringList lines = text.mid(start + 12).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Each "Path = " line starts a new entry and appends the previous one. The offsets 7, 9
        // and 13 are the lengths of the key prefixes.
        if (line.startsWith(QLatin1String("Path = "))) {
            if (open)
                entries.append(current);
            current = Entry();
            current.Path = line.mid(7);
            open = true;
        } else if (line.startsWith(QLatin1String("Folder = "))) {
            current.IsFolder = line.mid(9).trimmed() == QLatin1String("+");
        } else if (line.startsWith(QLatin1String("Attributes = "))) {
            current.Attributes = line.mid(13).trimmed();
            // The second space-separated word holds the Unix part. With "D drwxr-xr-x", the word
            // "drwxr-xr-x" marks a folder. A later "Folder = " line still overwrites IsFolder.
            const QString unixPart = current.Attributes.section(QLatin1Char(' '), 1, 1);
            current.IsLink = unixPart.startsWith(QLatin1Char('l'));
            current.IsFolder = current.IsFolder || current.Attributes.startsWith(QLatin1Char('D')) ||
                               unixPart.startsWith(QLatin1Char('d'));
        }
    }
    if (open)
        entries.append(current);
    return entries;
}

Status SevenZip::extract(const QString& archive, const QString& outputFolder)
{
    // The output folder is joined to -o with no space between them.
    auto r = run({QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-bso0"), QStringLiteral("-bsp0"),
                  QStringLiteral("-sccUTF-8"), QStringLiteral("-o") + outputFolder, QStringLiteral("--"), archive});
    return Status::from(r);
}
