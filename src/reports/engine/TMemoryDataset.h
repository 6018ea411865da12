#pragma once

#include "reports/engine/TReportDataset.h"

#include <vector>

// An in-memory table; also what CSV files are read into.
class TMemoryDataset : public TReportDataset
{
public:
    explicit TMemoryDataset(const QStringList& columns = {});

    QStringList columns() const override { return FColumns; }
    int rowCount() const override { return int(FRows.size()); }
    QVariant value(int row, int column) const override;
    QString baseDirectory() const override { return FBaseDirectory; }

    void setColumns(const QStringList& columns);
    // Short rows are padded with nulls, long ones cut to the columns.
    void appendRow(QVariantList values);
    void clearRows() { FRows.clear(); }
    void setBaseDirectory(const QString& dir) { FBaseDirectory = dir; }

private:
    QStringList FColumns;
    std::vector<QVariantList> FRows;
    QString FBaseDirectory;
};
