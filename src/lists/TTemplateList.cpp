/*
 * Describes the process-sheet list: the sheet columns, plus the newest product picture, spec
 * drawing and work-up drawing of each sheet, joined as at most one row each. It also holds the
 * condition clauses of the list's state labels. Source builds a TListSource whose extra select
 * entries carry, in order, the names Columns appends. The joins' placeholders are bound by
 * JoinValues in the order the joins appear.
 */
#include "lists/TTemplateList.h"

#include "lists/TListQuery.h"

namespace {
// The sheet columns of the grid, in its order (the visible ones first).
const QStringList SheetColumns = {
    "MID", "cTempleteNo", "iTechnicsState", "iOrderState", "iMatState", "cType", "cCompStyleNo", "iYear", "cSeason",
    "cBrand", "cLinkPhone", "cAddress", "cDealDeliveryDate", "cActualDeliveryDate", "cStyleType", "cStyleSeries",
    "cTempleteType", "cStyleCName", "cCustomerName", "cCustStyleNo", "cTempleteMan", "cMaker", "tMakeDate", "cAuditMan",
    "tAuditDate",
    // the other header fields, hidden until the user shows them
    "tTempleteDate", "cStatus", "SerialNo", "cModifyMan", "tModifyDate", "tTechnicDate", "tPaperTempState",
    "tPaperTempEnd", "tCheckDate", "cTechnician", "fNum", "cSize", "cMatState", "cPaperFrom", "cTempleteFrom",
    "cPTAuditMan", "tPTtAuditDate", "cSizeFrom", "tProducePTemp", "cDescription", "tStartDate", "cWorkUnit", "cGrade",
    "cTest", "cBatchNo", "cStandard", "bFinished", "cStyleEName", "cCustOrderNo", "cWashing", "cCustMan", "cClothName",
    "cCompOrderNo", "cNoticeNo", "cCustAddress", "tMakeSureDate", "cTempleteTypeNo", "cTempPlaner", "tTempPlanDate",
    "dShrink", "cWash"};

// A state of the newest drawing of a kind, as the list shows it.
QString drawingState(const QString& alias)
{
    // The order of the cases decides. A missing drawing is UnStart, an audited one is Audit even
    // when issued, then Issue, else InProcess. Example: cAuditMan 'x' with bIssuanced 1 gives
    // Audit.
    return QStringLiteral("CASE WHEN %1.MID IS NULL THEN 'UnStart' WHEN IFNULL(%1.cAuditMan, '') <> '' THEN 'Audit' "
                          "WHEN IFNULL(%1.bIssuanced, 0) = 1 THEN 'Issue' ELSE 'InProcess' END")
        .arg(alias);
}

// Joins the newest row of a kind (newest tMakeDate, then the greatest key), so that two
// pictures or drawings of one sheet never list the sheet twice.
QString newestJoin(const QString& table, const QString& alias, const QString& kindCondition)
{
    // Each '#' in the kind condition becomes the inner alias (alias + 'x'), e.g. for d:
    // "dx.cFileType = ? AND dx.cType = ?". The subquery refers to a.MID, so the base alias must be
    // a.
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.MID = (SELECT %2x.MID FROM %1 %2x WHERE %2x.LID = a.MID AND %3 "
                          "ORDER BY %2x.tMakeDate DESC, %2x.MID DESC LIMIT 1)")
        .arg(table, alias, QString(kindCondition).replace(QLatin1String("#"), alias + QLatin1Char('x')));
}

// Of the ticked values, a clause when some but not all of `all` are ticked.
SqlCondition someOf(const TListSource& source, const QString& column, const QList<int>& all, const QList<int>& ticked)
{
    // The values keep the order of `all`, and ticks outside `all` are dropped. Example: with all
    // {0, 1, 2}, ticked {2, 0} gives IN (0, 2), while ticked {0, 1, 2} or {} gives no clause.
    QVariantList values;
    for (int v : all)
        if (ticked.contains(v))
            values << v;
    if (values.isEmpty() || values.size() == all.size())
        return {};
    return TListQuery::NumberIn(source, column, values);
}
} // namespace

