/*
 * Keeps picked library rows in a list searched linearly by MID, so Add refuses a second row with
 * the same MID and Remove drops the single match.
 */
#include "sheets/SewingSelection.h"

bool SewingSelection::Contains(const QString& mid) const
{
    return indexOf(mid) >= 0;
}

bool SewingSelection::Add(TSubTableRow row, const QString& nodeName)
{
    if (Contains(row.value(QStringLiteral("MID")).toString()))
        return false;
    row.remove(QStringLiteral("bSelected")); // the mark belongs to the dialog, not to the row
    // cType is overwritten with the node name, whatever the library row held.
    row.insert(QStringLiteral("cType"), nodeName);
    FRows << row;
    return true;
}

bool SewingSelection::Remove(const QString& mid)
{
    const int index = indexOf(mid);
    if (index < 0)
        return false;
    FRows.removeAt(index);
    return true;
}

int SewingSelection::indexOf(const QString& mid) const
{
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows.at(i).value(QStringLiteral("MID")).toString() == mid)
            return i;
    return -1;
}
