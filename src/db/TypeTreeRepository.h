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
    int Level = 0; // depth below the classification's root (0: the root), where the procedure reports it
};

// Refusals of the classification tree's writes, checked under the lock of the write.
enum class TTypeTreeError : int
{
    HasChildren = 96001, // the node to delete has children
    NameTaken,           // a sibling already bears the name
};

// What a write of one node found while it held its locks.
struct TypeNodeWrite
{
    QString MID;        // the written node
    QString OldName;    // its name before an update (empty for a new node)
    QString ParentName; // the name of its parent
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
    // Every row below a node through SP_GetChildrenNodes, the node itself left out.
    [[nodiscard]] Result<QList<TypeNode>> Descendants(const QString& mid) const;
    // The direct children of a node in sibling order.
    [[nodiscard]] Result<QList<TypeNode>> Children(const QString& parentMid) const;
    // Adds a child after its last sibling; returns its key.
    [[nodiscard]] Result<QString> AddChild(const QString& parentMid, const QString& name,
                                           const QString& typeNo = QString(), const QString& desc = QString()) const;
    // Adds `node` (its MID, PreMID, name, number and remark) after its last sibling, refused
    // with NameTaken when a sibling bears the name.
    [[nodiscard]] Result<TypeNodeWrite> Insert(const TypeNode& node) const;
    // Writes number, name and remark of the existing `node`, refused with NameTaken when
    // another sibling bears the name. Joins the caller's transaction, so that records named
    // after the node can follow it in the same commit.
    [[nodiscard]] Result<TypeNodeWrite> Update(const TypeNode& node) const;
    // Removes a node with its subtree and closes the gap in its siblings' order.
    [[nodiscard]] Status Remove(const QString& mid) const;
    // Removes a node without children (refused with HasChildren, also when another user
    // has just given it one); the siblings after it move up one place.
    [[nodiscard]] Status RemoveLeaf(const QString& mid) const;
    // Swaps the sibling positions of two nodes of one parent (dragging one onto the other).
    [[nodiscard]] Status SwapPositions(const QString& firstMid, const QString& secondMid) const;

private:
    struct LockedNode
    {
        QString PreMID;
        QString TypeName;
        QVariant SerialNo;
    };
    [[nodiscard]] Result<LockedNode> lockNode(const QString& mid) const;
    [[nodiscard]] Status closeGap(const LockedNode& node) const;
    [[nodiscard]] Status insertChild(const QString& mid, const QString& parentMid, const QString& name,
                                     const QString& typeNo, const QString& desc) const;
    [[nodiscard]] Result<bool> nameTaken(const QString& parentMid, const QString& name, const QString& mid) const;

    SqlExecutor FSql;
};

// The roots other code opens by name: stored names, the same in every language (the
// captions shown for them are texts).
namespace ClassificationNames {
inline const QString Style = QStringLiteral("款式");
inline const QString DesignStages = QStringLiteral("设计进度");
inline const QString PatternStages = QStringLiteral("样板分类");
inline const QString Brands = QStringLiteral("品牌");
inline const QString Seasons = QStringLiteral("季节");
} // namespace ClassificationNames
