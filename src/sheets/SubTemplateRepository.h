#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"
#include "sheets/RowPicture.h"
#include "sheets/SubTableRows.h"
#include "sheets/SubTableType.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <optional>

// The down-filling values of a sheet: row key → size name → value text.
using TDownFillValues = QHash<QString, QHash<QString, QString>>;

// The generic sub-tables of a process sheet (SubTemplate rows of one kind), the down-filling
// values of the "DownFill" rows (KmMeasure rows whose cBranchCode is the row's key), the
// pictures of the "Pack" rows and the fusing library (KmNormalType under "FusingItem").
// Every write of several statements runs in one transaction; every value is bound.
class SubTemplateRepository
{
public:
    explicit SubTemplateRepository(TDbContext db);

    // The root of the fusing library: its children are the categories, theirs the entries.
    static const QString FusingRoot;
    // The columns read and written (no blobs).
    static const QStringList& Columns();
    static QString SizeField(int n) { return QStringLiteral("f%1").arg(n); } // n = 1…MaxSizes
    static constexpr int MaxSizes = 15;

    // The stored text of a down-filling cell: the number's general form with up to 15
    // significant digits, "0" for an empty cell or one that is not a number.
    static QString StoredValue(const QString& cell);

    const SubTableRows& Rows() const { return FRows; }

    // The sheet's rows of a kind in their order.
    [[nodiscard]] Result<QList<TSubTableRow>> Load(const QString& sheetMid, TSubTableType type) const;
    // The thumbnails of the sheet's rows of a kind that have one, by row key.
    [[nodiscard]] Result<QHash<QString, QByteArray>> Thumbnails(const QString& sheetMid, TSubTableType type) const;
    // The sheet's down-filling values, each read as a number (0 when it is none).
    [[nodiscard]] Result<TDownFillValues> DownFillValues(const QString& sheetMid) const;

    // Writes a row and, when `picture` is given, its picture (pack rows), in one transaction.
    [[nodiscard]] Status SaveRow(const TSubTableRow& row, bool isNew,
                                 const std::optional<TRowPicture>& picture = std::nullopt) const;
    // Writes the pending down-filling row and the values of `rows` for the `shownSizes`
    // (fields f1, f2, …) in one transaction. The values of the sheet's sizes in
    // `keptSizes` (those past the shown ones) stay as stored.
    [[nodiscard]] Status SaveDownFill(const QString& sheetMid, const TSubTableRow& pending, bool isNew,
                                      const QList<TSubTableRow>& rows, const QStringList& shownSizes,
                                      const QStringList& keptSizes) const;
    // Deletes a row with its down-filling values in one transaction.
    [[nodiscard]] Status DeleteRow(const QString& sheetMid, const QString& rowMid) const;
    // Numbers the rows 1, 2, … in the given order, in one transaction.
    [[nodiscard]] Status Renumber(const QStringList& rowMids) const;

    // The names of the fusing categories.
    [[nodiscard]] Result<QStringList> FusingCategories() const;
    // Appends a fusing row per library entry (category `category`, name and description of
    // the entry) after the sheet's `existingRows` rows, in one transaction.
    [[nodiscard]] Status AppendFusingEntries(const QString& sheetMid, const QString& category,
                                             const QStringList& entryMids, int existingRows) const;
    // Files the named rows as entries of the library category `categoryMid`, in one
    // transaction; rows without a name are left out. How many were filed.
    [[nodiscard]] Result<int> AddToFusingLibrary(const QString& categoryMid, const QStringList& rowMids) const;

private:
    // The row with its down-filling fields as numbers (or null), as the table stores them.
    static TSubTableRow Storable(const TSubTableRow& row);

    TDbContext FDb;
    SubTableRows FRows;
};
