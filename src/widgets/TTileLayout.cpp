/*
 * Turns the tile list into an INI layout document and applies such a document back to the list.
 * Applying reorders, regroups, hides and resizes the tiles.
 */
#include "widgets/TTileLayout.h"

#include "lang/IniDocumentFile.h"

#include <QSet>

namespace {
// Splits a comma list, trims each name and drops empty ones: " a, ,b" gives a and b.
QStringList names(const QString& list)
{
    QStringList out;
    for (const QString& n : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}
} // namespace

IniDocument TTileLayout::write(const std::vector<TTileItem>& items, int groupCount)
{
    IniDocument doc;
    doc.setValue(QStringLiteral("TileLayout"), QStringLiteral("Version"), QStringLiteral("1"));
    doc.setValue(QStringLiteral("TileLayout"), QStringLiteral("GroupCount"), QString::number(groupCount));
    QStringList hidden;
    // Only groups 0..groupCount-1 are written, so a tile whose Group lies outside that range
    // appears in no group list.
    for (int g = 0; g < groupCount; ++g) {
        QStringList inGroup;
        for (const TTileItem& item : items)
            if (item.Group == g)
                inGroup << item.Name;
        doc.setValue(QStringLiteral("Group%1").arg(g), QStringLiteral("Items"), inGroup.join(QLatin1Char(',')));
    }
    for (const TTileItem& item : items)
        if (!item.Visible)
            hidden << item.Name;
    doc.setValue(QStringLiteral("Hidden"), QStringLiteral("Items"), hidden.join(QLatin1Char(',')));
    for (const TTileItem& item : items)
        doc.setValue(QStringLiteral("Sizes"), item.Name, QString::number(int(item.Size)));
    return doc;
}

void TTileLayout::apply(const IniDocument& doc, std::vector<TTileItem>& items)
{
    if (!doc.hasSection(QStringLiteral("TileLayout")))
        return;
    using IniDocumentFile::intValue;
    // A missing or negative count gives 0 groups; then no group lists are read and every tile
    // keeps its place and group.
    const int groupCount = std::max(0, intValue(doc, QStringLiteral("TileLayout"), QStringLiteral("GroupCount"), 0));
    // Every tile the file names goes to its group in the file's order; the
    // others follow the named tiles of the group they had.
    std::vector<QStringList> named(groupCount);
    QSet<QString> known;
    for (int g = 0; g < groupCount; ++g)
        for (const QString& name :
             names(doc.value(QStringLiteral("Group%1").arg(g), QStringLiteral("Items")).value_or(QString())))
            for (const TTileItem& item : items)
                if (item.Name.compare(name, Qt::CaseInsensitive) == 0 && !known.contains(item.Name)) {
                    named[g] << item.Name;
                    known.insert(item.Name);
                }
    std::vector<TTileItem> ordered;
    QSet<QString> placed;
    // The placed set keeps any name from being taken twice.
    auto take = [&](const QString& name, int group) {
        for (TTileItem& item : items)
            if (item.Name == name && !placed.contains(name)) {
                placed.insert(name);
                ordered.push_back(item);
                ordered.back().Group = group;
            }
    };
    // Example: with tiles A g0, B g0, C g1 and a file with Group0=C and Group1=A, the result is C
    // g0, B g0, A g1.
    for (int g = 0; g < groupCount; ++g) {
        for (const QString& name : named[g])
            take(name, g);
        for (const TTileItem& item : items)
            if (item.Group == g && !known.contains(item.Name))
                take(item.Name, g);
    }
    // Tiles in no group the file covers, such as a Group beyond its count, go last and keep their
    // group.
    for (const TTileItem& item : items)
        if (!placed.contains(item.Name))
            ordered.push_back(item);
    const QStringList hidden = names(doc.value(QStringLiteral("Hidden"), QStringLiteral("Items")).value_or(QString()));
    const bool hasHidden = doc.hasSection(QStringLiteral("Hidden"));
    for (TTileItem& item : ordered) {
        // A tile listed in Hidden is hidden. A tile named in a group is shown when a Hidden
        // section exists. Otherwise Visible is left as it was.
        if (hidden.contains(item.Name, Qt::CaseInsensitive))
            item.Visible = false;
        else if (hasHidden && known.contains(item.Name))
            item.Visible = true;
        // A missing size reads as -1 and, like any value outside 0..3, leaves the size unchanged.
        const int size = intValue(doc, QStringLiteral("Sizes"), item.Name, -1);
        if (size >= tsSmall && size <= tsExtraLarge)
            item.Size = TTileSize(size);
    }
    items = std::move(ordered);
}
