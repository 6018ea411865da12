#pragma once

#include "sheets/SubTableRows.h"

// The operations picked in the sewing library: copies of library rows, at most one per
// MID, each typed (cType) with the name of the node it was picked in, in the order picked.
// Held by the picking dialog only; nothing is written.
class SewingSelection
{
public:
    bool Contains(const QString& mid) const;
    // Adds a copy of `row` typed `nodeName`; false when a row with its MID is listed.
    bool Add(TSubTableRow row, const QString& nodeName);
    // Removes the row with that MID; false when it is not listed.
    bool Remove(const QString& mid);
    bool IsEmpty() const { return FRows.isEmpty(); }
    const QList<TSubTableRow>& Rows() const { return FRows; }

private:
    int indexOf(const QString& mid) const;

    QList<TSubTableRow> FRows;
};
