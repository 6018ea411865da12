#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// How a header column's value is kept and edited.
enum class TSheetHeaderKind
{
    Text,    // VARCHAR of Width characters
    Integer, // INT
    Date     // DATETIME, edited as a date
};

struct TSheetHeaderColumn
{
    QString Name;
    TSheetHeaderKind Kind;
    int Width = 0; // characters of a text column
};

// The process-sheet header columns the header dialog writes: its fields in layout order,
// then the two customer columns the customer pick sets. The widths are those of the table,
// so that editors never take a value the server would refuse.
const QList<TSheetHeaderColumn>& SheetHeaderColumns();
// The column of that name, or null.
const TSheetHeaderColumn* FindSheetHeaderColumn(const QString& name);

// The header columns the program reads by name.
namespace SheetHeaderColumn {
inline const QString SheetNo = QStringLiteral("cTempleteNo");
inline const QString StyleNo = QStringLiteral("cCompStyleNo");
inline const QString StyleType = QStringLiteral("cStyleType");
inline const QString StyleSeries = QStringLiteral("cStyleSeries");
inline const QString CustomerName = QStringLiteral("cCustomerName");
inline const QString CustomerCode = QStringLiteral("cCustomerCode");
inline const QString CustAddress = QStringLiteral("cCustAddress");
inline const QString CustStyleNo = QStringLiteral("cCustStyleNo");
inline const QString PatternMaker = QStringLiteral("cTempleteMan");
inline const QString CraftMan = QStringLiteral("cCraftMan");
inline const QString Technician = QStringLiteral("cTechnician");
inline const QString Season = QStringLiteral("cSeason");
inline const QString Brand = QStringLiteral("cBrand");
inline const QString StandardSize = QStringLiteral("cStandardSize");
inline const QString TemplateType = QStringLiteral("cTempleteType");
inline const QString Year = QStringLiteral("iYear");
inline const QString Marker = QStringLiteral("iMarker");
inline const QString Maker = QStringLiteral("cMaker");
inline const QString AuditMan = QStringLiteral("cAuditMan");
} // namespace SheetHeaderColumn

// The value a column stores for an edited value: a text cut to the column's width, an
// integer from its text, a date (a QDate at midnight; a QDateTime as it is); an empty text
// and a blank or unreadable number or date as NULL.
QVariant SheetHeaderStoredValue(const TSheetHeaderColumn& column, const QVariant& value);
