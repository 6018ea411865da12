#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>

// A table of rows that report bands run over, read by row and column.
// Column names are matched without regard to case, as the database does.
class TReportDataset
{
public:
    virtual ~TReportDataset() = default;

    virtual QStringList columns() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;

    // Folder against which relative file paths in the data are resolved
    // (picture columns holding paths); empty for none.
    virtual QString baseDirectory() const { return {}; }

    // -1 when there is no such column.
    int columnIndex(const QString& name) const;

protected:
    // Implementations call this whenever their columns change.
    void indexColumns();

private:
    QHash<QString, int> FColumnIndex;
};
