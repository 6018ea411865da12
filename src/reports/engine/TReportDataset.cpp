#include "reports/engine/TReportDataset.h"

int TReportDataset::columnIndex(const QString& name) const
{
    return FColumnIndex.value(name.toLower(), -1);
}

void TReportDataset::indexColumns()
{
    FColumnIndex.clear();
    const QStringList names = columns();
    // The first of two equal names wins, as with SELECT lists.
    for (int i = names.size() - 1; i >= 0; --i)
        FColumnIndex.insert(names.at(i).toLower(), i);
}
