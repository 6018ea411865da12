#pragma once

#include "base/Result.h"

#include <memory>

class TMemoryDataset;

// Reads a UTF-8 CSV file with a header row (RFC 4180 quoting; a byte-order
// mark is skipped) into an in-memory dataset whose base directory is the
// file's folder. All values are text.
namespace TCsvDataset {

Result<std::shared_ptr<TMemoryDataset>> load(const QString& path);
Result<std::shared_ptr<TMemoryDataset>> parse(const QByteArray& bytes);

} // namespace TCsvDataset
