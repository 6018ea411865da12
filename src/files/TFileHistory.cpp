/*
 * Reads and changes the saved copies of a stored file in NAD_File_Slave: it lists versions or
 * backups, their thumbnails and recent remarks, and restores, deletes or annotates one copy. A
 * copy is named by THistoryKey and matched through CopyCondition. Each change follows a
 * check-then-act pattern. A public Check method runs the checks unlocked for the interface. The
 * change then runs the same private check again with FOR UPDATE inside TransactionRetry::Run
 * before calling the stored procedure or statement. Restore also compares the file's current
 * serial with the one seen at the check, so a change in between is refused as stale.
 */
#include "files/TFileHistory.h"

#include "db/FileRefusal.h"
#include "db/TransactionRetry.h"
#include "files/FileStoreTexts.h"
#include "lang/Texts.h"

namespace {
// The kinds listed as backups; "Version" copies are listed separately, and rows of other kinds
// appear in neither list.
const QString BackupKinds = QStringLiteral("('Modify', 'OutputPrint', 'Grading', 'ExceptionModify')");

// The copy's own condition: key, serial, version number and kind.
const QString CopyCondition = QStringLiteral(
    "MID = ? AND SerialNo = ? AND IFNULL(iFileVersion, 0) = ? AND IFNULL(cBakupType, '') = ?");

// Values in the order of CopyCondition's placeholders; the IFNULLs there let a key with version 0
// and an empty kind match rows holding NULL.
QVariantList copyValues(const THistoryKey& copy)
{
    return {copy.Mid, copy.SerialNo, copy.FileVersion, copy.Kind};
}

Status refused(TFileRefusal refusal)
{
    // A refusal carries only its code; the message is left empty.
    return Status::failure(refusal, QString());
}

template <typename T> Result<T> failed(const Status& s)
{
    return Result<T>::failure(s.code(), s.message());
}
} // namespace

QStringList TFileHistory::ListColumns()
{
    // List selects these columns in this order, so positions in its records follow this list.
    return {QStringLiteral("MID"),         QStringLiteral("SerialNo"),       QStringLiteral("iFileVersion"),
            QStringLiteral("cBakupType"),  QStringLiteral("cFileExt"),       QStringLiteral("cFileType_"),
            QStringLiteral("cFileName"),   QStringLiteral("cTempletNo"),     QStringLiteral("cStyleNo"),
            QStringLiteral("cSort"),       QStringLiteral("cModifyMan"),     QStringLiteral("tLastAccessTime"),
            QStringLiteral("iFileSize"),   QStringLiteral("cMaker"),         QStringLiteral("tMakeDate"),
            QStringLiteral("cAuditMan"),   QStringLiteral("tAuditDate"),     QStringLiteral("cBakMemo"),
            QStringLiteral("tGradingDate")};
}

Result<QList<QSqlRecord>> TFileHistory::List(const QString& fileMid, THistoryList list) const
{
    // Both lists are ordered newest serial first.
    const QString kinds = list == THistoryList::Versions ? QStringLiteral("= 'Version'")
                                                         : QStringLiteral("IN ") + BackupKinds;
    return FDb.Data.select(QStringLiteral("SELECT ") + ListColumns().join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM NAD_File_Slave WHERE MID = ? AND cBakupType ") + kinds +
                               QStringLiteral(" ORDER BY SerialNo DESC"),
                           {fileMid});
}

Result<QByteArray> TFileHistory::Thumbnail(const QString& fileMid, int serialNo) const
{
    const Result<QVariant> picture = FDb.Data.scalar(
        QStringLiteral("SELECT iMinPicture FROM NAD_File_Slave WHERE MID = ? AND SerialNo = ?"), {fileMid, serialNo});
    if (!picture)
        return Result<QByteArray>::failure(picture.code(), picture.message());
    // No row or a NULL picture gives an empty array.
    return picture.value().toByteArray();
}

