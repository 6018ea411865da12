#pragma once

#include "base/Result.h"
#include "reports/engine/TMemoryDataset.h"

#include <memory>

class SqlExecutor;

// The rows of a SQL query, read once into memory when the dataset is opened.
class TSqlDataset : public TMemoryDataset
{
public:
    using TMemoryDataset::TMemoryDataset;

    // Runs `sql` through the statement layer with the values bound in order
    // (placeholders "?") and keeps its rows; a failed statement gives the statement
    // layer's readable message, a statement without a result set a failure as well.
    [[nodiscard]] static Result<std::shared_ptr<TSqlDataset>> open(const SqlExecutor& executor, const QString& sql,
                                                                   const QVariantList& values = {});
};
