/*
 * Runs the stored-file commands against NAD_File and its history table NAD_File_Slave through the
 * context's SQL executor. Each write runs inside a TransactionRetry::Run closure. The closure
 * first locks what it reads, with FOR UPDATE or LockRow, then checks again what the caller's
 * earlier check saw, and returns a TFileRefusal failure when that no longer holds. Viewing reads
 * its row through readViewRow. It then either hands a temporary store row to the external viewer
 * or writes a private local copy for the opener. History copies, content replacement and deletion
 * are passed to FileHistoryRepository, and log entries go through FileMoveLogWriter.
 */
#include "files/TFileStore.h"

#include "base/AppPaths.h"
#include "db/FileHistoryRepository.h"
#include "db/FileMoveLogWriter.h"
#include "db/FileRefusal.h"
#include "db/LockRow.h"
#include "db/TransactionRetry.h"
#include "files/FileStoreTexts.h"
#include "files/IStoredFileOpener.h"
#include "files/TLocalNames.h"
#include "lang/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QUuid>

namespace {
// The movement log names this program so.
const QString LogProgram = QStringLiteral("Rovuv");
// cBakMemo of the temporary store rows through which Orlan shows history copies.
const QString ViewRowMarker = QStringLiteral("ReInsert4ViewFile");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Wraps a refusal as a failed Result of any type. The message is empty unless one is given, as
// BadName gives the name.
template <typename T> Result<T> fail(TFileRefusal refusal, const QString& message = QString())
{
    return Result<T>::failure(refusal, message);
}

// The row ViewStoredFile shows, read with `columns`.
Result<QList<QSqlRecord>> readViewRow(const SqlExecutor& sql, TViewWhich which, const QString& columns,
                                      const QString& fileMid, int serialNo)
{
    // Current reads the store row by MID alone and ignores serialNo. Version and Backup read the
    // history row by MID and SerialNo but accept different cBakupType values. A serial from the
    // other list therefore reads as no row, which callers report as Vanished.
    switch (which) {
    case TViewWhich::Current:
        return sql.select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM NAD_File WHERE MID = ?"),
                          {fileMid});
    case TViewWhich::Version:
        return sql.select(QStringLiteral("SELECT ") + columns +
                              QStringLiteral(" FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ? "
                                             "AND cBakupType = 'Version'"),
                          {fileMid, serialNo});
    case TViewWhich::Backup:
        // Backup breaks out to the final query, which any value outside the three cases also
        // reaches.
        break;
    }
    return sql.select(QStringLiteral("SELECT ") + columns +
                          QStringLiteral(" FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ? AND cBakupType IN "
                                         "('Modify', 'OutputPrint', 'Grading', 'ExceptionModify')"),
                      {fileMid, serialNo});
}

QString fill(const TFormText& text, const QString& value)
{
    return FormText(text).replace(QLatin1String("%s"), value);
}

QString fill(TTextId id, const QString& value)
{
    return Txt(id).replace(QLatin1String("%s"), value);
}

