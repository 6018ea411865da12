#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// One row of the material library (KmMaterial): its key and its columns by name. Values
// holds every column read, so a copy handed to a caller is the whole row.
struct TMaterialRecord
{
    QString MID;
    QVariantMap Values;

    QString text(const QString& column) const { return Values.value(column).toString(); }
    void set(const QString& column, const QVariant& value) { Values.insert(column, value); }

    // The columns the library edits, in the order of the details page: a fixed list, the
    // only column names a statement of the library is built from.
    static const QStringList& Attributes();
};
