/*
 * Reads what a record list's filter page offers from the database and shapes it into two-level
 * nodes or a flat brand list. Table and column names go into the SQL text, so each reader first
 * checks the table with SqlIdentifiers::dataTable and any column as a plain identifier; the fixed
 * condition's values and the style root's name are bound. The SQL orders rows so that the rows of
 * one top value come together, which group relies on. StyleTypes then merges categories of one
 * name that the order leaves apart.
 */
#include "lists/TListFilterData.h"

#include "db/DbErrors.h"
#include "db/SqlExecutor.h"
#include "db/SqlIdentifiers.h"

#include <QSqlRecord>

namespace {
using Nodes = Result<QList<TFilterNode>>;

// Groups rows of (top, child) values, in the order read, into nodes; equal tops and
// children (null equal to null) are taken once.
QList<TFilterNode> group(const QList<QSqlRecord>& rows, bool keepNullChild)
{
    QList<TFilterNode> nodes;
    for (const QSqlRecord& r : rows) {
        // A null column becomes an invalid QVariant, so a null top or child is the node's "none"
        // and compares equal to any other null.
        const QVariant top = r.isNull(0) ? QVariant() : r.value(0);
        const QVariant child = r.isNull(1) ? QVariant() : r.value(1);
        // A new node starts whenever the top differs from the previous row's, so only adjacent
        // rows of one top share a node. Example: rows (2023, 11), (2023, 12), (2024, 1) give 2023
        // [11, 12] and 2024 [1].
        if (nodes.isEmpty() || nodes.last().Value != top)
            nodes.append({top, {}});
        // A null child is dropped unless keepNullChild is set, and a child already under this node
        // is not added again.
        if ((keepNullChild || !child.isNull()) && !nodes.last().Children.contains(child))
            nodes.last().Children.append(child);
    }
    return nodes;
}
} // namespace

Nodes TListFilterData::ModifyMonths(const SqlExecutor& sql, const QString& table, const QString& column,
                                    const SqlCondition& fixed)
{
    const Result<QString> name = SqlIdentifiers::dataTable(table);
    if (!name)
        return Nodes::failure(name.code(), name.message());
    if (!SqlIdentifiers::isPlainIdentifier(column))
        return Nodes::failure(TDbError::BadIdentifier, QStringLiteral("Not a column: %1").arg(column));
    if (!fixed.status())
        return Nodes::failure(fixed.status().code(), fixed.status().message());
    // The table, the fixed clause and the column fill %1, %2 and %3; the fixed clause is wrapped
    // in parentheses so that an OR inside it cannot loosen the AND. Rows with a null date are
    // excluded, so group never sees a null year or month.
    const Result<QList<QSqlRecord>> rows = sql.select(
        QStringLiteral("SELECT DISTINCT YEAR(%3), MONTH(%3) FROM %1 WHERE %3 IS NOT NULL%2 ORDER BY 1, 2")
            .arg(name.value(), fixed.isEmpty() ? QString() : QStringLiteral(" AND (") + fixed.sql() + QLatin1Char(')'),
                 column),
        fixed.values());
    if (!rows)
        return Nodes::failure(rows.code(), rows.message());
    return group(rows.value(), false);
}

Nodes TListFilterData::SaleSeasons(const SqlExecutor& sql, const QString& table)
{
    const Result<QString> name = SqlIdentifiers::dataTable(table);
    if (!name)
        return Nodes::failure(name.code(), name.message());
    // Null and empty seasons are one "季节空".
    const Result<QList<QSqlRecord>> rows = sql.select(
        QStringLiteral("SELECT DISTINCT iYear, NULLIF(cSeason, '') AS cSeason FROM %1 ORDER BY iYear IS NULL, iYear "
                       "DESC, cSeason IS NULL, cSeason")
            .arg(name.value()));
    if (!rows)
        return Nodes::failure(rows.code(), rows.message());
    // Years without one sort last and null seasons after the named ones; keeping null children
    // gives each year that has season-less rows one null child.
    return group(rows.value(), true);
}

Nodes TListFilterData::StyleTypes(const SqlExecutor& sql)
{
    // The root is the first KmNormalType row named 款式 whose PreMID is null or empty, and its
    // children are the categories. The LEFT JOIN lists a category without series once with a null
    // series, which group drops, so that category has no children.
    const Result<QList<QSqlRecord>> rows = sql.select(
        QStringLiteral("SELECT c.cTypeName, s.cTypeName FROM KmNormalType c LEFT JOIN KmNormalType s ON s.PreMID = "
                       "c.MID WHERE c.PreMID = (SELECT r.MID FROM KmNormalType r WHERE IFNULL(r.PreMID, '') = '' AND "
                       "r.cTypeName = ? LIMIT 1) ORDER BY c.iSerialNo, c.cTypeName, s.iSerialNo, s.cTypeName"),
        {QStringLiteral("款式")});
    if (!rows)
        return Nodes::failure(rows.code(), rows.message());
    // Categories of the same name are one node, wherever they appear.
    QList<TFilterNode> nodes;
    // Sorting by serial number can separate two categories of one name, and group only merges
    // adjacent rows; this loop folds each later one into the first, appending the series it lacks.
    for (const TFilterNode& node : group(rows.value(), false)) {
        auto same =
            std::find_if(nodes.begin(), nodes.end(), [&](const TFilterNode& n) { return n.Value == node.Value; });
        if (same == nodes.end()) {
            nodes.append(node);
            continue;
        }
        for (const QVariant& child : node.Children)
            if (!same->Children.contains(child))
                same->Children.append(child);
    }
    return nodes;
}

Result<QStringList> TListFilterData::Brands(const SqlExecutor& sql, const QString& table, const QString& column)
{
    const Result<QString> name = SqlIdentifiers::dataTable(table);
    if (!name)
        return Result<QStringList>::failure(name.code(), name.message());
    if (!SqlIdentifiers::isPlainIdentifier(column))
        return Result<QStringList>::failure(TDbError::BadIdentifier, QStringLiteral("Not a column: %1").arg(column));
    // IFNULL runs before DISTINCT, so null and "" become one "" entry, sorted with the rest.
    const Result<QList<QSqlRecord>> rows = sql.select(
        QStringLiteral("SELECT DISTINCT IFNULL(%2, '') AS Brand FROM %1 ORDER BY Brand").arg(name.value(), column));
    if (!rows)
        return Result<QStringList>::failure(rows.code(), rows.message());
    QStringList brands;
    for (const QSqlRecord& r : rows.value())
        brands << r.value(0).toString();
    return brands;
}
