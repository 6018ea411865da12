/*
 * Reads and writes work-up guide steps in the WorkupGuide table through the session's database
 * context. Listing goes through SubTableRows with the picture-free StepColumns and one fixed
 * order. Every copy (to the clipboard, from the clipboard, from or to the library) is a single
 * insert…select in copySteps that gives each new row a fresh UUID() key, the session user, and the
 * server's now(). Multi-statement writes such as SaveStep and CopyToClipboard run inside
 * TransactionRetry::Run, so their statements succeed or fail together. A user's clipboard is the
 * set of rows whose LID is WorkupNames::ClipboardKey and whose cMaker is that user.
 */
#include "sheets/WorkupGuideRepository.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "db/TransactionRetry.h"
#include "sheets/NewRowKey.h"

#include <algorithm>

namespace {
// Every query on this table names the same table constant.
const QString Table = QStringLiteral("WorkupGuide");
// Steps sort by number, then creation time, then key, so equal numbers still come out in a fixed
// order.
const QString Order = QStringLiteral("iSerialNo, tMakeDate, MID");

// "?,?,…" for `count` values.
QString Marks(qsizetype count)
{
    // For example, count 3 gives "?,?,?"; count 0 gives an empty string, which callers must not
    // put inside "in ()".
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// A null value typed as QByteArray, so the bound parameter is a null blob rather than an untyped
// null.
QVariant NullBlob()
{
    return QVariant(QMetaType::fromType<QByteArray>());
}

// Carries a Status's code and message over into a failed Result of another value type.
template <typename T> Result<T> Failed(const Status& status)
{
    return Result<T>::failure(status.code(), status.message());
}
} // namespace

// Built once. SaveStep binds values in this same order for its insert, so the column list and the
// value list always line up.
const QStringList& WorkupGuideRepository::StepColumns()
{
    static const QStringList columns = {QStringLiteral("MID"),         QStringLiteral("LID"),
                                        QStringLiteral("cBranchCode"), QStringLiteral("cType"),
                                        QStringLiteral("cMaker"),      QStringLiteral("tMakeDate"),
                                        QStringLiteral("iSerialNo"),   QStringLiteral("cContent")};
    return columns;
}

// Every list query shares the columns and the Order sort; only the condition and its values
// differ.
Result<QList<TSubTableRow>> WorkupGuideRepository::load(const QString& where, const QVariantList& values) const
{
    return SubTableRows(FDb, Table, StepColumns()).Load(where, values, Order);
}

// The five values bind in order: the step kind, the drawing file type and kind, the sheet key for
// the drawing, then the sheet key for rows hung on the sheet itself. The IFNULLs make a null cType
// or LID fail the comparison instead of yielding null. Only the drawing branch checks cType.
Result<QList<TSubTableRow>> WorkupGuideRepository::SheetSteps(const QString& sheetMid) const
{
    // A step hangs on the sheet itself or on the sheet's work-up drawing.
    return load(QStringLiteral("(IFNULL(cType,'')=? and IFNULL(LID,'')<>'' and LID in (select MID from NAD_File "
                               "where cFileType=? and cType=? and LID=?)) or LID=?"),
                {WorkupNames::StepType, WorkupNames::DrawingFileType, WorkupNames::DrawingType, sheetMid, sheetMid});
}

Result<QList<TSubTableRow>> WorkupGuideRepository::LibrarySteps(const QString& nodeMid) const
{
    return load(QStringLiteral("LID=?"), {nodeMid});
}

// Only this call reads a step's picture column. A NULL iMinPicture converts to an empty
// QByteArray.
Result<QByteArray> WorkupGuideRepository::Thumbnail(const QString& stepMid) const
{
    const Result<QVariant> thumbnail =
        FDb.Data.scalar(QStringLiteral("select iMinPicture from WorkupGuide where MID=?"), {stepMid});
    if (!thumbnail)
        return Result<QByteArray>::failure(thumbnail.code(), thumbnail.message());
    return thumbnail.value().toByteArray();
}

TSubTableRow WorkupGuideRepository::NewStep(const QString& owner, const QList<TSubTableRow>& steps) const
{
    // The next number is one past the highest in `steps`: numbers 1, 4 and 2 give 5, and an empty
    // list gives 1. The row is not stored here.
    int last = 0;
    for (const TSubTableRow& row : steps)
        last = std::max(last, row.value(QStringLiteral("iSerialNo")).toInt());
    TSubTableRow step;
    step.insert(QStringLiteral("MID"), NewRowKey());
    step.insert(QStringLiteral("LID"), owner);
    step.insert(QStringLiteral("cBranchCode"), DbConstants::DefaultBranchCode);
    step.insert(QStringLiteral("cType"), WorkupNames::StepType);
    step.insert(QStringLiteral("cMaker"), FDb.UserCode);
    // Without a clock in the context, the date is a null QDateTime.
    step.insert(QStringLiteral("tMakeDate"), FDb.Now ? FDb.Now() : QDateTime());
    step.insert(QStringLiteral("iSerialNo"), last + 1);
    step.insert(QStringLiteral("cContent"), QString());
    return step;
}

// The step's key is read once. The insert or update and the picture write share one transaction,
// so a failed picture write does not leave the text saved without it.
Status WorkupGuideRepository::SaveStep(const TSubTableRow& step, bool isNew, const TStepPictureChange& picture) const
{
    const QString mid = step.value(QStringLiteral("MID")).toString();
    // Each branch returns the failing Result as soon as a statement fails, so nothing after it
    // runs inside this transaction.
    const Result<int> saved = TransactionRetry::Run<int>(FDb.Data, [&]() -> Result<int> {
        if (isNew) {
            QVariantList values;
            for (const QString& column : StepColumns())
                values << step.value(column);
            const Result<int> inserted =
                FDb.Data.exec(QStringLiteral("insert into WorkupGuide (%1) values (%2)")
                                  .arg(StepColumns().join(QLatin1Char(',')), Marks(StepColumns().size())),
                              values);
            if (!inserted)
                return inserted;
        } else {
            // The owner stays: a step may have moved to another drawing meanwhile.
            const Result<QList<QSqlRecord>> present =
                FDb.Data.select(QStringLiteral("select MID from WorkupGuide where MID=? for update"), {mid});
            if (!present)
                return Failed<int>(Status::from(present));
            // The "for update" select locks the row until the transaction ends; no row means the
            // step was deleted meanwhile.
            if (present.value().isEmpty())
                return Result<int>::failure(TDbError::NotFound, QStringLiteral("The step no longer exists."));
            const Result<int> updated =
                FDb.Data.exec(QStringLiteral("update WorkupGuide set iSerialNo=?, cContent=? where MID=?"),
                              {step.value(QStringLiteral("iSerialNo")), step.value(QStringLiteral("cContent")), mid});
            if (!updated)
                return updated;
        }
        switch (picture.Kind) {
        case TStepPictureChange::TKind::Keep:
            return 0;
        case TStepPictureChange::TKind::Replace:
            // An empty thumbnail is stored as NULL, not as a zero-length blob; the picture itself
            // is written as given.
            return FDb.Data.exec(QStringLiteral("update WorkupGuide set iImage=?, iMinPicture=? where MID=?"),
                                 {picture.Picture, picture.Thumbnail.isEmpty() ? NullBlob() : picture.Thumbnail, mid});
        case TStepPictureChange::TKind::Remove:
            return FDb.Data.exec(QStringLiteral("update WorkupGuide set iImage=null, iMinPicture=null where MID=?"),
                                 {mid});
        }
        // Reached only for a Kind outside the three enumerators; like Keep, it writes nothing.
        return 0;
    });
    return Status::from(saved);
}

Status WorkupGuideRepository::DeleteStep(const QString& stepMid) const
{
    return SubTableRows(FDb, Table, StepColumns()).Delete(stepMid);
}

// The condition is appended as raw text, so only fixed clauses with ? marks may be passed in. All
// values bind separately.
Result<int> WorkupGuideRepository::copySteps(const QString& owner, const QString& where,
                                             const QVariantList& values) const
{
    // These four values fill the ?s of the select list in order (LID, cMaker, cBranchCode, cType),
    // and the caller's values follow for the condition.
    QVariantList bound{owner, FDb.UserCode, DbConstants::DefaultBranchCode, WorkupNames::StepType};
    bound << values;
    // Number, description and both pictures are copied from the source rows. The key comes from
    // UUID() and the date from the server's now(), not from FDb.Now. The result is the number of
    // rows inserted.
    return FDb.Data.exec(QStringLiteral("insert into WorkupGuide (MID,LID,iSerialNo,cContent,cMaker,tMakeDate,"
                                        "cBranchCode,cType,iImage,iMinPicture) select UUID(),?,iSerialNo,cContent,?,"
                                        "now(),?,?,iImage,iMinPicture from WorkupGuide where ") +
                             where,
                         bound);
}

// The user's old clipboard rows are deleted first, so the clipboard never holds more than the one
// copied step.
Status WorkupGuideRepository::CopyToClipboard(const QString& stepMid) const
{
    const Result<int> copied = TransactionRetry::Run<int>(FDb.Data, [&]() -> Result<int> {
        const Result<int> emptied = FDb.Data.exec(QStringLiteral("delete from WorkupGuide where cMaker=? and LID=?"),
                                                  {FDb.UserCode, WorkupNames::ClipboardKey});
        if (!emptied)
            return emptied;
        const Result<int> inserted = copySteps(WorkupNames::ClipboardKey, QStringLiteral("MID=?"), {stepMid});
        // A count other than one means the source step is gone. Failing here, inside Run, rather
        // than after it, is what keeps the earlier delete from standing alone.
        if (inserted && inserted.value() != 1)
            return Result<int>::failure(TDbError::NotFound, QStringLiteral("The step no longer exists."));
        return inserted;
    });
    return Status::from(copied);
}

// A single statement, with no transaction. Pasted steps keep the clipboard's numbers and are not
// renumbered after the sheet's existing steps.
Result<int> WorkupGuideRepository::PasteClipboard(const QString& sheetMid) const
{
    return copySteps(sheetMid, QStringLiteral("cMaker=? and LID=? order by iSerialNo, tMakeDate"),
                     {FDb.UserCode, WorkupNames::ClipboardKey});
}

Result<int> WorkupGuideRepository::InsertFromLibrary(const QString& sheetMid, const QStringList& stepMids) const
{
    // An empty list returns before any query, since Marks(0) would produce "MID in ()".
    if (stepMids.isEmpty())
        return 0;
    QVariantList values;
    for (const QString& mid : stepMids)
        values << mid;
    // With two keys, the condition is "MID in (?,?) order by iSerialNo, tMakeDate"; the copies
    // keep the library's numbers.
    return copySteps(sheetMid, QStringLiteral("MID in (%1) order by iSerialNo, tMakeDate").arg(Marks(values.size())),
                     values);
}

Status WorkupGuideRepository::AddToLibrary(const QString& stepMid, const QString& nodeMid) const
{
    // A single insert needs no transaction. A count of zero becomes NotFound, while a database
    // error passes through unchanged.
    const Result<int> copied = copySteps(nodeMid, QStringLiteral("MID=?"), {stepMid});
    if (copied && copied.value() != 1)
        return Status::failure(TDbError::NotFound, QStringLiteral("The step no longer exists."));
    return Status::from(copied);
}
