/*
 * Fills a process sheet on the context's data connection, either from a style or from the entries
 * a user picked. kindTables maps the tab captions to child tables in copy order.
 * CopySubTablesFromTemplates parses each entry, collects its tables and copies through
 * RecordCopier. FillTemplateFromStyle uses CopyChildRows and then two statements of its own. Each
 * method runs inside its own TransactionGuard.
 */
#include "db/SheetContentCopier.h"

#include "db/RecordCopier.h"
#include "db/TransactionGuard.h"

#include <QSet>

namespace {
// Data kinds of a sheet and the child table each is copied through, in copy order. The
// sewing project is copied by itself (below); several kinds share a table.
struct KindTable
{
    QStringList Kinds;
    QString Table;
};
const QList<KindTable>& kindTables()
{
    // Built once on first use. The list order is the copy order, and captions that share a row map
    // to one table.
    static const QList<KindTable> tables = {
        {{QStringLiteral("颜色尺码")}, QStringLiteral("kmSize")},
        {{QStringLiteral("尺寸表"), QStringLiteral("增量表")}, QStringLiteral("KmMeasure")},
        {{QStringLiteral("缝制工艺")}, QStringLiteral("WorkupGuide")},
        {{QStringLiteral("面料辅料")}, QStringLiteral("KmNeedMaterial")},
        {{QStringLiteral("样板图片")}, QStringLiteral("KmTempletPic")},
        {{QStringLiteral("包装要求"), QStringLiteral("粘朴事项"), QStringLiteral("后道"), QStringLiteral("充绒")},
         QStringLiteral("SubTemplate")},
    };
    return tables;
}
// These two kinds are not in kindTables. Sewing-project rows are copied whole through
// CopyChildRecords, and the cutting table gets its own CopyChildRows call after the tables.
const QString SewingProjectKind = QStringLiteral("缝制工程");
const QString CuttingTableKind = QStringLiteral("裁床");
} // namespace

SheetContentCopier::SheetContentCopier(TDbContext context) : FContext(std::move(context)) {}

Status SheetContentCopier::FillTemplateFromStyle(const QString& styleMid, const QString& sheetMid,
                                                 const QString& styleNo) const
{
    const SqlExecutor& sql = FContext.Data;
    TransactionGuard transaction(sql);
    QString style = styleMid;
    // When no MID is given, the style is looked up by number. LIMIT 1 has no ORDER BY, so when
    // several styles share the number, any one of them may be chosen.
    if (style.isEmpty()) {
        Result<QVariant> found =
            sql.scalar(QStringLiteral("SELECT MID FROM KmBasicStyle WHERE cCompStyleNo = ? LIMIT 1"), {styleNo});
        if (!found)
            return Status::from(found);
        style = found.value().toString();
    }
    // A missing style comes back from scalar as a null QVariant, which becomes an empty string
    // here. The empty transaction is committed and the call succeeds without copying anything.
    if (style.isEmpty())
        return transaction.commit();
    if (Status s = RecordCopier::CopyChildRows(sql, style, sheetMid,
                                               {QStringLiteral("KmNeedMaterial"), QStringLiteral("KmStyleSize"),
                                                QStringLiteral("kmSize"), QStringLiteral("KmMeasure")});
        !s)
        return s;
    // Each of the style's detail drawings becomes one WorkupGuide row with a new UUID. The
    // drawing's description is used as the step text, and the current user is recorded as maker.
    if (Status s = Status::from(sql.exec(
            QStringLiteral("INSERT INTO WorkupGuide (MID, LID, iImage, iMinPicture, cMaker, tMakeDate, cContent) "
                           "SELECT UUID(), ?, iImage, iMinPicture, ?, NOW(), cDescription FROM NAD_File "
                           "WHERE cType = 'Draw' AND cFileType = 'Details' AND LID = ?"),
            {sheetMid, FContext.UserCode, style}));
        !s)
        return s;
    // The base size is only filled in when the sheet's own value is NULL or empty, so a value that
    // is already set survives.
    if (Status s = Status::from(
            sql.exec(QStringLiteral("UPDATE KmTemplete a, KmBasicStyle b SET a.cStandardSize = b.cStandardSize "
                                    "WHERE a.MID = ? AND IFNULL(a.cStandardSize, '') = '' AND b.MID = ?"),
                     {sheetMid, style}));
        !s)
        return s;
    return transaction.commit();
}

Status SheetContentCopier::CopySubTablesFromTemplates(const QString& sheetMid, const QStringList& entries) const
{
    const SqlExecutor& sql = FContext.Data;
    TransactionGuard transaction(sql);
    for (const QString& entry : entries) {
        // An entry without "=", or with "=" as its first character, is skipped without any error.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString source = entry.left(equals).trimmed();
        const QSet<QString> kinds = [&] {
            QSet<QString> set;
            // Example: "S1=颜色尺码; 尺寸表" gives source "S1" and kinds {颜色尺码, 尺寸表}. The loop below then
            // selects kmSize and KmMeasure, in that order.
            for (const QString& k : entry.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                set.insert(k.trimmed());
            return set;
        }();
        QStringList tables;
        // A table is added once even when several of its kinds were chosen. For example, 包装要求 and
        // 后道 together give SubTemplate only once.
        for (const KindTable& t : kindTables())
            if (std::any_of(t.Kinds.cbegin(), t.Kinds.cend(), [&](const QString& k) { return kinds.contains(k); }))
                tables << t.Table;
        // With no matching tables, CopyChildRows only opens and commits its transaction.
        if (Status s = RecordCopier::CopyChildRows(sql, source, sheetMid, tables); !s)
            return s;
        if (kinds.contains(SewingProjectKind)) {
            // Whole rows: an operation keeps its kind, name, number and price.
            if (Status s = RecordCopier::CopyChildRecords(sql, QStringLiteral("SewingProject"), source, sheetMid,
                                                          RecordCopyChanges::ChildRow(FContext.UserCode));
                !s)
                return s;
        }
        if (kinds.contains(CuttingTableKind)) {
            if (Status s = RecordCopier::CopyChildRows(sql, source, sheetMid, {QStringLiteral("TemplateCuttingTable")});
                !s)
                return s;
        }
    }
    return transaction.commit();
}
