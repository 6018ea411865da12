#pragma once

#include <QHash>
#include <QVariant>
#include <vector>

// One column of a long list kept small: a 32-bit code per row into the column's distinct
// values, so that repeated values (states, makers, brands, empty cells) are stored once.
// Code 0 is null.
class TCompactColumn
{
public:
    void Resize(qsizetype rows);
    void Clear();
    void Set(qsizetype row, const QVariant& value);
    QVariant Get(qsizetype row) const
    {
        const quint32 code = FCodes[size_t(row)];
        return code ? FValues[code - 1] : QVariant();
    }
    qsizetype DistinctValues() const { return qsizetype(FValues.size()); }

private:
    std::vector<quint32> FCodes;
    std::vector<QVariant> FValues;
    QHash<QString, quint32> FIndex; // a value's text (with its type) -> code
};
