/*
 * Runs the updater's steps in order, check(), then downloadAndStage(), then apply(), and shares
 * their state in members: FUpgradeFileName passes the package from check to download, FStaged and
 * bIsUpdateFinish pass the staged files to apply. Each step reports through log(), which stamps
 * the time, appends to TorvaneUp.log and forwards the line to the Log event. Running main programs
 * are found by their executable path and asked or forced to end before files are replaced.
 * runAutomatic() chains the steps and always ends by starting the main program again.
 */
#include "updater/UpdateWorkflow.h"

#include "config/SyncFile.h"
#include "platform/ProcessTable.h"
#include "updater/Inventory.h"
#include "updater/TUpdateError.h"
#include "updater/UpdateApplier.h"
#include "updater/UpdateProtocol.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

namespace {
QString logTime()
{
    // Replaces the "%s" marker of each log text.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList pathsOf(const PackageStager::Staged& staged)
{
    // Used to hand the applier the staged paths only, in staging order.
    QStringList paths;
    for (const PackageStager::StagedFile& f : staged.Files)
        paths.append(f.Path);
    return paths;
}

// The main program gets this long to end after SIGTERM before it is killed,
// where ending it needs no one's consent (it handed over by itself).
constexpr int AutomaticGraceMs = 5000;
} // namespace

// Relies on member order: FSettings is declared and therefore set before FClient and the path
// members, whose initialisers read it through FSettings and folder().
UpdateWorkflow::UpdateWorkflow(Settings settings, Events events)
    : FSettings(std::move(settings)), FEvents(std::move(events)),
      FClient(FSettings.Host, FSettings.Port, FSettings.Timeouts), FUpgradeDestPath(FSettings.InstallDir),
      FUpgradeTempPath(folder(QStringLiteral("Temp"))), FUpgradeArchivePath(folder(QStringLiteral("Archive")))
{
}

QString UpdateWorkflow::folder(const QString& name) const
{
    // Every relative name resolves against the updater folder, so "Update/Release.dat" means
    // UpdaterDir/Update/Release.dat.
    return QDir(FSettings.UpdaterDir).filePath(name);
}

void UpdateWorkflow::log(QString text, const QString& arg)
{
    // The time goes in first, then arg() fills the lowest-numbered marker, so "[%s] - 升级包: %1"
    // gets both the time and the package name.
    text.replace(QLatin1String("%s"), logTime());
    if (!arg.isNull())
        text = text.arg(arg);
    // The folder is created on each call, so logging works before any other step has run; a log
    // file that cannot be opened only skips the file, and the event is still sent.
    QDir().mkpath(folder(QStringLiteral("Update")));
    QFile file(folder(QStringLiteral("Update/TorvaneUp.log")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8() + '\n');
    if (FEvents.Log)
        FEvents.Log(text);
}

UpdateApplier UpdateWorkflow::applier() const
{
    // A new applier each call, always built on the installation, staging and journal paths, so
    // apply() and recover() share one journal.
    return UpdateApplier(FUpgradeDestPath, FUpgradeTempPath, folder(QStringLiteral("Update/apply.journal")));
}

QString UpdateWorkflow::installedStamp() const
{
    QFile file(folder(QStringLiteral("Update/Release.dat")));
    // trimmed() removes the newline recordInstalledStamp() appends; a missing file yields an empty
    // stamp.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

bool UpdateWorkflow::recordInstalledStamp(const QString& stamp)
{
    QSaveFile file(folder(QStringLiteral("Update/Release.dat")));
    // QSaveFile replaces Release.dat only on commit(), so a failed write leaves the previous stamp
    // in place.
    return file.open(QIODevice::WriteOnly) && file.write(stamp.toUtf8() + '\n') > 0 && file.commit();
}

void UpdateWorkflow::cleanLeftovers()
{
    // An update cut off while files were being replaced is undone first.
    if (applier().recover())
        log(FSettings.Texts.Failed, QStringLiteral("an interrupted update was rolled back"));
    // Recovery runs first, while the staging folder the applier was built with still exists.
    QDir(FUpgradeTempPath).removeRecursively();
    QDir(FUpgradeArchivePath).removeRecursively();
}

Result<UpdateWorkflow::CheckOutcome> UpdateWorkflow::check()
{
    using R = Result<CheckOutcome>;
    // Cleared first, so a check that fails or finds nothing leaves downloadAndStage() refusing
    // with NoPackage.
    FUpgradeFileName.clear();
    const QString updateDir = folder(QStringLiteral("Update"));
    QDir().mkpath(updateDir);
    // An old list is removed, so UpdateList.dat holds only the list of the latest due update.
    QFile::remove(QDir(updateDir).filePath(UpdateProtocol::UpdateListFileName));
    log(FSettings.Texts.CheckStarted);

    log(FSettings.Texts.BuildingList);
    const Inventory inventory = Inventory::scan(FUpgradeDestPath, [this](const QString& path) {
        if (FEvents.Status)
            FEvents.Status(path);
    });
    for (const QString& problem : inventory.unreadable())
        log(FSettings.Texts.Unreadable, problem);
    std::optional<QByteArray> inventoryText;
    // An empty inventory is sent as no text at all, and no inventory file is written for it.
    if (!inventory.isEmpty()) {
        inventoryText = inventory.toText();
        QSaveFile listFile(QDir(updateDir).filePath(UpdateProtocol::InventoryFileName));
        // Failing to save the local copy of the inventory is ignored; the check goes on with the
        // in-memory text.
        if (listFile.open(QIODevice::WriteOnly)) {
            listFile.write(*inventoryText);
            listFile.commit();
        }
        log(FSettings.Texts.ListBuilt);
    }

    auto answer = FClient.check(inventoryText);
    CheckOutcome outcome;
    // Only the Unreachable code becomes a successful outcome; any other failure is returned as an
    // error.
    if (!answer && answer.code() == int(TUpdateError::Unreachable)) {
        // An unreachable server is not an error: the installation goes on as it is.
        outcome.Unreachable = true;
        log(FSettings.Texts.Unreachable, answer.message());
        return outcome;
    }
    if (!answer)
        return R::failure(answer.code(), answer.message());
    if (!answer->UpdateDue) {
        log(FSettings.Texts.UpToDate);
        return outcome;
    }
    outcome.UpdateDue = true;
    FUpgradeFileName = answer->PackageName;
    log(FSettings.Texts.PackageName, FUpgradeFileName);
    QSaveFile list(QDir(updateDir).filePath(UpdateProtocol::UpdateListFileName));
    if (list.open(QIODevice::WriteOnly)) {
        list.write(answer->UpdateList);
        list.commit();
    }
    log(FSettings.Texts.UpdateFound);
    int n = 0;
    // Blank lines are skipped and numbering counts only the others: "a\n\nb\n" logs "(1)a" and
    // "(2)b".
    const QList<QByteArray> lines = answer->UpdateList.split('\n');
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            log(QStringLiteral("(%1)%2").arg(++n).arg(text));
    }
    return outcome;
}

Status UpdateWorkflow::downloadAndStage()
{
    // All staging state is reset before any early return, so a failed call never leaves an older
    // package marked ready.
    bIsUpdateFinish = false;
    FStaged = {};
    FUpgradeSelfList.clear();
    FUpgradeSelf = false;
    if (FUpgradeFileName.isEmpty())
        return Status::failure(int(TUpdateError::NoPackage), QStringLiteral("the check named no package"));
    // Without a key no package can verify: refuse before downloading it.
    if (FSettings.PublicKey.isEmpty())
        return Status::failure(int(TUpdateError::BadKey), FSettings.KeyProblem.isEmpty()
                                                              ? QStringLiteral("no public key to verify packages with")
                                                              : FSettings.KeyProblem);
    // Earlier downloads and unpack folders are removed before the new package arrives.
    QDir(FUpgradeArchivePath).removeRecursively();
    if (!QDir().mkpath(FUpgradeArchivePath))
        return Status::failure(int(TUpdateError::FileError),
                               QStringLiteral("cannot create %1").arg(FUpgradeArchivePath));

    log(FSettings.Texts.UpgradeStarted);
    log(FSettings.Texts.WaitingForDownload);
    bool started = false;
    auto package = FClient.download(FUpgradeFileName, FUpgradeArchivePath, [&](qint64 received, qint64 total) {
        // The first progress callback is taken as the start of the download, so "download started"
        // is logged once.
        if (!started) {
            started = true;
            log(FSettings.Texts.DownloadStarted, FUpgradeFileName);
        }
        if (FEvents.Download)
            FEvents.Download(received, total);
    });
    if (!package)
        return Status::from(package);
    // An empty path means the server answered without sending a package.
    if (package->isEmpty()) {
        log(FSettings.Texts.NoPackage);
        return Status::failure(int(TUpdateError::NoPackage), QStringLiteral("the server sent no package"));
    }
    log(FSettings.Texts.DownloadDone);

    log(FSettings.Texts.UnpackStarted);
    // The package unpacks into a folder named by its name without the last suffix, e.g.
    // Archive/Release for Release.zip.
    const QString unpackDir = QDir(FUpgradeArchivePath).filePath(QFileInfo(*package).completeBaseName());
    PackageStager::Callbacks callbacks;
    callbacks.Verified = [this] {
        log(FSettings.Texts.UnpackDone);
        log(FSettings.Texts.StagingStarted);
    };
    callbacks.File = [this](int index, int count, const QString& entry, const QString& path) {
        log(QStringLiteral("(%1) %2").arg(index).arg(entry));
        log(QStringLiteral("(%1) %2").arg(index).arg(QDir(FUpgradeTempPath).filePath(path)));
        if (FEvents.Files)
            FEvents.Files(index, count);
    };
    auto staged =
        PackageStager(FSettings.PublicKey, installedStamp()).stage(*package, unpackDir, FUpgradeTempPath, callbacks);
    if (!staged) {
        // A failed staging leaves no half-filled staging folder behind.
        QDir(FUpgradeTempPath).removeRecursively();
        return Status::from(staged);
    }
    FStaged = staged.value();
    for (const PackageStager::StagedFile& f : std::as_const(FStaged.Files))
        if (f.Path.contains(QLatin1String("Assistant/Upgrade/"), Qt::CaseInsensitive))
            FUpgradeSelfList.append(f.Path);
    FUpgradeSelf = !FUpgradeSelfList.isEmpty();
    bIsUpdateFinish = true;
    return {};
}

QList<qint64> UpdateWorkflow::runningMainPrograms() const
{
    // Only this installation's copies: the same program elsewhere is left alone.
    return FSettings.MainProgram.isEmpty() ? QList<qint64>() : FindProcessesByExecutable(FSettings.MainProgram);
}

void UpdateWorkflow::askMainProgramToEnd(const QList<qint64>& pids)
{
    log(FSettings.Texts.StoppingMain);
    RequestProcessesEnd(pids);
}

bool UpdateWorkflow::forceMainProgramEnd(const QList<qint64>& pids)
{
    // A grace of 0 ends the processes without waiting for them to close.
    return EndProcesses(pids, 0);
}

Status UpdateWorkflow::apply(bool endRunning)
{
    // apply() runs only after a successful downloadAndStage() and before a successful apply().
    if (!bIsUpdateFinish)
        return Status::failure(int(TUpdateError::NoPackage), QStringLiteral("no staged update to apply"));
    if (const QList<qint64> running = runningMainPrograms(); !running.isEmpty()) {
        if (!endRunning)
            return Status::failure(int(TUpdateError::ProgramRunning),
                                   QStringLiteral("%1 is running").arg(FSettings.MainProgram));
        log(FSettings.Texts.StoppingMain);
        // Automatic mode gives the program AutomaticGraceMs before killing it; a program that
        // still runs refuses the update.
        if (!EndProcesses(running, AutomaticGraceMs))
            return Status::failure(int(TUpdateError::ProgramRunning),
                                   QStringLiteral("%1 does not end").arg(FSettings.MainProgram));
    }
    log(FSettings.Texts.Applying);
    // On failure bIsUpdateFinish stays true, so the same staged files can be applied again.
    if (Status s = applier().apply(pathsOf(FStaged)); !s)
        return s;
    // Cleared at once so the same staging is not applied twice.
    bIsUpdateFinish = false;
    log(FSettings.Texts.Applied, QString::number(FStaged.Files.size()));
    if (FUpgradeSelf)
        log(FSettings.Texts.SelfUpdated, QString::number(FUpgradeSelfList.size()));
    // Later packages must not be older than this one.
    if (!recordInstalledStamp(FStaged.Stamp))
        log(FSettings.Texts.Failed, QStringLiteral("cannot record the installed release %1").arg(FStaged.Stamp));
    // Removes the staging and download folders now that their files are installed.
    cleanLeftovers();
    // The old stamp would make the main program report the installed release as new.
    writeEmptySyncStamp();
    return {};
}

bool UpdateWorkflow::startMainProgram()
{
    // Returns false when no main program is configured or its path is not a file.
    if (FSettings.MainProgram.isEmpty() || !QFileInfo(FSettings.MainProgram).isFile())
        return false;
    // A copy that did not end is the one the user works with; a second would only raise it.
    if (!runningMainPrograms().isEmpty())
        return true;
    log(FSettings.Texts.StartingMain, FSettings.MainProgram);
    // Started detached in the installation folder with restartParameter() as its only argument.
    return QProcess::startDetached(FSettings.MainProgram, {restartParameter()}, FUpgradeDestPath);
}

bool UpdateWorkflow::writeEmptySyncStamp()
{
    // Sync.dat lives in the updater folder; the stamp written is empty.
    return SyncFile::WriteStamp(folder(QStringLiteral("Sync.dat")), QString());
}

Status UpdateWorkflow::runAutomatic()
{
    auto checked = check();
    // An unreachable server also takes this path: check() succeeds with UpdateDue false, so the
    // program restarts and Sync.dat gets the empty stamp.
    if (checked && !checked->UpdateDue) {
        startMainProgram();
        writeEmptySyncStamp();
        return {};
    }
    // A failed check carries its code into outcome, and the steps after it are skipped.
    Status outcome = Status::from(checked);
    if (outcome)
        outcome = downloadAndStage();
    // true: a running main program is ended without asking, since no one is there to answer.
    if (outcome)
        outcome = apply(true);
    if (!outcome)
        log(FSettings.Texts.Failed, outcome.message());
    // Either way the main program runs again: the new release, or the installed
    // one, unchanged. After a failure Sync.dat keeps its stamp, so the update is
    // offered again at the next version check, not at this restart.
    startMainProgram();
    return outcome;
}
