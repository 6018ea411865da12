#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <optional>

// The province / city / county table of the sign-up page, read from an ADO
// dataset saved as XML (Resource/Regions.xml): rows with RegionID,
// RegionName and ParentId (absent for provinces).
class TRegionTable
{
public:
    struct Region
    {
        int id = 0;
        QString name;
        std::optional<int> parentId;
    };

    static QString defaultPath();
    static Result<TRegionTable> Load(const QString& fileName);
    static Result<TRegionTable> Parse(const QByteArray& xml);

    // In file order.
    QList<Region> Provinces() const;
    QList<Region> Children(int parentId) const;
    int size() const { return FRegions.size(); }

private:
    QList<Region> FRegions;
};
