/*
 * Writes a stored file's content into a private edit folder so a program can edit it, without
 * losing an earlier local copy. MaterializeForEdit calls HandOut with a fetch that reads the row
 * through ReadStoredContent on the worker thread's own connection. HandOut checks the name, holds
 * the folder in TWatchState, runs fetch and Write off the interface thread, records the hand-out
 * and releases the hold. Write moves an existing copy aside unless its state equals the one last
 * recorded for it. Refusals become interface texts through shown, back on the calling thread.
 */
#include "files/TEditCopy.h"

#include "base/AppPaths.h"
#include "db/SqlExecutor.h"
#include "db/TDMSystem.h"
#include "files/RunOffUiThread.h"
#include "files/THandOutTexts.h"
#include "files/TLocalNames.h"
#include "files/TWatchState.h"
#include "lang/Texts.h"

#include <QFile>
#include <QFileInfo>

namespace {
template <typename T> Result<T> fail(THandOutError code, const QString& message)
{
    return Result<T>::failure(code, message);
}

QString refusedName(const QString& name)
{
    return QStringLiteral("not a plain file name: \"%1\"").arg(name);
}

// The texts shown for refusals; made on the interface thread, where the language lives.
template <typename T> Result<T> shown(Result<T> result, const QString& name)
{
    // Gone, EmptyContent and NameRefused get language texts in place of the technical message; the
    // code is kept, so callers can still tell them apart.
    if (result.is(THandOutError::Gone))
        return fail<T>(THandOutError::Gone, Txt(TTextId::RecordVanished));
    if (result.is(THandOutError::EmptyContent))
        return fail<T>(THandOutError::EmptyContent, FormText(HandOutTexts::FileContentEmpty));
    if (result.is(THandOutError::NameRefused))
        return fail<T>(THandOutError::NameRefused,
                       FormText(HandOutTexts::NameRefused).replace(QLatin1String("%s"), name));
    // Failed results and successes pass through unchanged, keeping the database or disk message.
    return result;
}

// "<base> (n)<ext>" for the first n free for the file and its companion.
std::pair<QString, QString> asideNames(const QString& folder, const QString& name, const QString& companionExt)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Counts up until both names are free. E.g. folder /e, "a.prj" and ".emf" try "/e/a (1).prj"
    // with "/e/a (1).emf", then "(2)". A name with several dots keeps only its last suffix, so
    // "x.tar.gz" gives "x.tar (1).gz".
    for (int n = 1;; ++n) {
        const QString stem = QStringLiteral("%1/%2 (%3)").arg(folder, base).arg(n);
        const QString file = stem + suffix;
        const QString companion = companionExt.isEmpty() ? QString() : stem + companionExt;
        if (!QFileInfo::exists(file) && (companion.isEmpty() || !QFileInfo::exists(companion)))
            return {file, companion};
    }
}
} // namespace

QString EditCopy::CompanionExtension(const QString& fileName)
{
    // Case-insensitive, so "PLAN.PRJ" also gets ".emf".
    if (fileName.endsWith(QLatin1String(".prj"), Qt::CaseInsensitive))
        return QStringLiteral(".emf");
    if (fileName.endsWith(QLatin1String(".plt"), Qt::CaseInsensitive))
        return QStringLiteral(".png");
    return QString();
}

Result<TStoredContent> EditCopy::ReadStoredContent(const SqlExecutor& data, const QString& mid)
{
    Result<QList<QSqlRecord>> rows = data.select(
        QStringLiteral("SELECT iFile, iImage, LID, bPrinted, cMaker FROM NAD_File WHERE MID = ?"), {mid});
    if (!rows)
        return fail<TStoredContent>(THandOutError::Failed, rows.message());
    // No row is Gone and a NULL iFile is EmptyContent, while an empty but non-NULL iFile is still
    // handed out.
    if (rows.value().isEmpty())
        return fail<TStoredContent>(THandOutError::Gone, QStringLiteral("file %1 is gone").arg(mid));
    const QSqlRecord& row = rows.value().first();
    if (row.isNull(QStringLiteral("iFile")))
        return fail<TStoredContent>(THandOutError::EmptyContent, QStringLiteral("file %1 has no content").arg(mid));
    TStoredContent content;
    content.File = row.value(QStringLiteral("iFile")).toByteArray();
    if (!row.isNull(QStringLiteral("iImage")))
        content.Image = row.value(QStringLiteral("iImage")).toByteArray();
    content.OwnerMid = row.value(QStringLiteral("LID")).toString();
    content.Printed = row.value(QStringLiteral("bPrinted")).toBool();
    content.Maker = row.value(QStringLiteral("cMaker")).toString();
    return content;
}

