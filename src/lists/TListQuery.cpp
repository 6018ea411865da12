/*
 * Turns the choices of a record list's navigation and filter pages into SqlConditions on a
 * TListSource's columns. Every column name passes through column(), which checks it and the source
 * alias as plain identifiers before they reach SQL text, and every chosen value is bound. A bad
 * name gives a failed condition that carries the status instead of SQL. Nullable columns are
 * compared through IFNULL as 0 or '', which is how the trees' "none" choices match. Navigation and
 * Filter join the parts with SqlCondition::all.
 */
#include "lists/TListQuery.h"

#include "db/DbErrors.h"
#include "db/SqlIdentifiers.h"

namespace {
// The qualified column, or a failure for a name that is not a plain identifier.
Result<QString> column(const TListSource& source, const QString& name)
{
    if (name.isEmpty() || !SqlIdentifiers::isPlainIdentifier(name) || !SqlIdentifiers::isPlainIdentifier(source.Alias))
        return Result<QString>::failure(TDbError::BadIdentifier,
                                        QStringLiteral("Not a column for a list condition: %1").arg(name));
    return source.Qualified(name);
}

SqlCondition failed(const Result<QString>& name)
{
    return SqlCondition::failed(Status::from(name));
}

// The first day of a month, and of the next one.
QPair<QDate, QDate> monthSpan(int year, int month)
{
    // addMonths rolls December into the next year: (2024, 12) gives 2024-12-01 and 2025-01-01.
    const QDate first(year, month, 1);
    return {first, first.addMonths(1)};
}

// Any of the clauses; none restricts nothing.
SqlCondition anyOf(const QList<SqlCondition>& clauses)
{
    // An empty list gives the unrestricted SqlCondition() rather than SqlCondition::any of
    // nothing.
    return clauses.isEmpty() ? SqlCondition() : SqlCondition::any(clauses);
}
} // namespace

SqlCondition TListQuery::DateRange(const TListSource& source, const QDate& from, const QDate& to)
{
    // Reversed bounds are swapped, and the upper bound is the day after the later date so that day
    // is included: 2024-03-05 to 2024-03-03 gives >= 2024-03-03 and < 2024-03-06.
    const QDate low = std::min(from, to);
    const QDate high = std::max(from, to).addDays(1);
    QList<SqlCondition> any;
    // A record matches when any of its date columns falls in the range; one bad column name fails
    // the whole condition.
    for (const QString& name : source.DateColumns) {
        const Result<QString> c = column(source, name);
        if (!c)
            return failed(c);
        // A half-open range on the column itself, so that its index serves.
        any << SqlCondition::raw(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(c.value()), {low, high});
    }
    return SqlCondition::any(any);
}

SqlCondition TListQuery::ModifyDates(const TListSource& source, const QList<TTreeChoice>& nodes)
{
    if (nodes.isEmpty())
        return {};
    const Result<QString> c = column(source, source.ModifyDateColumn);
    if (!c)
        return failed(c);
    QList<SqlCondition> any;
    for (const TTreeChoice& node : nodes) {
        bool yearOk = false;
        // A top node stands for its own year, a child for its month under the parent's year.
        const int year = (node.Level == 0 ? node.Value : node.ParentValue).toInt(&yearOk);
        const int month = node.Level == 0 ? 0 : node.Value.toInt();
        if (!yearOk || year < 1 || year > 9999 || (node.Level != 0 && (month < 1 || month > 12)))
            continue; // not a stored year or month: the tree never makes one
        // Example: top 2023 gives [2023-01-01, 2024-01-01); child 2 under 2024 gives [2024-02-01,
        // 2024-03-01). When every node is skipped, anyOf leaves the dates unrestricted.
        const auto [low, high] =
            node.Level == 0 ? qMakePair(QDate(year, 1, 1), QDate(year + 1, 1, 1)) : monthSpan(year, month);
        any << SqlCondition::raw(QStringLiteral("(%1 >= ? AND %1 < ?)").arg(c.value()), {low, high});
    }
    return anyOf(any);
}

SqlCondition TListQuery::SaleDates(const TListSource& source, const QList<TTreeChoice>& nodes)
{
    // Both columns are checked even when nothing is ticked; no nodes then restrict nothing through
    // anyOf.
    const Result<QString> year = column(source, QStringLiteral("iYear"));
    const Result<QString> season = column(source, QStringLiteral("cSeason"));
    if (!year || !season)
        return failed(!year ? year : season);
    QList<SqlCondition> any;
    for (const TTreeChoice& node : nodes) {
        if (node.Level == 0) {
            // A null year compares as 0, so the 0 of 年度空 matches rows without a year.
            any << SqlCondition::raw(QStringLiteral("IFNULL(%1, 0) = ?").arg(year.value()), {node.Value.toInt()});
            continue;
        }
        // A null season compares as '', matching the "" of 季节空 under its year.
        any << SqlCondition::raw(
            QStringLiteral("(IFNULL(%1, 0) = ? AND IFNULL(%2, '') = ?)").arg(year.value(), season.value()),
            {node.ParentValue.toInt(), node.Value.toString()});
    }
    return anyOf(any);
}

