/*
 * Keeps the material rows of an owner in KmNeedMaterial. Generic loading, posting and deleting go
 * through SubTableRows (FRows), and the specific SQL runs directly on FDb.Data. AddFromLibrary
 * copies KmMaterial rows inside a retried transaction that first locks the owner's rows, so
 * duplicate detection and serial numbering work on a stable list. Post always runs the static
 * Prepared first, which normalises the number columns to decimal text and computes dMoneyNum, and
 * only then hands the row to FRows. Sheet and PictureKey are single reads.
 */
#include "sheets/SheetMaterialRepository.h"

#include "db/DbConstants.h"
#include "db/TransactionRetry.h"
#include "sheets/MaterialAmount.h"
#include "sheets/NeedMaterialColumns.h"
#include "sheets/NewRowKey.h"

#include <QSet>

namespace {
const QString Table = QStringLiteral("KmNeedMaterial");
// The amount column: DECIMAL(18,4).
constexpr int AmountPrecision = 18;
constexpr int AmountScale = 4;

// Wraps a code and message into a Result of any type, so a database failure's code passes on
// unchanged.
template <typename T> Result<T> Fail(int code, const QString& message)
{
    return Result<T>::failure(code, message);
}

// The insert of one library material: the mapped columns from KmMaterial, the rest bound.
QString InsertStatement()
{
    // Targets and sources pair up by position. The first three targets are bound, MLID takes the
    // library row's own MID, each mapped column takes its KmMaterial column, and the last four are
    // bound. The bound order is therefore MID, LID, branch, serial, match colour, address, phone,
    // then the material key for the WHERE.
    QStringList target = {"MID", "LID", "cBranchCode", "MLID"};
    QStringList source = {"?", "?", "?", "MID"};
    for (const auto& [row, library] : NeedMaterialColumns::LibraryMapping()) {
        target << row;
        source << library;
    }
    target << QStringList{"iSerialNo", "cMatchColor", "cAddress", "cPhone"};
    source << QStringList{"?", "?", "?", "?"};
    return QStringLiteral("insert into KmNeedMaterial (%1) select %2 from KmMaterial where MID=?")
        .arg(target.join(u','), source.join(u','));
}
} // namespace

// Members initialise in declaration order, so FDb copies db before FRows moves it.
SheetMaterialRepository::SheetMaterialRepository(TDbContext db)
    : FDb(db), FRows(std::move(db), Table, NeedMaterialColumns::Stored())
{
}

Result<QList<TSubTableRow>> SheetMaterialRepository::Load(const QString& owner) const
{
    return FRows.Load(QStringLiteral("LID=?"), {owner}, QStringLiteral("iSerialNo"));
}

Result<std::optional<MaterialChangeGuard::TSheetState>> SheetMaterialRepository::Sheet(const QString& sheetMid) const
{
    using State = std::optional<MaterialChangeGuard::TSheetState>;
    const Result<QList<QSqlRecord>> rows =
        FDb.Data.select(QStringLiteral("select cMaker,cAuditMan from KmTemplete where MID=?"), {sheetMid});
    // A read failure keeps its code. No row means the sheet is gone, which is given as an empty
    // optional rather than a failure.
    if (!rows)
        return Fail<State>(rows.code(), rows.message());
    if (rows->isEmpty())
        return State();
    const QSqlRecord& row = rows->first();
    return State(MaterialChangeGuard::TSheetState{row.value(0).toString(), row.value(1).toString()});
}

Result<TMaterialAddition> SheetMaterialRepository::AddFromLibrary(const QString& owner, const QStringList& materialMids,
                                                                  const QString& replaceMid) const
{
    const QString insert = InsertStatement();
    // Every statement below runs inside TransactionRetry::Run as one transaction, and a failed
    // statement must return its failure rather than carry on.
    return TransactionRetry::Run<TMaterialAddition>(FDb.Data, [&]() -> Result<TMaterialAddition> {
        // Locking the owner's rows keeps a second user who adds to the same owner at the
        // same time from listing a material twice.
        const Result<QList<QSqlRecord>> listed = FDb.Data.select(
            QStringLiteral("select MID,MLID,iSerialNo from KmNeedMaterial where LID=? for update"), {owner});
        if (!listed)
            return Fail<TMaterialAddition>(listed.code(), listed.message());
        // known holds the MLIDs already listed. count starts at the number of rows, so with 3 rows
        // the next serial is 4; it is derived from the row count, not from the highest serial.
        QSet<QString> known;
        int count = int(listed->size());
        // The first material that replaces a row takes its place; the others follow the list.
        std::optional<QVariant> replacedSerial;
        for (const QSqlRecord& row : listed.value()) {
            known.insert(row.value(1).toString());
            // replacedSerial stays unset when replaceMid is not among this owner's rows, and then
            // every addition takes a new serial.
            if (!replaceMid.isEmpty() && row.value(0).toString() == replaceMid)
                replacedSerial = row.value(2);
        }
        TMaterialAddition addition;
        for (const QString& material : materialMids) {
            // Because each added material also goes into known, a repeat within materialMids
            // counts too: ["A","A"] with A unlisted gives Added 1 and Duplicates 1.
            if (known.contains(material)) {
                ++addition.Duplicates;
                continue;
            }
            const Result<QList<QSqlRecord>> library =
                FDb.Data.select(QStringLiteral("select cSupplierName from KmMaterial where MID=?"), {material});
            if (!library)
                return Fail<TMaterialAddition>(library.code(), library.message());
            // Such a material counts neither as added nor as duplicate.
            if (library->isEmpty())
                continue; // deleted from the library meanwhile
            // Typed null strings, so they bind as NULL when the supplier is blank or has no
            // contact.
            QVariant address{QMetaType(QMetaType::QString)};
            QVariant phone{QMetaType(QMetaType::QString)};
            const QString supplier = library->first().value(0).toString().trimmed();
            if (!supplier.isEmpty()) {
                // The supplier's name selects one Customers row of that name, then one
                // ImportantFile row of that customer.
                const Result<QList<QSqlRecord>> contact = FDb.Data.select(
                    QStringLiteral("select cAddress,cPhone from ImportantFile where LID=(select MID from Customers "
                                   "where cName=? LIMIT 1) LIMIT 1"),
                    {supplier});
                if (!contact)
                    return Fail<TMaterialAddition>(contact.code(), contact.message());
                if (!contact->isEmpty()) {
                    address = contact->first().value(0);
                    phone = contact->first().value(1);
                }
            }
            const QString mid = NewRowKey();
            // Only the first material actually inserted takes the replaced serial. With count 3
            // and replaced serial 2, it gets 2 and count stays 3; the next one gets 4.
            QVariant serial = count + 1;
            if (replacedSerial && addition.Added == 0)
                serial = *replacedSerial;
            else
                ++count;
            // Values in InsertStatement's order, with 0 as cMatchColor. Exactly one row must be
            // inserted, so a material that vanishes between the read and the insert fails the
            // whole call.
            const Status inserted = FDb.Data.execExpecting(
                insert, {mid, owner, DbConstants::DefaultBranchCode, serial, 0, address, phone, material}, 1);
            if (!inserted)
                return Fail<TMaterialAddition>(inserted.code(), inserted.message());
            known.insert(material);
            ++addition.Added;
            addition.AddedRows << mid;
        }
        // The replaced row goes only when something was added. If every material was a duplicate
        // or missing, the row stays.
        if (addition.Added > 0 && !replaceMid.isEmpty()) {
            const Status removed = FRows.Delete(replaceMid);
            if (!removed)
                return Fail<TMaterialAddition>(removed.code(), removed.message());
        }
        return addition;
    });
}

