#pragma once

#include "db/TypeTreeRepository.h"

// Where a node of the style classification "款式" sits: its categories name a sheet's
// cStyleType and a pattern file's cStyleA, its series cStyleSeries and cStyleB.
enum class TStyleLevel
{
    None,     // not a style category or series: nothing is named after it
    Category, // level 1 below the root
    Series,   // level 2, below a category
};

// Saving a node of the classification dialog.
class ClassificationStore
{
public:
    explicit ClassificationStore(const SqlExecutor& executor) : FSql(executor) {}

    // Whether renaming a node from `oldName` to `newName` renames the records named after
    // it: a style category or series whose name changes other than in case.
    static bool RenamesRecords(TStyleLevel level, const QString& oldName, const QString& newName);

    // Writes `node` (new when `isNew`); for a style category or series that RenamesRecords,
    // the sheets and pattern files bearing the old name take the new one in the same
    // transaction. Refused with TTypeTreeError::NameTaken when a sibling bears the name.
    [[nodiscard]] Result<TypeNodeWrite> Save(const TypeNode& node, bool isNew, TStyleLevel level) const;

private:
    [[nodiscard]] Status renameRecords(TStyleLevel level, const TypeNodeWrite& written, const QString& newName) const;

    SqlExecutor FSql;
};