bool sameUser(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

TFileStore::TFileStore(TDbContext db, TRights rights) : FDb(std::move(db)), FRights(rights) {}

Status TFileStore::ViewStoredFile(TViewWhich which, const QString& fileMid, int serialNo,
                                  IStoredFileOpener& opener) const
{
    // The columns are read by position below. Column 0 (type) chooses the viewer, and columns 1
    // and 2 (name and maker) feed the log entry.
    const Result<QList<QSqlRecord>> rows =
        readViewRow(FDb.Data, which, QStringLiteral("IFNULL(cType, ''), cFileName, IFNULL(cMaker, '')"), fileMid,
                    serialNo);
    if (!rows)
        return Status::from(rows);
    if (rows.value().isEmpty())
        return Status::failure(TFileRefusal::Vanished, QString());
    const QSqlRecord& row = rows.value().first();
    Status shown;
    if (row.value(0).toString() == QLatin1String("Orlan")) {
        // The Orlan programs read only the store table: a history copy goes back there
        // for the time being.
        const Result<QString> target =
            which == TViewWhich::Current ? Result<QString>(fileMid) : viewTemporaryRow(fileMid, serialNo);
        if (!target)
            return Status::from(target);
        shown = opener.ViewInOrlan(target.value());
    } else {
        const Result<QString> path = MaterializeViewCopy(which, fileMid, serialNo);
        if (!path)
            return Status::from(path);
        shown = opener.OpenDocument(path.value());
    }
    // Only a successful view of the current file is logged. For a failed open or any history view,
    // the opener's status is returned as is. Otherwise the log status becomes the result.
    if (!shown || which != TViewWhich::Current)
        return shown;
    // No transaction wraps this entry. Because localFile is false, no local file times are set on
    // it.
    return WriteFileLog(row.value(1).toString(), static_cast<int>(TFileMoveType::View),
                        FormText(FileStoreTexts::ViewFileLog), false, fileMid, row.value(2).toString());
}

Result<QString> TFileStore::MaterializeViewCopy(TViewWhich which, const QString& fileMid, int serialNo) const
{
    const Result<QList<QSqlRecord>> rows =
        readViewRow(FDb.Data, which, QStringLiteral("cFileName, iFile"), fileMid, serialNo);
    if (!rows)
        return Result<QString>::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return fail<QString>(TFileRefusal::Vanished);
    const QSqlRecord& row = rows.value().first();
    // A NULL content blob is refused as EmptyContent before any folder is touched.
    if (row.value(1).isNull())
        return fail<QString>(TFileRefusal::EmptyContent);
    const QString name = row.value(0).toString();
    // The stored name is joined to the view folder by TLocalNames::PathInFolder. A name it rejects
    // becomes BadName with that name as the message, which FileRefusalText puts into the text.
    const Result<QString> path = TLocalNames::PathInFolder(AppPaths::path(InstallPath::ViewFiles), name);
    if (!path)
        return fail<QString>(TFileRefusal::BadName, name);
    // TempFolder is prepared before ViewFiles. The first one that fails ends the call with its
    // status, and nothing is written.
    for (const QString& folder : {InstallPath::TempFolder, InstallPath::ViewFiles})
        if (const Status s = TLocalNames::EnsurePrivateFolder(AppPaths::path(folder)); !s)
            return Result<QString>::failure(s.code(), s.message());
    // Two rows with the same stored name map to the same path here.
    if (const Status s = TLocalNames::WritePrivateFile(path.value(), row.value(1).toByteArray(), true); !s)
        return Result<QString>::failure(s.code(), s.message());
    return path;
}

Result<QString> TFileStore::viewTemporaryRow(const QString& fileMid, int serialNo) const
{
    // The MID is created once, outside the closure, so every retry of the transaction inserts
    // under the same brace-wrapped upper-case UUID.
    const QString mid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    const std::function<Result<QString>()> work = [&]() -> Result<QString> {
        // One temporary row per user: the previous one goes first.
        const Result<int> dropped = FDb.Data.exec(
            QStringLiteral("DELETE FROM NAD_File WHERE IFNULL(cType, '') = '' AND cMaker = ? AND cBakMemo = ?"),
            {FDb.UserCode, ViewRowMarker});
        if (!dropped)
            return Result<QString>::failure(dropped.code(), dropped.message());
        // Copies the content, picture and style columns of the history row, whatever its
        // cBakupType, and stamps the user and the marker. Exactly one row must be inserted.
        const Status made = FDb.Data.execExpecting(
            QStringLiteral("INSERT INTO NAD_File (MID, cFileName, iFile, iImage, iMinPicture, cFileExt, cStyleA, "
                           "cStyleB, cMaker, cBakMemo) SELECT ?, cFileName, iFile, iImage, iMinPicture, cFileExt, "
                           "cStyleA, cStyleB, ?, ? FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ?"),
            {mid, FDb.UserCode, ViewRowMarker, fileMid, serialNo}, 1);
        // A wrong row count, such as when the history row is gone, is reported as Vanished. Other
        // errors keep their own code.
        if (!made)
            return made.is(TDbError::UnexpectedRowCount) ? fail<QString>(TFileRefusal::Vanished)
                                                          : Result<QString>::failure(made.code(), made.message());
        return mid;
    };
    return TransactionRetry::Run(FDb.Data, work);
}

Result<int> TFileStore::BackupFile(const QString& fileMid, const QString& remark, const QString& kind) const
{
    return FileHistoryRepository(FDb).TakeCopy(fileMid, kind, remark);
}

Result<int> TFileStore::CopyToHistory(const QString& fileMid) const
{
    // Calls SP_BackupFiles with empty strings and a zero after the MID. The serial is read from
    // the first column of the first returned row, and a call that returns no row counts as
    // Refused.
    const Result<QList<QSqlRecord>> r =
        FDb.Data.call(QStringLiteral("SP_BackupFiles"), {fileMid, QString(), QString(), 0});
    if (!r)
        return Result<int>::failure(r.code(), r.message());
    if (r.value().isEmpty())
        return Result<int>::failure(TDbError::Refused, QStringLiteral("The history copy reported no serial."));
    return r.value().first().value(0).toInt();
}

Status TFileStore::SetHistoryRemark(int serialNo, const QString& fileMid, const QString& remark) const
{
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // In one retried transaction the repository writes the remark first. The copy's cBakupType
        // then becomes 'Modify' whatever it was before, and the update accepts any row count.
        if (const Status s = FileHistoryRepository(FDb).AnnotateCopy(fileMid, serialNo, remark); !s)
            return Result<bool>::failure(s.code(), s.message());
        const Result<int> marked = FDb.Data.exec(
            QStringLiteral("UPDATE NAD_File_Slave SET cBakupType = 'Modify' WHERE SerialNo = ? AND MID = ?"),
            {serialNo, fileMid});
        if (!marked)
            return Result<bool>::failure(marked.code(), marked.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Result<TForeignEdit> TFileStore::ConfirmForeignEdit(const QString& fileMid) const
{
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT IFNULL(cMaker, ''), IFNULL(cModifyMan, '') FROM NAD_File WHERE MID = ?"), {fileMid});
    if (!rows)
        return Result<TForeignEdit>::failure(rows.code(), rows.message());
    if (rows.value().isEmpty())
        return fail<TForeignEdit>(TFileRefusal::Vanished);
    const QString owner = rows.value().first().value(0).toString();
    QString lastModifier = rows.value().first().value(1).toString();
    if (lastModifier.isEmpty())
        lastModifier = owner;
    TForeignEdit edit;
    edit.Owner = owner;
    // Example: owner 'u1', no modifier, user 'U1'. Both codes compare equal ignoring case, so Ask
    // is false. With modifier 'u2', Ask is true.
    edit.Ask = !(sameUser(owner, FDb.UserCode) && sameUser(lastModifier, FDb.UserCode));
    return edit;
}

Result<QString> TFileStore::ForeignEditRemark(const QString& operationCaption) const
{
    // The time comes from the context's Now callback. If that callback is unset or returns an
    // invalid time, the call fails as NotConnected, and the local clock is not used in its place.
    const QDateTime now = FDb.Now ? FDb.Now() : QDateTime();
    if (!now.isValid())
        return Result<QString>::failure(TDbError::NotConnected, QStringLiteral("The server's time is not available."));
    return QStringList{fill(FileStoreTexts::OperationLine, operationCaption),
                       fill(TTextId::NoteOperator, FDb.UserCode),
                       fill(TTextId::QueryTime, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))}
        .join(QStringLiteral("\r\n"));
}

Result<std::optional<TSheetPatternFile>> TFileStore::GetSheetPatternFile(const QString& sheetMid) const
{
    using R = Result<std::optional<TSheetPatternFile>>;
    // Picks the sheet's oldest pattern or grading file by tMakeDate. MID breaks ties, so the same
    // file is chosen each time.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID, cFileName, IFNULL(cMaker, ''), tLastAccessTime, IFNULL(cSort, ''), "
                       "IFNULL(cAuditMan, ''), tAuditDate FROM NAD_File WHERE LID = ? "
                       "AND cFileType_ IN ('Pattern', 'Grading') ORDER BY tMakeDate, MID LIMIT 1"),
        {sheetMid});
    if (!rows)
        return R::failure(rows.code(), rows.message());
    // No row is a success holding an empty optional, not a Vanished refusal.
    if (rows.value().isEmpty())
        return std::optional<TSheetPatternFile>();
    const QSqlRecord& r = rows.value().first();
    TSheetPatternFile file;
    file.FileMid = r.value(0).toString();
    file.FileName = r.value(1).toString();
    // A cAuditMan that is blank or only whitespace counts as not audited.
    file.Locked = !r.value(5).toString().trimmed().isEmpty();
    QStringList lines{fill(FileStoreTexts::SheetFileLine, file.FileName),
                      fill(FileStoreTexts::SheetMakerLine, r.value(2).toString()),
                      fill(FileStoreTexts::SheetModifiedLine, r.value(3).toDateTime().toString(TimeFormat)),
                      fill(FileStoreTexts::SheetVersionLine, r.value(4).toString())};
    if (file.Locked)
        lines << fill(FileStoreTexts::SheetAuditorLine, r.value(5).toString())
              << fill(FileStoreTexts::SheetAuditTimeLine, r.value(6).toDateTime().toString(TimeFormat));
    file.Description = lines.join(QLatin1Char('\n'));
    return std::optional<TSheetPatternFile>(file);
}