Result<TSubTableRow> SheetMaterialRepository::Prepared(TSubTableRow row)
{
    // Rewrites the captured row in place, so a column is normalised before the amount reads it. A
    // nullopt from DecimalText, or a fraction in a whole column, is NotANumber.
    const auto number = [&row](const QString& column, bool whole) -> Status {
        const std::optional<QString> text = MaterialAmount::DecimalText(row.value(column));
        if (!text || (whole && !text->isEmpty() && !MaterialAmount::IsWhole(*text)))
            return Status::failure(TSheetMaterialRefusal::NotANumber, column);
        // Price and quantity are floating-point columns; the other decimals are DECIMAL(18,4).
        const bool floating = column == QLatin1String("fPrice") || column == QLatin1String("fAllNum");
        // Price, quantity and whole columns skip the DECIMAL(18,4) range test; blank text skips it
        // too.
        if (!whole && !floating && !text->isEmpty() && !MaterialAmount::Fits(*text, AmountPrecision, AmountScale))
            return Status::failure(TSheetMaterialRefusal::OutOfRange, column);
        // Blank becomes a typed null string so the column is posted as NULL.
        row.insert(column, text->isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*text));
        return Status();
    };
    // Decimals are tested before integers, and the first failing column's name is the message.
    for (const QString& column : NeedMaterialColumns::Decimals())
        if (const Status s = number(column, false); !s)
            return Fail<TSubTableRow>(s.code(), s.message());
    for (const QString& column : NeedMaterialColumns::Integers())
        if (const Status s = number(column, true); !s)
            return Fail<TSubTableRow>(s.code(), s.message());
    // The amount is always recomputed from the normalised price and quantity, so any dMoneyNum in
    // the input is ignored.
    const QString amountColumn = QStringLiteral("dMoneyNum");
    const std::optional<QString> amount = MaterialAmount::Multiply(row.value(QStringLiteral("fPrice")),
                                                                   row.value(QStringLiteral("fAllNum")), AmountScale);
    if (!amount)
        return Fail<TSubTableRow>(int(TSheetMaterialRefusal::NotANumber), amountColumn);
    // The product must fit the amount column's DECIMAL(18,4); otherwise the post is refused as
    // OutOfRange.
    if (!MaterialAmount::Fits(*amount, AmountPrecision, AmountScale))
        return Fail<TSubTableRow>(int(TSheetMaterialRefusal::OutOfRange), amountColumn);
    row.insert(amountColumn, *amount);
    return row;
}

Result<TSubTableRow> SheetMaterialRepository::Post(const TSubTableRow& row, bool isNew) const
{
    // A refused row writes nothing. The returned row carries the normalised values and the
    // computed amount.
    Result<TSubTableRow> prepared = Prepared(row);
    if (!prepared)
        return prepared;
    const Status posted = FRows.Post(prepared.value(), isNew);
    if (!posted)
        return Fail<TSubTableRow>(posted.code(), posted.message());
    return prepared;
}

Status SheetMaterialRepository::Delete(const QString& mid) const
{
    return FRows.Delete(mid);
}

Result<QString> SheetMaterialRepository::PictureKey(const QString& materialMid) const
{
    // The picture table's name comes from FDb and is inserted as text; only the material key is
    // bound. The newest picture by tMakeDate wins.
    const Result<QVariant> key =
        FDb.Data.scalar(QStringLiteral("select MID from %1 where LID=? order by tMakeDate desc limit 1")
                            .arg(FDb.PictureTable(QStringLiteral("KmPicture"))),
                        {materialMid});
    if (!key)
        return Fail<QString>(key.code(), key.message());
    return key->toString();
}
