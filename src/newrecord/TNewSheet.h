#pragma once

#include <QString>
#include <QStringList>

// The header values a new process sheet is created from, as the new-record dialog
// collects them (texts trimmed).
struct TNewSheet
{
    QString Key; // made when the dialog opens; a style picture may be stored under it first
    QString SheetNo;
    QString StyleNo;
    int Year = 0; // 0: not given
    QString Season;
    QString Follower; // maker and last editor of the new sheet
    QString StyleType;
    QString StyleSeries;
    QString Sizes; // size names joined with "|"
    QString StandardSize;
    QString TemplateType; // progress version
    QString Brand;
    // Sub-tables to copy ("source key=kinds") and the pattern templates the sheet comes from.
    QStringList SubTableInfo;
    QStringList TemplateMids;
};

// Why a new sheet is refused, in the order the checks run. The values are far above the
// database's error codes, so a Result can carry either.
enum class TNewSheetRefusal : int
{
    NoSheetNo = 92001,
    SheetNoTaken,
    NoStyleNo,
    NoYear,
    NoSeason,
    StyleNoTaken, // another sheet has the style number, and a style may have one sheet only
};

// The field a refusal is about, which gets the focus.
enum class TNewSheetField
{
    SheetNo,
    StyleNo,
    Year,
    Season,
};

inline TNewSheetField FieldOf(TNewSheetRefusal refusal)
{
    switch (refusal) {
    case TNewSheetRefusal::NoSheetNo:
    case TNewSheetRefusal::SheetNoTaken:
        return TNewSheetField::SheetNo;
    case TNewSheetRefusal::NoYear:
        return TNewSheetField::Year;
    case TNewSheetRefusal::NoSeason:
        return TNewSheetField::Season;
    case TNewSheetRefusal::NoStyleNo:
    case TNewSheetRefusal::StyleNoTaken:
        break;
    }
    return TNewSheetField::StyleNo;
}
