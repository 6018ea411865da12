#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TDbContext;

// The logic half of the example module: the customer list, filtered by name
// and by any number of customer kinds (none: no customer).
struct TExampleCustomer
{
    QString No;
    QString Name;
    QString Kind;
};

namespace TExampleCustomers {
[[nodiscard]] Result<QList<TExampleCustomer>> List(const TDbContext& db, const QString& nameFilter,
                                                   const QStringList& kinds);
}