Result<TEditCopy> EditCopy::Write(const QString& folder, const QString& name, const TStoredContent& content,
                                  const std::optional<TFileState>& known)
{
    const Result<QString> path = TLocalNames::PathInFolder(folder, name);
    if (!path)
        return fail<TEditCopy>(THandOutError::NameRefused, refusedName(name));
    const QString companionExt = CompanionExtension(name);
    QString companion;
    if (!companionExt.isEmpty()) {
        // The companion is named from the complete base name, so "a.b.prj" pairs with "a.b.emf",
        // and it must pass the same name check.
        const Result<QString> companionPath =
            TLocalNames::PathInFolder(folder, QFileInfo(name).completeBaseName() + companionExt);
        if (!companionPath)
            return fail<TEditCopy>(THandOutError::NameRefused, refusedName(name));
        companion = companionPath.value();
    }

    TEditCopy copy;
    copy.Path = path.value();
    if (QFileInfo::exists(copy.Path)) {
        const std::optional<TFileState> now = TFileState::Of(copy.Path);
        // A copy is replaced only when its current state equals the known one; with no known
        // state, or one that cannot be read, it is treated as holding an uncaptured save.
        if (!known || !now || *now != *known) {
            const auto [file, companionAside] = asideNames(folder, name, companionExt);
            if (!QFile::rename(copy.Path, file))
                return fail<TEditCopy>(THandOutError::Failed,
                                       QStringLiteral("cannot move %1 aside to %2").arg(copy.Path, file));
            // The companion's rename result is not checked; only the file's move decides failure.
            if (!companion.isEmpty() && QFileInfo::exists(companion))
                QFile::rename(companion, companionAside);
            copy.MovedAside = file;
        }
    }
    // A stale copy or preview left from the last hand-out goes; a failure to remove it
    // does not matter, the writes below replace it.
    QFile::remove(copy.Path);
    if (!companion.isEmpty())
        QFile::remove(companion);

    if (Status s = TLocalNames::WritePrivateFile(copy.Path, content.File); !s)
        return fail<TEditCopy>(THandOutError::Failed, s.message());
    // The state is read back after writing so a later capture can tell this hand-out from an edit.
    const std::optional<TFileState> written = TFileState::Of(copy.Path);
    if (!written)
        return fail<TEditCopy>(THandOutError::Failed, QStringLiteral("%1 vanished after writing").arg(copy.Path));
    copy.State = *written;
    // The companion is written only for a companion extension with a non-null picture; Companion
    // stays empty otherwise.
    if (!companion.isEmpty() && !content.Image.isNull()) {
        if (Status s = TLocalNames::WritePrivateFile(companion, content.Image); !s)
            return fail<TEditCopy>(THandOutError::Failed, s.message());
        copy.Companion = companion;
    }
    return copy;
}

Result<TEditCopy> EditCopy::HandOut(TWatchState& watch, const QString& folder, const QString& name,
                                    const QString& mid, const std::function<Result<TStoredContent>()>& fetch)
{
    // The name is checked before anything touches the disk, so this refusal never reaches the
    // worker.
    const Result<QString> path = TLocalNames::PathInFolder(folder, name);
    if (!path)
        return shown(fail<TEditCopy>(THandOutError::NameRefused, refusedName(name)), name);
    if (Status s = TLocalNames::EnsurePrivateFolder(folder); !s)
        return fail<TEditCopy>(THandOutError::Failed, s.message());
    // The hold starts before the write so the copy being written is excluded from capture.
    const TWatchState::THolder holder = watch.Hold(folder);
    std::optional<TFileState> known;
    // The state recorded at this path's last hand-out becomes `known`, letting Write replace an
    // untouched copy.
    if (const std::optional<TWatchState::THandOut> handOut = watch.HandOutOf(path.value()))
        known = handOut->State;
    // Both fetch and Write run off the interface thread; a fetch failure keeps its own code, so
    // Gone and EmptyContent still reach shown.
    Result<TEditCopy> copy = RunOffUiThread<Result<TEditCopy>>([&]() -> Result<TEditCopy> {
        const Result<TStoredContent> content = fetch();
        if (!content)
            return Result<TEditCopy>::failure(content.code(), content.message());
        return Write(folder, name, content.value(), known);
    });
    if (copy) {
        // A failure to record turns the whole hand-out into Failed, although the file has been
        // written.
        if (Status s = watch.RecordHandOut(copy->Path, mid, copy->State); !s)
            copy = fail<TEditCopy>(THandOutError::Failed, s.message());
    }
    // Released on success and failure alike, once the worker has finished.
    watch.ReleaseAfter(holder);
    return shown(std::move(copy), name);
}

Result<TEditCopy> MaterializeForEdit(const TDMSystem& dm, TWatchState& watch, const QString& mid,
                                     const QString& name)
{
    return EditCopy::HandOut(watch, AppPaths::path(InstallPath::EditingFiles), name, mid,
                             [&dm, mid]() -> Result<TStoredContent> {
                                 const Result<TDbContext> db = dm.ContextForCurrentThread();
                                 if (!db)
                                     return Result<TStoredContent>::failure(THandOutError::Failed, db.message());
                                 return EditCopy::ReadStoredContent(db.value().Data, mid);
                             });
}
