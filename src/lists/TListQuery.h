#pragma once

#include "db/SqlCondition.h"
#include "lists/TListChoices.h"
#include "lists/TListSource.h"

#include <QVariantList>

// The conditions of a record list, built from the user's choices with every value bound.
// Column names come from the list's source (code); a name that is not a plain identifier
// gives a failed condition. An empty condition restricts nothing.
namespace TListQuery {

// Created, modified or audited (the source's date columns) within [from, to], both days
// included.
SqlCondition DateRange(const TListSource& source, const QDate& from, const QDate& to);
// "属性日期": the modification column in the ticked years and months.
SqlCondition ModifyDates(const TListSource& source, const QList<TTreeChoice>& nodes);
// "货期时间": iYear (null as 0) and cSeason (null as "").
SqlCondition SaleDates(const TListSource& source, const QList<TTreeChoice>& nodes);
// "分类/系列": the source's category and series columns (null as "").
SqlCondition Types(const TListSource& source, const QList<TTreeChoice>& nodes);
// The brand column (null as ""); none ticked or all ticked restrict nothing.
SqlCondition Brands(const TListSource& source, const QVariantList& brands, bool all);
// The records of `userCode`.
SqlCondition Owner(const TListSource& source, const QString& userCode);

// Helpers for the condition labels of a list: `column` (null as 0) is one of `values`,
// equals `value`, or the text column (null as "") is empty or not.
SqlCondition NumberIn(const TListSource& source, const QString& column, const QVariantList& values);
SqlCondition NumberEquals(const TListSource& source, const QString& column, const QVariant& value);
SqlCondition TextIsEmpty(const TListSource& source, const QString& column, bool empty);

// The navigation query: the preset's range and any of the condition clauses. With
// neither it matches nothing; otherwise, with `ownOnly`, only the user's records.
SqlCondition Navigation(const TListSource& source, const TNavigationChoice& choice, bool ownOnly,
                        const QString& userCode);
// The filter query: dates, types and brands, each restricting when ticked, and with
// `ownOnly` only the user's records.
SqlCondition Filter(const TListSource& source, const TFilterChoice& choice, bool ownOnly, const QString& userCode);

} // namespace TListQuery
