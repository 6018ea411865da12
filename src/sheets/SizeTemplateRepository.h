#pragma once

#include "base/Result.h"
#include "sheets/SizeTemplatePoint.h"

#include <QList>

class SqlExecutor;

// The size-template library: points per category of the "尺寸分类" tree.
class SizeTemplateRepository
{
public:
    explicit SizeTemplateRepository(const SqlExecutor& executor) : FSql(executor) {}

    // Every point of the library, by category name and number.
    [[nodiscard]] Result<QList<TSizeTemplatePoint>> All() const;
    // The points of one category node, by category name and number.
    [[nodiscard]] Result<QList<TSizeTemplatePoint>> InCategory(const QString& categoryMid) const;
    // Adds a point to a category (LID, SerialNo and MID of `point` are ignored).
    [[nodiscard]] Status Add(const QString& categoryMid, const TSizeTemplatePoint& point) const;

private:
    const SqlExecutor& FSql;
};
