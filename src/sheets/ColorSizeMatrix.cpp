/*
 * Holds a sheet's colour-by-size quantity grid: FSizes names the columns, and each row keeps one
 * quantity per column in the same order. Every method that adds rows or changes sizes resizes or
 * remaps Quantities so its length matches FSizes. Added rows get a new key and the next serial
 * number.
 */
#include "sheets/ColorSizeMatrix.h"

#include "sheets/BasicColorRepository.h"
#include "sheets/NewRowKey.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// The picked sizes in their order, each once, without empty names.
QStringList Distinct(const QStringList& picked, const QStringList& existing = {})
{
    // Seeding with the sizes already present drops them from the result.
    QSet<QString> seen(existing.cbegin(), existing.cend());
    QStringList fresh;
    for (const QString& size : picked) {
        // Blankness is judged on the trimmed size but duplicates on the exact text: from "M", "
        // M", "M", "" the result is "M", " M".
        if (size.trimmed().isEmpty() || seen.contains(size))
            continue;
        seen.insert(size);
        fresh << size;
    }
    return fresh;
}
} // namespace

qint64 TColorSizeRow::Sum() const
{
    qint64 sum = 0;
    for (int quantity : Quantities)
        sum += quantity;
    return sum;
}

int TColorSizeMatrix::NextSerialNo() const
{
    int last = 0;
    for (const TColorSizeRow& row : FRows)
        last = std::max(last, row.SerialNo);
    // Serials 1, 5, 3 give 6, and no rows give 1; gaps below the maximum are never filled.
    return last + 1;
}

int TColorSizeMatrix::AppendRow(TColorSizeRow row)
{
    // Pads new columns with 0 or drops extra quantities, so the row matches FSizes.
    row.Quantities.resize(FSizes.size());
    FRows.append(std::move(row));
    return int(FRows.size()) - 1;
}

int TColorSizeMatrix::AppendEmptyRow()
{
    TColorSizeRow row;
    row.MID = NewRowKey();
    row.SerialNo = NextSerialNo();
    return AppendRow(std::move(row));
}

void TColorSizeMatrix::AppendColors(const QList<TBasicColor>& colors)
{
    for (const TBasicColor& color : colors) {
        TColorSizeRow row;
        row.MID = NewRowKey();
        row.SerialNo = NextSerialNo();
        row.ColorNo = color.ColorNo;
        row.Color = color.Color;
        row.ColorEn = color.ColorEN;
        row.ColType = color.ColType;
        AppendRow(std::move(row));
    }
}

void TColorSizeMatrix::RemoveRow(int row)
{
    if (row >= 0 && row < FRows.size())
        FRows.removeAt(row);
}

void TColorSizeMatrix::SetColor(int row, const TBasicColor& color)
{
    if (row < 0 || row >= FRows.size())
        return;
    // Only number, name and ColType change; ColorEn, key, serial and quantities stay.
    TColorSizeRow& target = FRows[row];
    target.ColorNo = color.ColorNo;
    target.Color = color.Color;
    target.ColType = color.ColType;
}

TSizeChange TColorSizeMatrix::AddSizes(const QStringList& picked)
{
    const QStringList fresh = Distinct(picked, FSizes);
    if (fresh.isEmpty())
        return TSizeChange::Unchanged;
    // New sizes go after every size in use, so that no column in use is ever given another size.
    if (FSizes.size() + fresh.size() > MaxSizes)
        return TSizeChange::TooMany;
    // Reached only when all fresh sizes fit; on TooMany nothing is added, not even the sizes that
    // would fit.
    FSizes << fresh;
    for (TColorSizeRow& row : FRows)
        row.Quantities.resize(FSizes.size());
    return TSizeChange::Changed;
}

TSizeChange TColorSizeMatrix::ResetSizes(const QStringList& picked)
{
    const QStringList sizes = Distinct(picked);
    // An empty pick leaves the columns as they are, so this never clears them.
    if (sizes.isEmpty() || sizes == FSizes)
        return TSizeChange::Unchanged;
    if (sizes.size() > MaxSizes)
        return TSizeChange::TooMany;
    QHash<QString, int> oldColumn;
    for (int i = 0; i < FSizes.size(); ++i)
        oldColumn.insert(FSizes.at(i), i);
    for (TColorSizeRow& row : FRows) {
        // Quantities follow their size name, not their position: [S,M,L] holding 2,3,4, reset to
        // [L,XL,S], gives 4,0,2.
        QList<int> quantities(sizes.size(), 0);
        for (int i = 0; i < sizes.size(); ++i)
            if (const auto it = oldColumn.constFind(sizes.at(i)); it != oldColumn.cend())
                quantities[i] = row.Quantities.value(it.value());
        row.Quantities = std::move(quantities);
    }
    FSizes = sizes;
    return TSizeChange::Changed;
}

QStringList TColorSizeMatrix::ColorNos() const
{
    QStringList numbers;
    for (const TColorSizeRow& row : FRows)
        if (!row.ColorNo.isEmpty() && !numbers.contains(row.ColorNo))
            numbers << row.ColorNo;
    return numbers;
}

qint64 TColorSizeMatrix::Total() const
{
    qint64 total = 0;
    for (const TColorSizeRow& row : FRows)
        total += row.Sum();
    return total;
}

bool TColorSizeMatrix::IsIncomplete(bool allowEmpty) const
{
    // With no rows the grid counts as complete only when allowEmpty. With rows, it needs at least
    // one size and a non-blank name on every row.
    if (FRows.isEmpty())
        return !allowEmpty;
    return FSizes.isEmpty() || FirstRowWithoutColor() >= 0;
}

int TColorSizeMatrix::FirstRowWithoutColor() const
{
    for (int row = 0; row < FRows.size(); ++row)
        if (FRows.at(row).Color.trimmed().isEmpty())
            return row;
    return -1;
}
