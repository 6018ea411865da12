/*
 * Reads the region XML with a streaming reader into a flat list of rows. Provinces and Children
 * filter that list by parentId on each call. Only rows inside a data element of the rowset
 * namespace count. A malformed row or an XML error fails the whole load with code 2, and an
 * unreadable file with code 1.
 */
#include "core/account/TRegionTable.h"

#include "base/AppPaths.h"

#include <QFile>
#include <QXmlStreamReader>

QString TRegionTable::defaultPath()
{
    return AppPaths::path(QStringLiteral("Resource/Regions.xml"));
}

Result<TRegionTable> TRegionTable::Load(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return Result<TRegionTable>::failure(1, QStringLiteral("%1: %2").arg(fileName, f.errorString()));
    return Parse(f.readAll());
}

Result<TRegionTable> TRegionTable::Parse(const QByteArray& xml)
{
    TRegionTable table;
    QXmlStreamReader reader(xml);
    bool inData = false;
    // The loop stops at the end of the document or at the reader's first error, which is examined
    // after the loop.
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        // The end of data is handled before the start-element test, so rows after the data element
        // are ignored.
        if (reader.isEndElement() && reader.name() == QLatin1String("data"))
            inData = false;
        if (!reader.isStartElement())
            continue;
        // A data element in any other namespace does not open the row section.
        if (reader.name() == QLatin1String("data") &&
            reader.namespaceUri() == QLatin1String("urn:schemas-microsoft-com:rowset")) {
            inData = true;
            continue;
        }
        if (!inData || reader.name() != QLatin1String("row"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        bool idOk = false;
        Region region;
        // RegionID must be an integer: RegionID="x", or a missing RegionID, fails the load.
        region.id = attributes.value(QLatin1String("RegionID")).toInt(&idOk);
        region.name = attributes.value(QLatin1String("RegionName")).toString();
        if (!idOk)
            return Result<TRegionTable>::failure(
                2, QStringLiteral("row without a RegionID at line %1").arg(reader.lineNumber()));
        // A missing ParentId makes a province. A present but non-numeric ParentId fails the load
        // instead of making a province.
        if (attributes.hasAttribute(QLatin1String("ParentId"))) {
            bool parentOk = false;
            region.parentId = attributes.value(QLatin1String("ParentId")).toInt(&parentOk);
            if (!parentOk)
                return Result<TRegionTable>::failure(
                    2, QStringLiteral("bad ParentId at line %1").arg(reader.lineNumber()));
        }
        table.FRegions << region;
    }
    if (reader.hasError())
        return Result<TRegionTable>::failure(2, reader.errorString());
    return table;
}

QList<TRegionTable::Region> TRegionTable::Provinces() const
{
    QList<Region> rows;
    for (const Region& r : FRegions)
        if (!r.parentId)
            rows << r;
    return rows;
}

QList<TRegionTable::Region> TRegionTable::Children(int parentId) const
{
    QList<Region> rows;
    for (const Region& r : FRegions)
        if (r.parentId == parentId)
            rows << r;
    return rows;
}
