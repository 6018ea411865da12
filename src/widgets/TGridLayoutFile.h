#pragma once

#include "base/IniDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

// A grid view's saved layout: order, widths and visibility of its columns,
// its sort and whether the filter row shows. Kept per user in
// Resource/Layout/<user code>/<owner name><view name>.ini with the sections
// [Main], [<owner>.<view>: <view class>], [<owner>.<view>/<column>: <column class>]
// and one section per band.
struct TGridLayoutState
{
    struct Column
    {
        QString Name;
        int VisualIndex = 0;
        int Width = 100;
        bool Visible = true;
    };
    std::vector<Column> Columns;
    QString SortColumn; // empty: unsorted
    bool SortDescending = false;
    bool FilterRowVisible = false;
    std::vector<std::pair<int, bool>> Bands; // tag, visible
};

namespace TGridLayoutFile {
inline constexpr const char* ViewClass = "TGridTableView";
inline constexpr const char* ColumnClass = "TGridColumn";
inline constexpr const char* BandClass = "TGridBand";

// The layout file of a view in `folder`; owner and view names are reduced to a
// plain file name, so the file never leaves the folder.
QString filePath(const QString& folder, const QString& ownerName, const QString& viewName);

// Removes every section but [Main], the view's own, band sections and the
// sections of the columns the view still has (names compared without case and blanks).
void clean(IniDocument& doc, const QString& ownerName, const QString& viewName, const QStringList& columnNames);

IniDocument write(const QString& ownerName, const QString& viewName, const TGridLayoutState& state);
// What the file says; columns it does not name are absent from the result.
TGridLayoutState read(const IniDocument& doc, const QString& ownerName, const QString& viewName);
} // namespace TGridLayoutFile
