/*
 * Reads and writes a sheet's colour × size matrix, which is stored flat as one kmSize row per
 * colour and size. Load takes the size list from the size chart and folds the ordered kmSize
 * records into matrix rows, one per distinct TRowIdentity, putting each quantity in the column of
 * its size. Save flattens the matrix into parameter lists for the size, quantity and colour
 * tables. Then, in one transaction, it checks the audit lock and the stored size list, clears the
 * sheet's rows in all three tables, inserts them anew and updates the header. Save needs the
 * StoredSizes that Load returned, so that it refuses when sizes were stored in between.
 */
#include "sheets/ColorSizeRepository.h"

#include "db/SqlExecutor.h"
#include "db/TransactionRetry.h"
#include "sheets/BatchInsert.h"
#include "sheets/NewRowKey.h"
#include "sheets/SizeChartRepository.h"

#include <QHash>
#include <QSqlRecord>
#include <cmath>

namespace {
// KmTemplete.cSize is VARCHAR(50).
constexpr int HeaderSizeTextLength = 50;

// What makes a stored quantity row belong to a colour row; a NULL colour type or cup type
// is a value of its own, unlike in an SQL comparison.
struct TRowIdentity
{
    int SerialNo;
    QString ColorNo;
    QString Color;
    QString ColorEn;
    std::optional<int> ColType;
    std::optional<QString> Cup;

