#pragma once

#include <QList>
#include <QStringList>
#include <memory>

class TReportDataset;

// The datasets a report can bind to, by name (matched without regard to case).
class TDatasetRegistry
{
public:
    // Replaces a dataset of the same name.
    void registerDataset(const QString& name, std::shared_ptr<TReportDataset> dataset);
    void unregisterDataset(const QString& name);
    void clear() { FEntries.clear(); }

    // nullptr when none is registered under that name.
    std::shared_ptr<TReportDataset> dataset(const QString& name) const;
    // Names as registered, in registration order.
    QStringList names() const;

private:
    struct Entry
    {
        QString name;
        std::shared_ptr<TReportDataset> dataset;
    };
    QList<Entry> FEntries;
};
