#pragma once

#include "base/Result.h"
#include "db/SqlExecutor.h"

#include <QList>
#include <QString>

// One row of the classification tree KmNormalType.
struct TypeNode
{
    QString MID;
    QString PreMID;
    QString TypeName;
    QString TypeNo;
    QString Desc;
    int SerialNo = 0;
};

// The classification tree: roots named by the lists that use them, children in sibling
// order. Every change that touches several rows runs in one transaction.
class TypeTreeRepository
{
public:
    explicit TypeTreeRepository(const SqlExecutor& executor) : FSql(executor) {}

    // The key of the root named `name`, created when missing. Two programs creating the
    // same root at once end with one root; a child of that name elsewhere never counts.
    [[nodiscard]] Result<QString> EnsureRoot(const QString& name) const;
    // The rows below the named root through SP_SearchType (with the root when `withRoot`).
    [[nodiscard]] Result<QList<TypeNode>> Subtree(const QString& rootName, bool withRoot) const;
    // The direct children of a node in sibling order.
    [[nodiscard]] Result<QList<TypeNode>> Children(const QString& parentMid) const;
    // Adds a child after its last sibling; returns its key.
    [[nodiscard]] Result<QString> AddChild(const QString& parentMid, const QString& name,
                                           const QString& typeNo = QString(), const QString& desc = QString()) const;
    // Removes a node with its subtree and closes the gap in its siblings' order.
    [[nodiscard]] Status Remove(const QString& mid) const;
    // Swaps the sibling positions of two nodes (dragging one onto the other).
    [[nodiscard]] Status SwapPositions(const QString& firstMid, const QString& secondMid) const;

private:
    SqlExecutor FSql;
};