Result<int> TFileHistory::checkRestore(const THistoryKey& copy, TRestoreMode mode, bool lock) const
{
    // With lock set, both selects take row locks; Restore uses this inside its transaction.
    const QString locking = lock ? QStringLiteral(" FOR UPDATE") : QString();
    const Result<QList<QSqlRecord>> files = FDb.Data.select(
        QStringLiteral("SELECT IFNULL(cAuditMan, ''), IFNULL(cFileType_, ''), IFNULL(cSort, ''), IFNULL(SerialNo, 0) "
                       "FROM NAD_File WHERE MID = ?") + locking,
        {copy.Mid});
    if (!files)
        return Result<int>::failure(files.code(), files.message());
    const Result<QVariant> copyCategory = FDb.Data.scalar(
        QStringLiteral("SELECT IFNULL(cFileType_, '') FROM NAD_File_Slave WHERE ") + CopyCondition + locking,
        copyValues(copy));
    if (!copyCategory)
        return Result<int>::failure(copyCategory.code(), copyCategory.message());
    // The copy select wraps the column in IFNULL, so a null value here means the copy row is
    // missing, not that its category is empty.
    if (files.value().isEmpty() || copyCategory.value().isNull())
        return failed<int>(refused(TFileRefusal::Vanished));
    const QSqlRecord& file = files.value().first();
    const int serial = file.value(3).toInt();
    // Checks run in order: vanished, audited (any non-blank auditor), a Grading file restored from
    // a Pattern copy, then the mode's own rule.
    if (!file.value(0).toString().trimmed().isEmpty())
        return failed<int>(refused(TFileRefusal::Audited));
    if (file.value(1).toString() == QLatin1String("Grading") &&
        copyCategory.value().toString() == QLatin1String("Pattern"))
        return failed<int>(refused(TFileRefusal::GradingFromPattern));
    if (mode == TRestoreMode::Version) {
        const QString sort = file.value(2).toString();
        if (sort.isEmpty())
            return failed<int>(refused(TFileRefusal::NoProgressVersion));
        // The swap would make a second "Version" copy of the current progress version.
        const Result<QVariant> kept = FDb.Data.scalar(
            QStringLiteral("SELECT COUNT(*) FROM NAD_File_Slave WHERE MID = ? AND cBakupType = 'Version' "
                           "AND cSort = ? AND IFNULL(iFileVersion, 0) > 0"),
            {copy.Mid, sort});
        if (!kept)
            return Result<int>::failure(kept.code(), kept.message());
        // Any such copy with a version above zero refuses, e.g. a file with cSort "B" and a
        // Version copy of cSort "B" at version 2.
        if (kept.value().toInt() > 0)
            return failed<int>(refused(TFileRefusal::HasBackup));
    } else if (copy.SerialNo == serial) {
        return failed<int>(refused(TFileRefusal::SameAsCurrent));
    }
    // The file's current serial is returned so Restore can compare it with what the caller saw.
    return serial;
}

Result<int> TFileHistory::CheckRestore(const THistoryKey& copy, TRestoreMode mode) const
{
    // Unlocked; the returned serial is what Restore expects as seenSerial.
    return checkRestore(copy, mode, false);
}