    // The defaulted comparison compares the optionals as values, so none equals none and differs
    // from every value; rows with a NULL colour type or cup type group together.
    bool operator==(const TRowIdentity&) const = default;
    friend size_t qHash(const TRowIdentity& id, size_t seed = 0)
    {
        // value_or(-1) alone would hash a missing colour type like a stored -1. Hashing
        // has_value() as well keeps them apart, and likewise a missing cup type from an empty one.
        return qHashMulti(seed, id.SerialNo, id.ColorNo, id.Color, id.ColorEn, id.ColType.value_or(-1),
                          id.ColType.has_value(), id.Cup.value_or(QString()), id.Cup.has_value());
    }
};

TRowIdentity IdentityOf(const TColorSizeRow& row)
{
    return {row.SerialNo, row.ColorNo, row.Color, row.ColorEn, row.ColType, row.Cup};
}

QVariant NullableInt(const std::optional<int>& value)
{
    // A null QVariant of type int, so the bound parameter is SQL NULL rather than 0.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

QVariant NullableText(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

// Text columns are stored as text, never NULL, as the matrix has always been stored.
QVariant Text(const QString& text)
{
    // Only a null QString is replaced; empty or not, any other text is bound as it is.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

template <typename T> Result<T> Fail(const Status& s)
{
    return Result<T>::failure(s.code(), s.message());
}
} // namespace

// Adds whole sizes while the joined text stays within 50 characters and stops at the first that
// would pass it; a later, shorter size is not tried. Example: "S", "M", "L" gives "S|M|L". With 48
// characters built, "|XL" would make 51, so the 48 are returned. A first size over 50 characters
// gives an empty text.
QString ColorSizeRepository::HeaderSizeText(const QStringList& sizes)
{
    QString text;
    for (const QString& size : sizes) {
        const QString next = text.isEmpty() ? size : text + QLatin1Char('|') + size;
        if (next.size() > HeaderSizeTextLength)
            break;
        text = next;
    }
    return text;
}

Result<TColorSizeLoad> ColorSizeRepository::Load(const QString& key) const
{
    const Result<QStringList> stored = SizeChartRepository(FSql).Sizes(key);
    if (!stored)
        return Fail<TColorSizeLoad>(Status::from(stored));
    // Every stored size stays in the matrix, also past the columns the grid shows, so that a
    // save never drops one.
    const QStringList& sizes = stored.value();
    QHash<QString, int> columnOf;
    // Walking backwards lets an earlier column overwrite a later one. For the sizes M, L, M the
    // name M maps to column 0, so column 2 never receives a quantity.
    for (int i = int(sizes.size()) - 1; i >= 0; --i)
        columnOf.insert(sizes.at(i), i); // the first column of a size name wins

    const auto records =
        FSql.select(QStringLiteral("SELECT iSerialNo,cColorNo,cColor,cColorEn,iColType,cCupType,cSize,fNum FROM kmSize "
                                   "WHERE LID=? ORDER BY iSerialNo,cColorNo,cColor"),
                    {key});
    if (!records)
        return Fail<TColorSizeLoad>(Status::from(records));

    TColorSizeLoad load{TColorSizeMatrix(sizes), stored.value()};
    QHash<TRowIdentity, int> rowOf;
    for (const QSqlRecord& r : records.value()) {
        TColorSizeRow row;
        row.SerialNo = r.value(0).toInt();
        row.ColorNo = r.value(1).toString();
        row.Color = r.value(2).toString();
        row.ColorEn = r.value(3).toString();
        if (!r.value(4).isNull())
            row.ColType = r.value(4).toInt();
        if (!r.value(5).isNull())
            row.Cup = r.value(5).toString();
        const TRowIdentity identity = IdentityOf(row);
        auto it = rowOf.constFind(identity);
        // The first record of an identity makes the row, with a fresh key. AppendRow fits the
        // empty quantity list to the sizes, so the column index below is in range.
        if (it == rowOf.cend()) {
            row.MID = NewRowKey();
            it = rowOf.insert(identity, load.Matrix.AppendRow(std::move(row)));
        }
        // A size not in the list, or a NULL fNum, leaves the cell as AppendRow made it. Two
        // records of one identity and size leave the later value. lround rounds half away from
        // zero: 2.5 gives 3, -2.5 gives -3.
        const auto column = columnOf.constFind(r.value(6).toString());
        if (column != columnOf.cend() && !r.value(7).isNull())
            load.Matrix.Row(it.value()).Quantities[column.value()] = int(std::lround(r.value(7).toDouble()));
    }
    return load;
}

Result<TColorSizeSave> ColorSizeRepository::Save(const QString& key, const TColorSizeMatrix& matrix,
                                                 const QStringList& storedSizes, bool checkLock) const
{
    // The lists are built before the transaction and only read inside it. Each colour gives a
    // 9-value group per size and one 5-value colour group; each size gives a 3-value group
    // numbered from 1. Example: 2 colours and 3 sizes make 6 quantity rows (54 values), 2 colour
    // rows and 3 size rows.
    const QStringList& sizes = matrix.Sizes();
    QVariantList quantities;
    QVariantList colors;
    quantities.reserve(matrix.RowCount() * sizes.size() * 9);
    colors.reserve(matrix.RowCount() * 5);
    QVariantList sizeRows;
    for (int n = 0; n < sizes.size(); ++n)
        sizeRows << key << n + 1 << sizes.at(n);
    for (const TColorSizeRow& row : matrix.Rows()) {
        // QList::value gives 0 for a size past the row's quantities, so a short row stores zeros.
        for (int n = 0; n < sizes.size(); ++n)
            quantities << row.SerialNo << Text(row.ColorNo) << Text(row.Color) << Text(row.ColorEn)
                       << NullableInt(row.ColType) << NullableText(row.Cup) << sizes.at(n) << row.Quantities.value(n)
                       << key;
        colors << key << row.SerialNo << Text(row.ColorNo) << Text(row.Color) << Text(row.ColorEn);
    }

    using R = Result<TColorSizeSave>;
    return TransactionRetry::Run<TColorSizeSave>(FSql, [&]() -> R {
        if (checkLock) {
            // FOR UPDATE keeps the header row locked until the transaction ends. A non-blank
            // auditor refuses the save before anything is deleted.
            const auto auditor = FSql.scalar(
                QStringLiteral("SELECT IFNULL(cAuditMan,'') FROM KmTemplete WHERE MID=? FOR UPDATE"), {key});
            if (!auditor)
                return Fail<TColorSizeSave>(Status::from(auditor));
            if (!auditor->toString().trimmed().isEmpty())
                return TColorSizeSave::SheetLocked;
        }
        // A locking read: the size chart adds sizes under the same lock, so the list compared
        // here is the one this transaction replaces.
        const auto current = FSql.select(
            QStringLiteral("SELECT cSize FROM KmStyleSize WHERE LID=? ORDER BY iSerialNo,cSize FOR UPDATE"), {key});
        if (!current)
            return Fail<TColorSizeSave>(Status::from(current));
        QStringList currentSizes;
        for (const QSqlRecord& r : current.value())
            currentSizes << r.value(0).toString();
        // The lists must match element by element and in order. A size added, removed or reordered
        // since Load refuses the save, and nothing is written.
        if (currentSizes != storedSizes)
            return TColorSizeSave::SizesChanged;

        // All three tables are cleared for the key and then filled anew, so colours and sizes
        // taken out of the matrix disappear.
        for (const char* table : {"KmStyleSize", "kmSize", "KmStyleColor"})
            if (Status s = Status::from(
                    FSql.exec(QStringLiteral("DELETE FROM %1 WHERE LID=?").arg(QLatin1String(table)), {key}));
                !s)
                return Fail<TColorSizeSave>(s);
        // The size order numbers are the column numbers.
        if (Status s =
                BatchInsert::Run(FSql, QStringLiteral("INSERT INTO KmStyleSize (MID,LID,iSerialNo,cSize) VALUES "),
                                 QStringLiteral("(UUID(),?,?,?)"), 3, sizeRows);
            !s)
            return Fail<TColorSizeSave>(s);
        // Every colour gets a row for every size, zero quantities included.
        if (Status s = BatchInsert::Run(
                FSql,
                QStringLiteral("INSERT INTO kmSize "
                               "(MID,iSerialNo,cColorNo,cColor,cColorEn,iColType,cCupType,cSize,fNum,LID) VALUES "),
                QStringLiteral("(UUID(),?,?,?,?,?,?,?,?,?)"), 9, quantities);
            !s)
            return Fail<TColorSizeSave>(s);
        if (Status s = BatchInsert::Run(
                FSql, QStringLiteral("INSERT INTO KmStyleColor (MID,LID,iSerialNo,cColorNo,cColor,cColorEn) VALUES "),
                QStringLiteral("(UUID(),?,?,?,?,?)"), 5, colors);
            !s)
            return Fail<TColorSizeSave>(s);
        // fNum becomes the matrix total, and cSize becomes the size text cut to whole sizes within
        // its VARCHAR(50) column.
        if (Status s = Status::from(FSql.exec(QStringLiteral("UPDATE KmTemplete SET fNum=?,cSize=? WHERE MID=?"),
                                              {QVariant(qlonglong(matrix.Total())), HeaderSizeText(sizes), key}));
            !s)
            return Fail<TColorSizeSave>(s);
        return TColorSizeSave::Saved;
    });
}