Status TFileStore::checkDelete(const QString& fileMid, bool designMode, bool lock) const
{
    // The lock flag appends FOR UPDATE. The same checks run unlocked for CheckDelete and locked
    // inside DeleteStoredFile's transaction.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT IFNULL(cMaker, ''), IFNULL(cAuditMan, '') FROM NAD_File WHERE MID = ?") +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {fileMid});
    if (!rows)
        return Status::from(rows);
    if (rows.value().isEmpty())
        return Status::failure(TFileRefusal::Vanished, QString());
    const QSqlRecord& r = rows.value().first();
    // The checks run in order: existence, then audit, then ownership. An audited file is refused
    // even for its owner or for a user holding the right.
    if (!r.value(1).toString().trimmed().isEmpty())
        return Status::failure(TFileRefusal::Audited, QString());
    // designMode chooses which right lets a user delete another user's file. Owners are compared
    // by user code, ignoring case.
    const TFunctionRight right = designMode ? TFunctionRight::DesignDeleteOthers : TFunctionRight::PatternDeleteOthers;
    if (!sameUser(r.value(0).toString(), FDb.UserCode) && !FRights.Has(right))
        return Status::failure(TFileRefusal::OthersRecord, QString());
    return {};
}

Status TFileStore::CheckDelete(const QString& fileMid, bool designMode) const
{
    return checkDelete(fileMid, designMode, false);
}

