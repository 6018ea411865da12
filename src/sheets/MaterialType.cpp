/*
 * Navigates the loaded type tree in memory by walking each type's ParentCode up towards its big
 * type. Level and ChildNames build on Path, and every lookup is a linear scan over the list.
 */
#include "sheets/MaterialType.h"

const TMaterialType* TMaterialTypes::Find(const QString& mid) const
{
    for (const TMaterialType& t : FTypes)
        if (t.MID == mid)
            return &t;
    return nullptr;
}

const TMaterialType* TMaterialTypes::FindByName(const QString& name) const
{
    for (const TMaterialType& t : FTypes)
        if (t.TypeName == name)
            return &t;
    return nullptr;
}

int TMaterialTypes::Level(const QString& mid) const
{
    return int(Path(mid).size());
}

QStringList TMaterialTypes::Path(const QString& mid) const
{
    QStringList names;
    const TMaterialType* t = Find(mid);
    // At most three levels; the bound also ends a cycle that bad data might hold.
    while (t && names.size() < 3) {
        names.prepend(t->TypeName);
        // A parent key with no loaded type ends the walk, so the path then starts below the
        // missing level.
        t = t->ParentCode.isEmpty() ? nullptr : Find(t->ParentCode);
    }
    return names;
}

QStringList TMaterialTypes::BigNames() const
{
    QStringList names;
    for (const TMaterialType& t : FTypes)
        if (t.ParentCode.isEmpty() && !t.TypeName.isEmpty())
            names << t.TypeName;
    return names;
}

QStringList TMaterialTypes::ChildNames(const QString& parentName, int parentLevel) const
{
    QStringList names;
    if (parentName.isEmpty())
        return names;
    for (const TMaterialType& parent : FTypes) {
        // Because the level must match too, a name that exists only at another level yields
        // nothing. E.g. asking for the middle types of a middle type's name returns an empty list.
        if (parent.TypeName != parentName || Level(parent.MID) != parentLevel)
            continue;
        for (const TMaterialType& t : FTypes)
            if (t.ParentCode == parent.MID && !t.TypeName.isEmpty())
                names << t.TypeName;
    }
    return names;
}
