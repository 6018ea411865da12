/*
 * Reads and writes SewingProject rows for sheets, library nodes and each user's clipboard.
 * Single-row reads, posts and stamps go through the SubTableRows member, which is built over the
 * shared column list. The bulk copies are plain insert-select statements whose placeholders are
 * filled in a fixed order: target LID, current user, then the source MIDs. Writes of several rows
 * run under a TransactionGuard that commits at the end.
 */
#include "sheets/SewingProjectRepository.h"

#include "db/TransactionGuard.h"
#include "db/TransactionRetry.h"

namespace {
const QString Table = QStringLiteral("SewingProject");

// "?,?,…" for `count` values.
QString Marks(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QLatin1Char(','));
}

QVariantList Values(const QStringList& texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString& text : texts)
        values << text;
    return values;
}
} // namespace

const QStringList& SewingProjectRepository::Columns()
{
    static const QStringList columns{
        QStringLiteral("MID"),        QStringLiteral("LID"),        QStringLiteral("cSerialNo"),
        QStringLiteral("cType"),      QStringLiteral("cName"),      QStringLiteral("cDesc"),
        QStringLiteral("dPrice"),     QStringLiteral("cMaker"),     QStringLiteral("tMakeDate"),
        QStringLiteral("cModifyMan"), QStringLiteral("tModifyDate")};
    return columns;
}

// FDb is declared before FRows, so FDb copies db before FRows's initializer moves it.
SewingProjectRepository::SewingProjectRepository(TDbContext db) : FDb(db), FRows(std::move(db), Table, Columns()) {}

Result<QList<TSubTableRow>> SewingProjectRepository::RowsOf(const QString& lid) const
{
    return FRows.Load(QStringLiteral("LID=?"), {lid}, QStringLiteral("cSerialNo,tMakeDate"));
}

Status SewingProjectRepository::AppendToSheet(const QString& sheetMid, const QList<TSubTableRow>& picked) const
{
    TransactionGuard transaction(FDb.Data);
    // Only these four columns are taken from each source row. LID comes from this sheet, and the
    // key and stamps come from StampNew.
    for (const TSubTableRow& source : picked) {
        TSubTableRow row;
        for (const char* column : {"cType", "cSerialNo", "cName", "cDesc"})
            row.insert(QLatin1String(column), source.value(QLatin1String(column)));
        row.insert(QStringLiteral("LID"), sheetMid);
        FRows.StampNew(row);
        // The first failing post returns before commit is reached, so none of the rows are
        // committed.
        if (const Status posted = FRows.Post(row, true); !posted)
            return posted;
    }
    return transaction.commit();
}

Result<int> SewingProjectRepository::AddToLibrary(const QString& nodeMid, const QStringList& mids) const
{
    // Returns 0 without running a statement, since Marks(0) would leave the IN list as an empty
    // "in ()".
    if (mids.isEmpty())
        return 0;
    // The values follow the placeholder order: nodeMid for LID, the user for cMaker, then one
    // value per MID. The copies carry no cType.
    QVariantList values{nodeMid, FDb.UserCode};
    values << Values(mids);
    // One statement: the copies are made all together or not at all.
    return FDb.Data.exec(QStringLiteral("insert into SewingProject (MID,LID,cSerialNo,cName,cDesc,cMaker,tMakeDate) "
                                        "select UUID(),?,cSerialNo,cName,cDesc,?,tMakeDate from SewingProject "
                                        "where MID in (%1)")
                             .arg(Marks(mids.size())),
                         values);
}

Status SewingProjectRepository::CopyToClipboard(const QStringList& mids) const
{
    TransactionGuard transaction(FDb.Data);
    // The user's old clipboard is deleted first, so an empty `mids` just clears it.
    const Result<int> cleared = FDb.Data.exec(QStringLiteral("delete from SewingProject where cMaker=? and LID=?"),
                                              {FDb.UserCode, ClipboardKey});
    if (!cleared)
        return Status::from(cleared);
    if (!mids.isEmpty()) {
        QVariantList values{ClipboardKey, FDb.UserCode};
        values << Values(mids);
        // Clipboard copies are stamped with now() rather than the source rows' creation time.
        const Result<int> copied = FDb.Data.exec(
            QStringLiteral("insert into SewingProject (MID,LID,cSerialNo,cName,cDesc,cMaker,tMakeDate) "
                           "select UUID(),?,cSerialNo,cName,cDesc,?,now() from SewingProject where MID in (%1)")
                .arg(Marks(mids.size())),
            values);
        if (!copied)
            return Status::from(copied);
    }
    return transaction.commit();
}

Result<int> SewingProjectRepository::PasteFromClipboard(const QString& sheetMid) const
{
    // Bindings in order: the sheet as LID and the user as maker of the copies, then the user and
    // ClipboardKey to pick out the clipboard rows.
    return FDb.Data.exec(QStringLiteral("insert into SewingProject (MID,LID,cSerialNo,cName,cDesc,cMaker,tMakeDate) "
                                        "select UUID(),?,cSerialNo,cName,cDesc,?,now() from SewingProject "
                                        "where cMaker=? and LID=?"),
                         {sheetMid, FDb.UserCode, FDb.UserCode, ClipboardKey});
}

Result<TSewingLibrarySave> SewingProjectRepository::SaveLibraryRow(TSubTableRow row, bool isNew) const
{
    const QString name = row.value(QStringLiteral("cName")).toString().trimmed();
    // The empty-name check runs before the transaction, so an empty name never reaches the
    // database.
    if (name.isEmpty())
        return TSewingLibrarySave::NameEmpty;
    row.insert(QStringLiteral("cName"), name);
    return TransactionRetry::Run<TSewingLibrarySave>(FDb.Data, [&]() -> Result<TSewingLibrarySave> {
        // Locking, so that two users saving the same name in one node at once cannot both succeed.
        const Result<QVariant> taken = FDb.Data.scalar(
            QStringLiteral("select count(1) as NUM from SewingProject where MID<>? and cName=? and LID=? for update"),
            {row.value(QStringLiteral("MID")), name, row.value(QStringLiteral("LID"))});
        if (!taken)
            return Result<TSewingLibrarySave>::failure(taken.code(), taken.message());
        if (taken.value().toInt() > 0)
            return TSewingLibrarySave::NameTaken;
        // The description is checked only after the name's locking read. It is tested trimmed but
        // stored as given.
        if (row.value(QStringLiteral("cDesc")).toString().trimmed().isEmpty())
            return TSewingLibrarySave::DescEmpty;
        // The stamps go on a copy, so each run of the lambda starts from the row as it was passed
        // in.
        TSubTableRow stamped = row;
        FRows.StampModified(stamped);
        if (const Status posted = FRows.Post(stamped, isNew); !posted)
            return Result<TSewingLibrarySave>::failure(posted.code(), posted.message());
        return TSewingLibrarySave::Saved;
    });
}

Result<QList<TypeNode>> SewingProjectRepository::Categories() const
{
    return TypeTreeRepository(FDb.Data).Subtree(CategoryRoot, true);
}
