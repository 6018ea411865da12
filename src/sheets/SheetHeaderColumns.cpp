/*
 * Describes the process-sheet header columns the dialog writes, each with a kind and a text width,
 * finds one by name with a linear search, and turns an edited value into what that column stores.
 * The repository's write loops over this same list to build its UPDATE, so the list's order and
 * widths decide what a save sends.
 */
#include "sheets/SheetHeaderColumns.h"

#include <QDate>
#include <QDateTime>

const QList<TSheetHeaderColumn>& SheetHeaderColumns()
{
    using K = TSheetHeaderKind;
    static const QList<TSheetHeaderColumn> columns = {
        {QStringLiteral("cTempleteNo"), K::Text, 20},      {QStringLiteral("cStyleType"), K::Text, 20},
        {QStringLiteral("cStyleCName"), K::Text, 20},      {QStringLiteral("cCustomerName"), K::Text, 50},
        {QStringLiteral("cCompOrderNo"), K::Text, 30},     {QStringLiteral("cStyleSeries"), K::Text, 20},
        {QStringLiteral("cTempleteMan"), K::Text, 20},     {QStringLiteral("cCustMan"), K::Text, 30},
        {QStringLiteral("cStandard"), K::Text, 50},        {QStringLiteral("cWash"), K::Text, 100},
        {QStringLiteral("cDescription"), K::Text, 100},    {QStringLiteral("cWashing"), K::Text, 30},
        {QStringLiteral("iMarker"), K::Integer, 0},        {QStringLiteral("cWorkUnit"), K::Text, 50},
        {QStringLiteral("dShrink"), K::Text, 30},          {QStringLiteral("cCompStyleNo"), K::Text, 50},
        {QStringLiteral("cStandardSize"), K::Text, 20},    {QStringLiteral("cTempleteType"), K::Text, 20},
        {QStringLiteral("cCraftMan"), K::Text, 20},        {QStringLiteral("iYear"), K::Integer, 0},
        {QStringLiteral("cSeason"), K::Text, 10},          {QStringLiteral("cCustStyleNo"), K::Text, 50},
        {QStringLiteral("cBrand"), K::Text, 20},           {QStringLiteral("tStartDate"), K::Date, 0},
        {QStringLiteral("cTechnician"), K::Text, 20},      {QStringLiteral("tTempleteDate"), K::Date, 0},
        {QStringLiteral("cLinkPhone"), K::Text, 20},       {QStringLiteral("cAddress"), K::Text, 200},
        {QStringLiteral("cDealDeliveryDate"), K::Date, 0}, {QStringLiteral("cActualDeliveryDate"), K::Date, 0},
        {QStringLiteral("cCustomerCode"), K::Text, 38},    {QStringLiteral("cCustAddress"), K::Text, 150},
    };
    return columns;
}

const TSheetHeaderColumn* FindSheetHeaderColumn(const QString& name)
{
    // The pointer returned points into the static list, so it stays valid for the program's whole
    // run.
    for (const TSheetHeaderColumn& column : SheetHeaderColumns())
        if (column.Name == name)
            return &column;
    return nullptr;
}

QVariant SheetHeaderStoredValue(const TSheetHeaderColumn& column, const QVariant& value)
{
    // A null value stays NULL for every kind, before any conversion is tried.
    if (value.isNull())
        return QVariant();
    switch (column.Kind) {
    case TSheetHeaderKind::Integer: {
        bool ok = false;
        // The text is trimmed first: " 2024 " stores 2024, while "", "12a" or "3.5" fail toInt and
        // store NULL.
        const int number = value.toString().trimmed().toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case TSheetHeaderKind::Date: {
        // A date kept as it was read keeps its time of day.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().isValid() ? value : QVariant();
        // Any other type goes through toDate; a valid QDate becomes the start of that day in local
        // time.
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
    }
    case TSheetHeaderKind::Text:
        break;
    }
    // Only the width cut applies: with cSeason's width 10, a 12-character text keeps its first 10;
    // spaces are not trimmed, so a text of spaces is kept rather than stored as NULL.
    const QString text = value.toString().left(column.Width);
    return text.isEmpty() ? QVariant() : QVariant(text);
}
