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
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringList pathsOf(const PackageStager::Staged& staged)
{
    QStringList paths;
    for (const PackageStager::StagedFile& f : staged.Files)
        paths.append(f.Path);
    return paths;
}
} // namespace

UpdateWorkflow::UpdateWorkflow(Settings settings, Events events)
    : FSettings(std::move(settings)), FEvents(std::move(events)),
      FClient(FSettings.Host, FSettings.Port, FSettings.Timeouts)
{
}

QString UpdateWorkflow::folder(const QString& name) const
{
    return QDir(FSettings.UpdaterDir).filePath(name);
}

void UpdateWorkflow::log(QString text, const QString& arg)
{
    text.replace(QLatin1String("%s"), logTime());
    if (!arg.isNull())
        text = text.arg(arg);
    QDir().mkpath(folder(QStringLiteral("Update")));
    QFile file(folder(QStringLiteral("Update/TorvaneUp.log")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toUtf8() + '\n');
    if (FEvents.Log)
        FEvents.Log(text);
}

UpdateApplier UpdateWorkflow::applier() const
{
    return UpdateApplier(FSettings.InstallDir, folder(QStringLiteral("Temp")),
                         folder(QStringLiteral("Update/apply.journal")));
}

void UpdateWorkflow::cleanLeftovers()
{
    // An update cut off while files were being replaced is undone first.
    if (applier().recover())
        log(FSettings.Texts.Failed, QStringLiteral("an interrupted update was rolled back"));
    QDir(folder(QStringLiteral("Temp"))).removeRecursively();
    QDir(folder(QStringLiteral("Archive"))).removeRecursively();
}

Result<UpdateWorkflow::CheckOutcome> UpdateWorkflow::check()
{
    using R = Result<CheckOutcome>;
    const QString updateDir = folder(QStringLiteral("Update"));
    QDir().mkpath(updateDir);
    QFile::remove(QDir(updateDir).filePath(UpdateProtocol::UpdateListFileName));
    log(FSettings.Texts.CheckStarted);

    log(FSettings.Texts.BuildingList);
    auto inventory = Inventory::scan(FSettings.InstallDir, [this](const QString& path) {
        if (FEvents.Status)
            FEvents.Status(path);
    });
    if (!inventory)
        return R::failure(inventory.code(), inventory.message());
    std::optional<QByteArray> inventoryText;
    if (!inventory->isEmpty()) {
        inventoryText = inventory->toText();
        QSaveFile listFile(QDir(updateDir).filePath(UpdateProtocol::InventoryFileName));
        if (listFile.open(QIODevice::WriteOnly)) {
            listFile.write(*inventoryText);
            listFile.commit();
        }
        log(FSettings.Texts.ListBuilt);
    }

    auto answer = FClient.check(inventoryText);
    CheckOutcome outcome;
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
    outcome.PackageName = answer->PackageName;
    log(FSettings.Texts.PackageName, outcome.PackageName);
    QSaveFile list(QDir(updateDir).filePath(UpdateProtocol::UpdateListFileName));
    if (list.open(QIODevice::WriteOnly)) {
        list.write(answer->UpdateList);
        list.commit();
    }
    log(FSettings.Texts.UpdateFound);
    int n = 0;
    const QList<QByteArray> lines = answer->UpdateList.split('\n');
    for (const QByteArray& line : lines) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            log(QStringLiteral("(%1)%2").arg(++n).arg(text));
    }
    return outcome;
}

Result<PackageStager::Staged> UpdateWorkflow::downloadAndStage(const QString& packageName)
{
    using R = Result<PackageStager::Staged>;
    const QString archiveDir = folder(QStringLiteral("Archive"));
    QDir(archiveDir).removeRecursively();
    if (!QDir().mkpath(archiveDir))
        return R::failure(int(TUpdateError::FileError), QStringLiteral("cannot create %1").arg(archiveDir));

    log(FSettings.Texts.UpgradeStarted);
    log(FSettings.Texts.WaitingForDownload);
    bool started = false;
    auto package = FClient.download(packageName, archiveDir, [&](qint64 received, qint64 total) {
        if (!started) {
            started = true;
            log(FSettings.Texts.DownloadStarted, packageName);
        }
        if (FEvents.Download)
            FEvents.Download(received, total);
    });
    if (!package)
        return R::failure(package.code(), package.message());
    if (package->isEmpty()) {
        log(FSettings.Texts.NoPackage);
        return R::failure(int(TUpdateError::NoPackage), QStringLiteral("the server sent no package"));
    }
    log(FSettings.Texts.DownloadDone);

    log(FSettings.Texts.UnpackStarted);
    const QString unpackDir = QDir(archiveDir).filePath(QFileInfo(*package).completeBaseName());
    PackageStager::Callbacks callbacks;
    callbacks.Verified = [this] {
        log(FSettings.Texts.UnpackDone);
        log(FSettings.Texts.StagingStarted);
    };
    callbacks.File = [this](int index, int count, const QString& entry, const QString& path) {
        log(QStringLiteral("(%1) %2").arg(index).arg(entry));
        log(QStringLiteral("(%1) %2").arg(index).arg(QDir(folder(QStringLiteral("Temp"))).filePath(path)));
        if (FEvents.Files)
            FEvents.Files(index, count);
    };
    auto staged =
        PackageStager(FSettings.PublicKey).stage(*package, unpackDir, folder(QStringLiteral("Temp")), callbacks);
    if (!staged)
        QDir(folder(QStringLiteral("Temp"))).removeRecursively();
    return staged;
}

Status UpdateWorkflow::apply(const PackageStager::Staged& staged)
{
    if (!FSettings.MainProgram.isEmpty()) {
        log(FSettings.Texts.StoppingMain);
        // Only this installation's copies: the same program elsewhere is left alone.
        if (!EndProcesses(FindProcessesByExecutable(FSettings.MainProgram), 5000))
            return Status::failure(int(TUpdateError::ProgramRunning),
                                   QStringLiteral("%1 does not end").arg(FSettings.MainProgram));
    }
    log(FSettings.Texts.Applying);
    if (Status s = applier().apply(pathsOf(staged)); !s)
        return s;
    log(FSettings.Texts.Applied, QString::number(staged.Files.size()));
    cleanLeftovers();
    // The old stamp would make the main program report the installed release as new.
    writeEmptySyncStamp();
    return {};
}

bool UpdateWorkflow::startMainProgram()
{
    if (FSettings.MainProgram.isEmpty() || !QFileInfo(FSettings.MainProgram).isFile())
        return false;
    log(FSettings.Texts.StartingMain, FSettings.MainProgram);
    return QProcess::startDetached(FSettings.MainProgram, {restartParameter()}, FSettings.InstallDir);
}

bool UpdateWorkflow::writeEmptySyncStamp()
{
    return SyncFile::WriteStamp(folder(QStringLiteral("Sync.dat")), QString());
}

Status UpdateWorkflow::runAutomatic()
{
    auto fail = [this](const Status& s) {
        log(FSettings.Texts.Failed, s.message());
        return s;
    };
    auto checked = check();
    if (!checked)
        return fail(Status::from(checked));
    if (!checked->UpdateDue) {
        startMainProgram();
        writeEmptySyncStamp();
        return {};
    }
    auto staged = downloadAndStage(checked->PackageName);
    if (!staged)
        return fail(Status::from(staged));
    if (Status s = apply(staged.value()); !s)
        return fail(s);
    startMainProgram();
    return {};
}
