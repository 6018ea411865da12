#pragma once

#include "db/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QVariant>

// How the last query of a list was built; stored as 0 to 2.
enum class TQueryType
{
    qtNone,
    qtNavigate,
    qtFilter
};

// The date presets of the navigation page; they exclude each other.
enum class TDatePreset
{
    None,
    Today,
    ThreeDays,
    Week,
    Custom
};

// A ticked node of a two-level filter tree: a top node (level 0) stands for all its
// children, a child (level 1) for itself under its parent. Values are the stored values
// the node stands for (a year as a number, 0 for "年度空"; "" for "季节空"), never captions.
struct TTreeChoice
{
    int Level = 0;
    QVariant Value;
    QVariant ParentValue;
};

// The navigation page: the selected preset with its resolved range, and the clauses of
// the selected condition labels (a label whose ticks restrict nothing gives none).
struct TNavigationChoice
{
    TDatePreset Preset = TDatePreset::None;
    QDate From;
    QDate To;
    QList<SqlCondition> Conditions;
};

// The filter page.
struct TFilterChoice
{
    bool ByModifyDate = true;     // "属性日期" (years and months of tModifyDate), else "货期时间"
    QList<TTreeChoice> Dates;     // years (numbers) and months (1 to 12)
    QList<TTreeChoice> SaleDates; // years (iYear, 0 for none) and seasons ("" for none)
    QList<TTreeChoice> Types;     // categories and series
    QVariantList Brands;          // the ticked brands ("" for none)
    bool AllBrands = false;       // every brand ticked: no restriction
};