const QStringList& TTemplateList::Columns()
{
    // The appended names are the AS names of Source's extra entries, in the same order.
    static const QStringList columns =
        SheetColumns + QStringList{"TProductPicMID", "cProductPicName", "SpecMID",     "SpecName",      "SpecState",
                                   "WorkUpMID",      "WorkUpName",      "WorkUpState", "LinkException", "LinkFiles"};
    return columns;
}

const QStringList& TTemplateList::CardColumns()
{
    // The states and header fields: every sheet column but the key, with the drawing
    // states beside the sheet's own states.
    static const QStringList columns = [] {
        // MID is dropped. SpecState and then WorkUpState are placed right after cType.
        QStringList c = SheetColumns.mid(1);
        c.insert(c.indexOf(QStringLiteral("cType")) + 1, QStringLiteral("SpecState"));
        c.insert(c.indexOf(QStringLiteral("SpecState")) + 1, QStringLiteral("WorkUpState"));
        return c;
    }();
    return columns;
}

TListSource TTemplateList::Source(const QString& pictureTable)
{
    TListSource source;
    source.Table = QStringLiteral("KmTemplete");
    for (const QString& c : SheetColumns)
        source.Columns << source.Qualified(c);
    // The picture and drawing entries follow the sheet columns, as in Columns(). LinkException and
    // LinkFiles are always NULL in this statement.
    source.Columns << QStringLiteral("c.MID AS TProductPicMID") << QStringLiteral("c.cPictureName AS cProductPicName")
                   << QStringLiteral("d.MID AS SpecMID") << QStringLiteral("d.cFileName AS SpecName")
                   << drawingState(QStringLiteral("d")) + QStringLiteral(" AS SpecState")
                   << QStringLiteral("e.MID AS WorkUpMID") << QStringLiteral("e.cFileName AS WorkUpName")
                   << drawingState(QStringLiteral("e")) + QStringLiteral(" AS WorkUpState")
                   << QStringLiteral("NULL AS LinkException") << QStringLiteral("NULL AS LinkFiles");
    source.Joins =
        newestJoin(pictureTable, QStringLiteral("c"), QStringLiteral("#.cFileType = ?")) +
        newestJoin(QStringLiteral("NAD_File"), QStringLiteral("d"), QStringLiteral("#.cFileType = ? AND #.cType = ?")) +
        newestJoin(QStringLiteral("NAD_File"), QStringLiteral("e"), QStringLiteral("#.cFileType = ? AND #.cType = ?"));
    // One value for c's condition and two each for d and e, in the order their placeholders appear
    // in Joins.
    source.JoinValues = {QStringLiteral("Product"), QStringLiteral("Spec"), QStringLiteral("Draw"),
                         QStringLiteral("WorkUp"), QStringLiteral("Draw")};
    source.OrderBy = QStringLiteral("a.tMakeDate DESC");
    source.CategoryColumn = QStringLiteral("cStyleType");
    source.SeriesColumn = QStringLiteral("cStyleSeries");
    source.BrandColumn = QStringLiteral("cBrand");
    return source;
}

SqlCondition TTemplateList::TechnicsState(const TListSource& source, const QList<int>& ticked)
{
    return someOf(source, QStringLiteral("iTechnicsState"), {0, 1, 2}, ticked);
}

SqlCondition TTemplateList::OrderState(const TListSource& source, const QList<int>& ticked)
{
    // Zero or two ticks restrict nothing.
    if (ticked.size() != 1)
        return {};
    return TListQuery::NumberEquals(source, QStringLiteral("iOrderState"), ticked.first());
}

SqlCondition TTemplateList::MatState(const TListSource& source, const QList<int>& ticked)
{
    return someOf(source, QStringLiteral("iMatState"), {2, 1, 0}, ticked);
}

SqlCondition TTemplateList::ScheduleState(const TListSource& source, bool scheduled, bool unscheduled)
{
    // Both ticked or neither ticked restrict nothing. Unscheduled asks for an empty cTempPlaner,
    // scheduled for a filled one.
    if (scheduled == unscheduled)
        return {};
    return TListQuery::TextIsEmpty(source, QStringLiteral("cTempPlaner"), unscheduled);
}
