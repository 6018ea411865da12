/*
 * Creates and queries the NAD_File rows behind new files: Tessel pattern files, drawings for a
 * process sheet and the pictures copied into them. It also lists the file types the user enabled
 * and all registered ones. Writes run inside TransactionRetry. InsertTesselFile takes the
 * FileNames lock row before checking the name. CreateDrawing deletes the replaced drawings through
 * FileHistoryRepository before inserting the new one. Keys come from NewKey as upper-case braced
 * UUIDs.
 */
#include "files/TNewFileStore.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/FileHistoryRepository.h"
#include "db/LockRow.h"
#include "db/TransactionRetry.h"

#include <QUuid>

namespace {
// A shared prefix: the names of file-type rows for which the bound user has an enablement row
// (iType 4, LID = type MID). Callers append AND clauses after it, so the user code is always the
// first value.
const QString EnabledTypes = QStringLiteral(
    "SELECT DISTINCT t.cName FROM FilePathExt t WHERE IFNULL(t.iType, 0) = 0 AND t.MID IN "
    "(SELECT e.LID FROM FilePathExt e WHERE IFNULL(e.iType, 0) = 4 AND e.cLogUser = ?)");
} // namespace

TNewFileStore::TNewFileStore(TDbContext db) : FDb(std::move(db)) {}

QString TNewFileStore::NewKey()
{
    // Braced and upper case, 38 characters in all.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

Result<QStringList> TNewFileStore::ChosenTemplates(const QString& sheetMid) const
{
    Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT TemplateMID FROM CADTemplateSelect WHERE LID = ? AND IFNULL(TemplateMID, '') <> '' "
                       "ORDER BY tMakeDate, MID"),
        {sheetMid});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList mids;
    for (const QSqlRecord& row : rows.value())
        mids << row.value(0).toString();
    return mids;
}

Result<QString> TNewFileStore::InsertTesselFile(const QString& fileName, const QByteArray& content) const
{
    return TransactionRetry::Run<QString>(FDb.Data, [&]() -> Result<QString> {
        // The lock is taken before the name check, so the check and the insert both run while it
        // is held.
        if (Status s = LockRow::Take(FDb.Data, TLockRow::FileNames); !s)
            return Result<QString>::failure(s.code(), s.message());
        Result<QVariant> taken = FDb.Data.scalar(
            QStringLiteral("SELECT MID FROM NAD_File WHERE cFileName = ? LIMIT 1 FOR UPDATE"), {fileName});
        if (!taken)
            return Result<QString>::failure(taken.code(), taken.message());
        // Any MID found means the name is in use; the failure carries the file name as its
        // message.
        if (!taken.value().isNull())
            return Result<QString>::failure(TNewFileError::NameTaken, fileName);
        const QString mid = NewKey();
        Status inserted = FDb.Data.execExpecting(
            QStringLiteral("INSERT INTO NAD_File (MID, cFileName, cMaker, tMakeDate, cModifyMan, tModifyDate, "
                           "tLastAccessTime, cBranchCode, cFileExt, cType, cStyleNo, cTempletNo, LID, cSort, "
                           "cFileType_, iFile, iFileSize) "
                           "SELECT ?, ?, ?, NOW(), ?, NOW(), NOW(), ?, '.vsf', 'BagCAD', '', '', '', ?, 'Pattern', ?, ?"),
            {mid, fileName, FDb.UserCode, FDb.UserCode, DbConstants::DefaultBranchCode,
             QStringLiteral("基本版"), content, QString::number(content.size() / 1024.0, 'f', 2)},
            1);
        if (!inserted)
            return Result<QString>::failure(inserted.code(), inserted.message());
        return mid;
    });
}

Result<QStringList> TNewFileStore::DrawingsOf(const QString& sheetMid, const QString& kind) const
{
    // The drawings of a sheet are NAD_File rows with cType 'Draw', LID equal to the sheet MID and
    // cFileType equal to `kind`.
    Result<QList<QSqlRecord>> rows = FDb.Data.select(
        QStringLiteral("SELECT MID FROM NAD_File WHERE LID = ? AND cType = 'Draw' AND cFileType = ? ORDER BY tMakeDate, MID"),
        {sheetMid, kind});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList mids;
    for (const QSqlRecord& row : rows.value())
        mids << row.value(0).toString();
    return mids;
}