SqlCondition TListQuery::Types(const TListSource& source, const QList<TTreeChoice>& nodes)
{
    if (nodes.isEmpty())
        return {};
    const Result<QString> category = column(source, source.CategoryColumn);
    const Result<QString> series = column(source, source.SeriesColumn);
    if (!category || !series)
        return failed(!category ? category : series);
    QList<SqlCondition> any;
    for (const TTreeChoice& node : nodes) {
        // Nulls compare as '', so a node whose value is "" matches rows without a category or
        // series.
        if (node.Level == 0) {
            any << SqlCondition::raw(QStringLiteral("IFNULL(%1, '') = ?").arg(category.value()),
                                     {node.Value.toString()});
            continue;
        }
        any << SqlCondition::raw(
            QStringLiteral("(IFNULL(%1, '') = ? AND IFNULL(%2, '') = ?)").arg(category.value(), series.value()),
            {node.ParentValue.toString(), node.Value.toString()});
    }
    return anyOf(any);
}

SqlCondition TListQuery::Brands(const TListSource& source, const QVariantList& brands, bool all)
{
    // Every brand ticked, or none, restricts nothing; a ticked "" matches null and empty brands.
    if (all || brands.isEmpty())
        return {};
    const Result<QString> c = column(source, source.BrandColumn);
    if (!c)
        return failed(c);
    QList<SqlCondition> any;
    for (const QVariant& brand : brands)
        any << SqlCondition::raw(QStringLiteral("IFNULL(%1, '') = ?").arg(c.value()), {brand.toString()});
    return anyOf(any);
}

SqlCondition TListQuery::Owner(const TListSource& source, const QString& userCode)
{
    const Result<QString> c = column(source, source.OwnerColumn);
    if (!c)
        return failed(c);
    // A null owner never equals the code, so such rows are left out.
    return SqlCondition::raw(QStringLiteral("%1 = ?").arg(c.value()), {userCode});
}

SqlCondition TListQuery::NumberIn(const TListSource& source, const QString& name, const QVariantList& values)
{
    const Result<QString> c = column(source, name);
    if (!c)
        return failed(c);
    // The column is checked before the empty case, so a bad name still fails; no values give
    // SqlCondition::nothing() rather than an unrestricted condition.
    if (values.isEmpty())
        return SqlCondition::nothing();
    QStringList marks;
    // One placeholder per value, nulls compared as 0: values 1 and 3 give IFNULL(column, 0) IN
    // (?,?).
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return SqlCondition::raw(QStringLiteral("IFNULL(%1, 0) IN (%2)").arg(c.value(), marks.join(QLatin1Char(','))),
                             values);
}

SqlCondition TListQuery::NumberEquals(const TListSource& source, const QString& name, const QVariant& value)
{
    const Result<QString> c = column(source, name);
    if (!c)
        return failed(c);
    return SqlCondition::raw(QStringLiteral("IFNULL(%1, 0) = ?").arg(c.value()), {value});
}

SqlCondition TListQuery::TextIsEmpty(const TListSource& source, const QString& name, bool empty)
{
    const Result<QString> c = column(source, name);
    if (!c)
        return failed(c);
    // Null counts as empty text.
    return SqlCondition::raw(
        QStringLiteral("IFNULL(%1, '') %2 ''").arg(c.value(), empty ? QStringLiteral("=") : QStringLiteral("<>")));
}

SqlCondition TListQuery::Navigation(const TListSource& source, const TNavigationChoice& choice, bool ownOnly,
                                    const QString& userCode)
{
    const SqlCondition date =
        choice.Preset == TDatePreset::None ? SqlCondition() : DateRange(source, choice.From, choice.To);
    QList<SqlCondition> clauses;
    // Empty clauses are dropped, but failed ones are kept so that their status reaches the result.
    for (const SqlCondition& clause : choice.Conditions)
        if (!clause.isEmpty() || !clause.status())
            clauses << clause;
    const SqlCondition conditions = anyOf(clauses);
    // With no date preset, no restricting label and no failure, the page selects
    // SqlCondition::nothing(), whatever ownOnly says.
    if (date.isEmpty() && conditions.isEmpty() && date.status() && conditions.status())
        return SqlCondition::nothing();
    return SqlCondition::all({date, conditions, ownOnly ? Owner(source, userCode) : SqlCondition()});
}

SqlCondition TListQuery::Filter(const TListSource& source, const TFilterChoice& choice, bool ownOnly,
                                const QString& userCode)
{
    // ByModifyDate picks one of the two date trees; the other tree's ticks are ignored.
    return SqlCondition::all(
        {choice.ByModifyDate ? ModifyDates(source, choice.Dates) : SaleDates(source, choice.SaleDates),
         Types(source, choice.Types), Brands(source, choice.Brands, choice.AllBrands),
         ownOnly ? Owner(source, userCode) : SqlCondition()});
}
