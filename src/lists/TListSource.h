#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// What a record list reads, written in the list's code (never taken from user text):
// the base table with its alias, the select list, joins with their own bound values,
// the order, the key, and the columns the frame's filter clauses refer to.
struct TListSource
{
    QString Table; // a table of the main database ("KmTemplete")
    QString Alias = QStringLiteral("a");
    QStringList Columns;     // select-list entries ("a.cTempleteNo", "d.MID AS SpecMID")
    QString Joins;           // joins after the base table; each joins at most one row per record
    QVariantList JoinValues; // values of the joins' placeholders, in order
    QString OrderBy;         // "a.tMakeDate DESC"; the key follows as a tie-break
    QString KeyColumn = QStringLiteral("MID");
    QString CategoryColumn; // "分类/系列" filter tree: cStyleType / cStyleA
    QString SeriesColumn;   //                          cStyleSeries / cStyleB
    QString BrandColumn;    // brand check list; empty when the list has none
    QString OwnerColumn = QStringLiteral("cMaker");
    // A record is in a date range when one of these is; "属性日期" lists the years and
    // months of the modification column.
    QStringList DateColumns = {QStringLiteral("tMakeDate"), QStringLiteral("tModifyDate"),
                               QStringLiteral("tAuditDate")};
    QString ModifyDateColumn = QStringLiteral("tModifyDate");

    // "alias.column".
    QString Qualified(const QString& column) const { return Alias + QLatin1Char('.') + column; }
};
