/*
 * Keeps the datasets in a list that is searched in order and matched by name without regard to
 * case. Registering a name that is already there swaps in the new dataset but keeps the first
 * spelling and its place in the list.
 */
#include "reports/engine/TDatasetRegistry.h"

#include "reports/engine/TReportDataset.h"

void TDatasetRegistry::registerDataset(const QString& name, std::shared_ptr<TReportDataset> dataset)
{
    for (Entry& entry : FEntries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.dataset = std::move(dataset);
            return;
        }
    }
    FEntries.append({name, std::move(dataset)});
}

void TDatasetRegistry::unregisterDataset(const QString& name)
{
    // Removes each entry whose name matches, ignoring case; an unknown name leaves the list
    // unchanged.
    FEntries.removeIf([&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

std::shared_ptr<TReportDataset> TDatasetRegistry::dataset(const QString& name) const
{
    for (const Entry& entry : FEntries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return entry.dataset;
    }
    return nullptr;
}

QStringList TDatasetRegistry::names() const
{
    QStringList result;
    for (const Entry& entry : FEntries)
        result << entry.name;
    return result;
}
