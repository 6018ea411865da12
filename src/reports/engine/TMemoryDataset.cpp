/*
 * Stores rows as value lists sized to the column count. setColumns resizes every existing row,
 * padding with nulls or dropping trailing values, and then calls indexColumns.
 */
#include "reports/engine/TMemoryDataset.h"

TMemoryDataset::TMemoryDataset(const QStringList& columns)
{
    setColumns(columns);
}

QVariant TMemoryDataset::value(int row, int column) const
{
    // A row or column out of range gives a null value instead of failing.
    if (row < 0 || row >= rowCount() || column < 0 || column >= FColumns.size())
        return {};
    return FRows[size_t(row)].at(column);
}

void TMemoryDataset::setColumns(const QStringList& columns)
{
    FColumns = columns;
    for (QVariantList& row : FRows)
        row.resize(FColumns.size());
    indexColumns();
}

void TMemoryDataset::appendRow(QVariantList values)
{
    values.resize(FColumns.size());
    FRows.push_back(std::move(values));
}
