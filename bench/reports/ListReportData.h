#pragma once

#include <memory>

class TMemoryDataset;

// A list dataset shaped like the sample list report's "frxDB_List", `rows` long.
std::shared_ptr<TMemoryDataset> makeListRows(int rows);