Status TFileHistory::Restore(const THistoryKey& copy, TRestoreMode mode, int seenSerial) const
{
    QString note;
    if (mode == TRestoreMode::Swap) {
        // The note needs the server's time; with no Now function or an invalid time, the swap
        // fails before any transaction starts.
        const QDateTime now = FDb.Now ? FDb.Now() : QDateTime();
        if (!now.isValid())
            return Status::failure(TDbError::NotConnected, QStringLiteral("The server's time is not available."));
        const QStringList parts = FormText(FileStoreTexts::SwapRemark).split(QStringLiteral("%s"));
        const QStringList values{FDb.UserCode, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))};
        // Placeholders are filled in order with the user code, then the time, e.g. "by %s at %s"
        // gives "by U1 at <time>". Further placeholders get empty text, and a text without "%s" is
        // used as is.
        note = parts.value(0);
        for (int i = 1; i < parts.size(); ++i)
            note += values.value(i - 1) + parts.at(i);
    }
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        const Result<int> serial = checkRestore(copy, mode, true);
        if (!serial)
            return Result<bool>::failure(serial.code(), serial.message());
        // Any change of the file's serial since CheckRestore is refused as stale.
        if (serial.value() != seenSerial)
            return failed<bool>(refused(TFileRefusal::Stale));
        Result<QList<QSqlRecord>> called = QList<QSqlRecord>();
        switch (mode) {
        case TRestoreMode::Version:
            // Each procedure gets the key, the seen serial, and the copy's version and serial; the
            // other modes also pass the kind, and Swap adds the note.
            called = FDb.Data.call(QStringLiteral("SP_ExChange_Version"),
                                   {copy.Mid, seenSerial, copy.FileVersion, copy.SerialNo});
            break;
        case TRestoreMode::ReplaceAndDelete:
            called = FDb.Data.call(QStringLiteral("SP_ChangeAndDelete"),
                                   {copy.Mid, seenSerial, copy.FileVersion, copy.SerialNo, copy.Kind});
            break;
        case TRestoreMode::Swap:
            called = FDb.Data.call(QStringLiteral("SP_ExChange"),
                                   {copy.Mid, seenSerial, copy.FileVersion, copy.SerialNo, copy.Kind, note});
            break;
        }
        if (!called)
            return Result<bool>::failure(called.code(), called.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Status TFileHistory::checkDelete(const THistoryKey& copy, bool lock) const
{
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT IFNULL(cMaker, ''), IFNULL(cFileType_, ''), tGradingDate FROM NAD_File_Slave WHERE ") +
            CopyCondition + (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        copyValues(copy));
    if (!rows)
        return Status::from(rows);
    if (rows.value().isEmpty())
        return refused(TFileRefusal::Vanished);
    const QSqlRecord& r = rows.value().first();
    // Only the copy's maker, compared case-insensitively with the user code, may delete it.
    if (r.value(0).toString().compare(FDb.UserCode, Qt::CaseInsensitive) != 0)
        return refused(TFileRefusal::OthersRecord);
    // A Pattern copy that has a grading date is kept.
    if (r.value(1).toString() == QLatin1String("Pattern") && !r.value(2).isNull())
        return refused(TFileRefusal::GradingBackup);
    return {};
}

Status TFileHistory::CheckDelete(const THistoryKey& copy) const
{
    return checkDelete(copy, false);
}

Status TFileHistory::DeleteCopy(const THistoryKey& copy) const
{
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        if (const Status s = checkDelete(copy, true); !s)
            return failed<bool>(s);
        // 1 is passed as the expected row count, since the condition names a single copy.
        if (const Status s = FDb.Data.execExpecting(QStringLiteral("DELETE FROM NAD_File_Slave WHERE ") + CopyCondition,
                                                    copyValues(copy), 1);
            !s)
            return failed<bool>(s);
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Status TFileHistory::SetRemark(const THistoryKey& copy, const QString& remark) const
{
    const std::function<Result<bool>()> work = [&]() -> Result<bool> {
        // The locked select reports a vanished copy as a refusal, since the UPDATE's row count is
        // not checked.
        const Result<QVariant> found = FDb.Data.scalar(
            QStringLiteral("SELECT 1 FROM NAD_File_Slave WHERE ") + CopyCondition + QStringLiteral(" FOR UPDATE"),
            copyValues(copy));
        if (!found)
            return Result<bool>::failure(found.code(), found.message());
        if (found.value().isNull())
            return failed<bool>(refused(TFileRefusal::Vanished));
        const Result<int> set = FDb.Data.exec(
            QStringLiteral("UPDATE NAD_File_Slave SET cBakMemo = ? WHERE ") + CopyCondition,
            QVariantList{remark} + copyValues(copy));
        if (!set)
            return Result<bool>::failure(set.code(), set.message());
        return true;
    };
    return Status::from(TransactionRetry::Run(FDb.Data, work));
}

Result<QStringList> TFileHistory::RecentRemarks() const
{
    // Distinct non-blank remarks of the current user, most recently modified first, at most ten.
    const Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT cBakMemo FROM NAD_File_Slave WHERE cModifyMan = ? AND IFNULL(cBakMemo, '') <> '' "
                       "GROUP BY cBakMemo ORDER BY MAX(tModifyDate) DESC LIMIT 10"),
        {FDb.UserCode});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList remarks;
    for (const QSqlRecord& r : rows.value())
        remarks << r.value(0).toString();
    return remarks;
}
