/*
 * Converts a grid's layout state to and from an IniDocument and picks the .ini file that holds it.
 * Section names combine owner, view and, for columns and bands, column name or band tag, followed
 * by a class name. write builds a fresh document from a TGridLayoutState, and read recovers sort,
 * filter-row and per-column settings by matching those names. clean prunes sections that do not
 * belong to the given view and columns.
 */
#include "widgets/TGridLayoutFile.h"

#include "lang/IniDocumentFile.h"

#include <QFileInfo>

namespace {
QString viewSection(const QString& owner, const QString& view)
{
    // For owner "Form" and view "Grid" this gives "Form.Grid: " followed by ViewClass.
    return QStringLiteral("%1.%2: %3").arg(owner, view, QLatin1String(TGridLayoutFile::ViewClass));
}
QString columnSection(const QString& owner, const QString& view, const QString& column)
{
    return QStringLiteral("%1.%2/%3: %4").arg(owner, view, column, QLatin1String(TGridLayoutFile::ColumnClass));
}
QString bandSection(const QString& owner, const QString& view, int tag)
{
    // The first arg fills %1 and %2 and the later ones fill %3 and %4 in turn, so tag 3 gives
    // "Form.Grid/Band3: " followed by BandClass.
    return QStringLiteral("%1.%2/Band%3: %4").arg(owner, view).arg(tag).arg(QLatin1String(TGridLayoutFile::BandClass));
}
bool sameHeader(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
QString plainName(const QString& name)
{
    // fileName keeps only the last path component, so "a/b" becomes "b"; an empty name, "." or
    // ".." becomes "_", which keeps the file inside the folder.
    const QString base = QFileInfo(name.trimmed()).fileName();
    return base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") ? QStringLiteral("_") : base;
}
} // namespace

QString TGridLayoutFile::filePath(const QString& folder, const QString& ownerName, const QString& viewName)
{
    // Owner and view names are joined with no separator, so "Form" and "Grid" give "FormGrid.ini".
    return folder + QLatin1Char('/') + plainName(ownerName + viewName) + QLatin1String(".ini");
}

void TGridLayoutFile::clean(IniDocument& doc, const QString& ownerName, const QString& viewName,
                            const QStringList& columnNames)
{
    QStringList keep = {QStringLiteral("Main"), viewSection(ownerName, viewName)};
    for (const QString& column : columnNames)
        keep << columnSection(ownerName, viewName, column);
    auto kept = [&](const QString& header) {
        // Any section whose header contains BandClass is kept, whatever owner or view it names.
        if (header.contains(QLatin1String(BandClass), Qt::CaseInsensitive))
            return true;
        // Headers are compared trimmed and with case ignored.
        return std::any_of(keep.begin(), keep.end(), [&](const QString& k) { return sameHeader(k, header); });
    };
    for (const QString& section : doc.sectionNames())
        if (!kept(section))
            doc.removeSection(section);
}

IniDocument TGridLayoutFile::write(const QString& ownerName, const QString& viewName, const TGridLayoutState& state)
{
    IniDocument doc;
    // Main/Version is written, and clean always keeps the Main section.
    doc.setValue(QStringLiteral("Main"), QStringLiteral("Version"), QStringLiteral("1"));
    const QString view = viewSection(ownerName, viewName);
    doc.setValue(view, QStringLiteral("SortColumn"), state.SortColumn);
    doc.setValue(view, QStringLiteral("SortOrder"), state.SortDescending ? QStringLiteral("1") : QStringLiteral("0"));
    doc.setValue(view, QStringLiteral("FilterRowVisible"),
                 state.FilterRowVisible ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto& c : state.Columns) {
        const QString section = columnSection(ownerName, viewName, c.Name);
        doc.setValue(section, QStringLiteral("Index"), QString::number(c.VisualIndex));
        doc.setValue(section, QStringLiteral("Width"), QString::number(c.Width));
        doc.setValue(section, QStringLiteral("Visible"), c.Visible ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Each band is written as its own section with only a Visible flag.
    for (const auto& [tag, visible] : state.Bands)
        doc.setValue(bandSection(ownerName, viewName, tag), QStringLiteral("Visible"),
                     visible ? QStringLiteral("1") : QStringLiteral("0"));
    return doc;
}

TGridLayoutState TGridLayoutFile::read(const IniDocument& doc, const QString& ownerName, const QString& viewName)
{
    TGridLayoutState state;
    const QString view = viewSection(ownerName, viewName);
    using IniDocumentFile::intValue;
    // A missing SortColumn reads as an empty string, and missing flags read as 0.
    state.SortColumn = doc.value(view, QStringLiteral("SortColumn")).value_or(QString()).trimmed();
    state.SortDescending = intValue(doc, view, QStringLiteral("SortOrder"), 0) != 0;
    state.FilterRowVisible = intValue(doc, view, QStringLiteral("FilterRowVisible"), 0) != 0;
    const QString columnPrefix = QStringLiteral("%1.%2/").arg(ownerName, viewName);
    const QString columnSuffix = QStringLiteral(": %1").arg(QLatin1String(ColumnClass));
    for (const QString& name : doc.sectionNames()) {
        const QString header = name.trimmed();
        // Column sections are found by prefix and suffix with case ignored, after trimming the
        // header.
        if (!header.startsWith(columnPrefix, Qt::CaseInsensitive) ||
            !header.endsWith(columnSuffix, Qt::CaseInsensitive))
            continue;
        TGridLayoutState::Column c;
        // The column name is the text between them: "Form.Grid/Price: " followed by ColumnClass
        // gives "Price".
        c.Name = header.mid(columnPrefix.size(), header.size() - columnPrefix.size() - columnSuffix.size()).trimmed();
        c.VisualIndex = intValue(doc, name, QStringLiteral("Index"), -1);
        c.Width = intValue(doc, name, QStringLiteral("Width"), -1);
        // A missing Index or Width reads as -1, and a missing Visible reads as visible.
        c.Visible = intValue(doc, name, QStringLiteral("Visible"), 1) != 0;
        state.Columns.push_back(c);
    }
    return state;
}
