#pragma once

#include "base/Result.h"
#include "db/SqlCondition.h"
#include "lists/TListSource.h"

#include <QString>
#include <QVariantList>

// The statement a list shows: its source and the condition built from the user's
// choices, every value bound. Besides the full statement it gives the two a list
// loads with: the keys of every listed record in order, then the rows of given keys.
// Two statements are equal when their texts and values are.
class TListStatement
{
public:
    TListStatement() = default;
    TListStatement(TListSource source, SqlCondition where);

    bool isEmpty() const { return FSource.Table.isEmpty(); }
    // Failed when the source names a bad table or column, or the condition failed.
    const Status& status() const { return FStatus; }

    // SELECT <columns> FROM <table> <joins> WHERE <condition> ORDER BY <order>, <key>.
    QString sql() const;
    QVariantList values() const;
    // SELECT <key> FROM <table> WHERE <condition> ORDER BY <order>, <key>: no joins, as a
    // join never adds a row.
    QString keysSql() const;
    QVariantList keysValues() const;
    // SELECT <columns> FROM <table> <joins> WHERE <key> IN (? × keyCount).
    QString rowsSql(int keyCount) const;
    QVariantList rowsValues(const QStringList& keys) const;

    const TListSource& source() const { return FSource; }
    const SqlCondition& where() const { return FWhere; }

    bool operator==(const TListStatement& other) const;
    bool operator!=(const TListStatement& other) const { return !(*this == other); }

private:
    QString whereText() const;
    QString orderText() const;

    TListSource FSource;
    SqlCondition FWhere;
    Status FStatus;
};