Status TFileStore::DeleteStoredFile(const QString& fileMid, bool designMode) const
{
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // The locked recheck runs on every attempt of the retried transaction, before
        // FileHistoryRepository::DeleteFile is called with an empty second argument.
        if (const Status s = checkDelete(fileMid, designMode, true); !s)
            return Result<bool>::failure(s.code(), s.message());
        if (const Status s = FileHistoryRepository(FDb).DeleteFile(fileMid, QString()); !s)
            return Result<bool>::failure(s.code(), s.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Result<bool> TFileStore::HasPreview(const QString& fileMid) const
{
    // An existing row yields 1 or 0. A NULL result is taken as no row and refused as Vanished.
    const Result<QVariant> has =
        FDb.Data.scalar(QStringLiteral("SELECT iImage IS NOT NULL FROM NAD_File WHERE MID = ?"), {fileMid});
    if (!has)
        return Result<bool>::failure(has.code(), has.message());
    if (has.value().isNull())
        return fail<bool>(TFileRefusal::Vanished);
    return has.value().toInt() != 0;
}

Status TFileStore::ReplacePreview(const QString& fileMid, const QByteArray& preview, const QByteArray& thumbnail,
                                  const QString& remark) const
{
    // Without a remark the change has no Kind. With one it is a 'Modify' change carrying the
    // remark. An empty byte array leaves Preview or Thumbnail unset.
    TContentChange change;
    change.FileMid = fileMid;
    change.Kind = remark.isEmpty() ? QString() : QStringLiteral("Modify");
    change.Remark = remark;
    if (!preview.isEmpty())
        change.Preview = preview;
    if (!thumbnail.isEmpty())
        change.Thumbnail = thumbnail;
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // The row is locked before the replacement, and its name and owner are kept for the log
        // entry. That entry is written in the same closure, so a log failure fails the closure
        // too.
        const Result<QList<QSqlRecord>> rows = FDb.Data.select(
            QStringLiteral("SELECT cFileName, IFNULL(cMaker, '') FROM NAD_File WHERE MID = ? FOR UPDATE"), {fileMid});
        if (!rows)
            return Result<bool>::failure(rows.code(), rows.message());
        if (rows.value().isEmpty())
            return fail<bool>(TFileRefusal::Vanished);
        if (const Result<TContentReplaced> replaced = FileHistoryRepository(FDb).ReplaceContent(change); !replaced)
            return Result<bool>::failure(replaced.code(), replaced.message());
        if (const Status logged = WriteFileLog(rows.value().first().value(0).toString(),
                                               static_cast<int>(TFileMoveType::Edit),
                                               FormText(FileStoreTexts::UploadPreviewLog), false, fileMid,
                                               rows.value().first().value(1).toString());
            !logged)
            return Result<bool>::failure(logged.code(), logged.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Status TFileStore::RenameStoredFile(const QString& fileMid, const QString& baseName) const
{
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // LockRow::Take on TLockRow::FileNames runs first in each attempt, before the file row is
        // read under FOR UPDATE.
        if (const Status s = LockRow::Take(FDb.Data, TLockRow::FileNames); !s)
            return Result<bool>::failure(s.code(), s.message());
        const Result<QList<QSqlRecord>> rows = FDb.Data.select(
            QStringLiteral("SELECT cFileName, IFNULL(cFileExt, ''), IFNULL(cType, ''), IFNULL(cAuditMan, '') "
                           "FROM NAD_File WHERE MID = ? FOR UPDATE"),
            {fileMid});
        if (!rows)
            return Result<bool>::failure(rows.code(), rows.message());
        if (rows.value().isEmpty())
            return fail<bool>(TFileRefusal::Vanished);
        const QSqlRecord& r = rows.value().first();
        if (!r.value(3).toString().trimmed().isEmpty())
            return fail<bool>(TFileRefusal::Audited);
        // The new name is the trimmed base plus the stored extension, so ' plan ' with '.dxf'
        // gives 'plan.dxf'. A blank base, or a name IsPlainFileName rejects, is refused as BadName
        // carrying that name.
        const QString name = baseName.trimmed() + r.value(1).toString();
        if (baseName.trimmed().isEmpty() || !TLocalNames::IsPlainFileName(name))
            return fail<bool>(TFileRefusal::BadName, name);
        // Renaming to the current name succeeds without writing anything.
        if (name == r.value(0).toString())
            return true;
        // The clash check covers every stored file with the same cType (NULL counted as empty) and
        // the same extension, except this file.
        const Result<QVariant> taken = FDb.Data.scalar(
            QStringLiteral("SELECT COUNT(*) FROM NAD_File WHERE IFNULL(cType, '') = ? AND cFileExt = ? "
                           "AND cFileName = ? AND MID <> ?"),
            {r.value(2).toString(), r.value(1).toString(), name, fileMid});
        if (!taken)
            return Result<bool>::failure(taken.code(), taken.message());
        if (taken.value().toInt() > 0)
            return fail<bool>(TFileRefusal::NameTaken);
        // The store row must change exactly once. The history copies follow with any count,
        // including none.
        if (const Status s = FDb.Data.execExpecting(QStringLiteral("UPDATE NAD_File SET cFileName = ? WHERE MID = ?"),
                                                    {name, fileMid}, 1);
            !s)
            return Result<bool>::failure(s.code(), s.message());
        const Result<int> copies =
            FDb.Data.exec(QStringLiteral("UPDATE NAD_File_Slave SET cFileName = ? WHERE MID = ?"), {name, fileMid});
        if (!copies)
            return Result<bool>::failure(copies.code(), copies.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Status TFileStore::WriteFileLog(const QString& nameOrPath, int moveType, const QString& caption, bool localFile,
                                const QString& fileMid, const QString& owner) const
{
    FileMoveEntry entry;
    entry.FileMid = fileMid;
    entry.FileName = nameOrPath;
    entry.MoveType = static_cast<TFileMoveType>(moveType);
    entry.ActionText = caption;
    entry.Owner = owner;
    // Start and end times are set only for a local file, from its birth and last-modified times.
    // Otherwise both stay at their defaults.
    if (localFile) {
        const QFileInfo info(nameOrPath);
        entry.EndTime = info.lastModified();
        // Not every file system keeps a creation time.
        entry.StartTime = info.birthTime().isValid() ? info.birthTime() : entry.EndTime;
    }
    return FileMoveLogWriter(FDb, LogProgram).Write(entry);
}
