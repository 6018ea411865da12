#pragma once

#include "base/Result.h"
#include "db/TDbContext.h"

#include <QStringList>
#include <QVariantMap>

// One row of a sheet sub-table as column name → value; "MID" is its key.
using TSubTableRow = QVariantMap;

// The rows of one sub-table of a sheet (cutting table, sewing operations, the other kinds,
// sheet pictures, the libraries' rows …), read and written by key. The table and the
// written columns are the caller's constants; every value is bound. Blob columns are
// never among `columns`: they are written on their own.
class SubTableRows
{
public:
    SubTableRows(TDbContext db, QString table, QStringList columns);

    const QString& Table() const { return FTable; }
    const QStringList& Columns() const { return FColumns; }

    // `select <columns> from <table> where <where> order by <orderBy>`, `where` a fixed
    // condition with "?" for `values`; a column the server lacks in a row reads as null.
    [[nodiscard]] Result<QList<TSubTableRow>> Load(const QString& where, const QVariantList& values,
                                                   const QString& orderBy) const;
    // Inserts the row (`isNew`) or updates its columns by MID; an update that finds no row
    // (deleted meanwhile) fails with TDbError::NotFound.
    [[nodiscard]] Status Post(const TSubTableRow& row, bool isNew) const;
    // Deletes the row; a row already gone is not an error.
    [[nodiscard]] Status Delete(const QString& mid) const;
    // Sets `column` of the rows `mids` to 1, 2, … in that order, in one transaction.
    [[nodiscard]] Status Renumber(const QStringList& mids, const QString& column) const;

    // Stamps a new row: MID (when empty), cMaker and tMakeDate from the context.
    void StampNew(TSubTableRow& row) const;
    // Stamps a changed row: cModifyMan and tModifyDate.
    void StampModified(TSubTableRow& row) const;

private:
    TDbContext FDb;
    QString FTable;
    QStringList FColumns;
};
