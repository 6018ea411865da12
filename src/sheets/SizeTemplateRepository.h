#pragma once

#include "base/Result.h"
#include "db/TypeTreeRepository.h"
#include "sheets/SizeTemplatePoint.h"

#include <QList>
#include <QStringList>

class SqlExecutor;

// The size-template library: points per category of the "尺寸分类" tree. The shared
// selection column bSelected is never written: picks live in the picking dialog.
class SizeTemplateRepository
{
public:
    // The classification root of the categories; a stored name, the same in every language.
    static inline const QString CategoryRoot = QStringLiteral("尺寸分类");

    explicit SizeTemplateRepository(const SqlExecutor& executor) : FSql(executor) {}

    // Every point of the library, by category name and number.
    [[nodiscard]] Result<QList<TSizeTemplatePoint>> All() const;
    // The points of one category node, by category name and number.
    [[nodiscard]] Result<QList<TSizeTemplatePoint>> InCategory(const QString& categoryMid) const;
    // The points with the given keys, by category name and number (keys no longer there are
    // left out).
    [[nodiscard]] Result<QList<TSizeTemplatePoint>> WithKeys(const QStringList& mids) const;
    // Adds a point to a category (LID, SerialNo and MID of `point` are ignored).
    [[nodiscard]] Status Add(const QString& categoryMid, const TSizeTemplatePoint& point) const;

    // The category tree, the root first, children in sibling order.
    [[nodiscard]] Result<QList<TypeNode>> Categories() const;
    // The names of the basic units, in their number order: the choices of a point's unit.
    [[nodiscard]] Result<QStringList> Units() const;
    // The unit of the highest-numbered point of a category ("" without points).
    [[nodiscard]] Result<QString> LastUnit(const QString& categoryMid) const;

    // A new point of the library, under its own MID, LID and number (default branch code).
    [[nodiscard]] Status Insert(const TSizeTemplatePoint& point) const;
    // Writes every column of a stored point; fails when it no longer exists.
    [[nodiscard]] Status Update(const TSizeTemplatePoint& point) const;
    [[nodiscard]] Status Remove(const QString& mid) const;

private:
    const SqlExecutor& FSql;
};
