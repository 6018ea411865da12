#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"

#include <QString>

// What the registry says about one extension (the file-type rows of FilePathExt,
// iType 0 or NULL). An extension is looked up as given: registered names are lower case.
class TFileTypeLookups
{
public:
    explicit TFileTypeLookups(SqlExecutor data) : FData(std::move(data)) {}

    // The category code; empty when the extension is not registered.
    [[nodiscard]] Result<QString> GetFileTypeOfExt(const QString& extension) const;
    // Whether the registered category is Pattern, Layout or Design (no case); false
    // when the extension is not registered.
    [[nodiscard]] Result<bool> IsPatternFileExt(const QString& extension) const;
    [[nodiscard]] Result<bool> IsLayoutFileExt(const QString& extension) const;
    [[nodiscard]] Result<bool> IsDesignFileExt(const QString& extension) const;
    // The caption of a Pattern, Layout, PLT, Graph or Grading extension; empty otherwise.
    [[nodiscard]] Result<QString> GetFileCategoryCaption(const QString& extension) const;
    // "BagCAD", "Mark" or "Outer" (TFileTypeRules::FileKind).
    [[nodiscard]] Result<QString> GetFileKindOfExt(const QString& extension) const;

private:
    Result<bool> isCategory(const QString& extension, const QString& category) const;

    SqlExecutor FData;
};