Result<QString> TNewFileStore::CreateDrawing(const QString& sheetMid, const QString& kind, const QString& caption,
                                             const QStringList& replaced) const
{
    return TransactionRetry::Run<QString>(FDb.Data, [&]() -> Result<QString> {
        const FileHistoryRepository history(FDb);
        // Every replaced drawing is deleted before the insert. The first deletion that fails ends
        // the work with its failure, before any insert.
        for (const QString& old : replaced)
            if (Status s = history.DeleteFile(old, caption); !s)
                return Result<QString>::failure(s.code(), s.message());
        const QString mid = NewKey();
        Result<int> inserted = FDb.Data.exec(
            QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cTempletNo, cStyleNo, cBranchCode, cMaker, "
                           "tMakeDate, cModifyMan, tModifyDate, cType, cFileType, cFileExt) "
                           "SELECT ?, t.MID, CONCAT(?, '_', IFNULL(t.cTempleteNo, '')), t.cTempleteNo, t.cCompStyleNo, ?, "
                           "?, NOW(), ?, NOW(), 'Draw', ?, '.vsd' FROM KmTemplete t WHERE t.MID = ?"),
            {mid, caption, DbConstants::DefaultBranchCode, FDb.UserCode, FDb.UserCode, kind, sheetMid});
        if (!inserted)
            return Result<QString>::failure(inserted.code(), inserted.message());
        // Zero inserted rows means no KmTemplete row has that MID, which is reported as SheetGone
        // with the sheet MID.
        if (inserted.value() != 1)
            return Result<QString>::failure(TNewFileError::SheetGone, sheetMid);
        if (Status s = copySheetPicture(mid, sheetMid); !s)
            return Result<QString>::failure(s.code(), s.message());
        return mid;
    });
}

Status TNewFileStore::copySheetPicture(const QString& drawingMid, const QString& sheetMid) const
{
    // The sheet's style picture: the stored design file of its style first, else the
    // sheet's own "Plate" picture. Copied inside the server, the pictures never travel.
    Result<int> design = FDb.Data.exec(
        QStringLiteral("UPDATE NAD_File d JOIN (SELECT f.iImage AS p, f.iMinPicture AS m FROM NAD_File f "
                       "WHERE IFNULL(f.cFileType_, '') = 'Design' AND f.LID = (SELECT s.MID FROM KmBasicStyle s "
                       "WHERE s.cCompStyleNo = (SELECT t.cCompStyleNo FROM KmTemplete t WHERE t.MID = ?) LIMIT 1) "
                       "LIMIT 1) src SET d.iImage = src.p, d.iMinPicture = src.m WHERE d.MID = ?"),
        {sheetMid, drawingMid});
    if (!design)
        return Status::from(design);
    // Zero updated rows falls through to the sheet's own Plate picture.
    if (design.value() > 0)
        return {};
    return Status::from(FDb.Data.exec(
        QStringLiteral("UPDATE NAD_File d JOIN (SELECT k.iPicture AS p, k.iMinPicture AS m FROM %1 k "
                       "WHERE IFNULL(k.cFileType, '') = 'Plate' AND k.LID = ? LIMIT 1) src "
                       "SET d.iImage = src.p, d.iMinPicture = src.m WHERE d.MID = ?")
            .arg(FDb.PictureTable(QStringLiteral("KmPicture"))),
        {sheetMid, drawingMid}));
}

Result<QStringList> TNewFileStore::EnabledLayoutTypes() const
{
    Result<QList<QSqlRecord>> rows =
        FDb.Data.select(EnabledTypes + QStringLiteral(" AND t.cFileType = 'Layout' ORDER BY t.cName"), {FDb.UserCode});
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList extensions;
    for (const QSqlRecord& row : rows.value())
        extensions << row.value(0).toString();
    return extensions;
}

Result<bool> TNewFileStore::IsTypeEnabled(const QString& extension) const
{
    Result<QList<QSqlRecord>> rows =
        FDb.Data.select(EnabledTypes + QStringLiteral(" AND t.cName = ?"), {FDb.UserCode, extension});
    if (!rows)
        return Result<bool>::failure(rows.code(), rows.message());
    return !rows.value().isEmpty();
}

Result<QStringList> TNewFileStore::RegisteredTypes() const
{
    Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("SELECT DISTINCT LOWER(cName) FROM FilePathExt WHERE IFNULL(iType, 0) = 0"));
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList extensions;
    for (const QSqlRecord& row : rows.value())
        extensions << row.value(0).toString();
    return extensions;
}

TDocumentOpenPolicy TNewFileStore::DocumentOpenPolicy() const
{
    const Result<QStringList> registered = RegisteredTypes();
    // A failed query gives an empty set instead of an error, so the policy then knows no
    // registered types.
    return TDocumentOpenPolicy(registered ? QSet<QString>(registered->cbegin(), registered->cend()) : QSet<QString>());
}
