#pragma once

#include "db/SqlExecutor.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A process sheet with something in every table a whole copy takes, written with bound
// values:
//
//   sheet "src"  T1 / S1, audited, finished, ordered, pattern maker "pm"
//     sub-tables: one row in each of the eight tables SP_UpdateData copies
//     sewing:     01 合肩缝 (kind "车缝", no. 3, price 1.5)
//     files:      "pat.prj" (plate, audited, states and versions set) and a drawing
//     picture:    one "Plate" picture in the picture database
//   style "style1" S1 with a design-BOM row, a material row and an audited file
namespace SheetOpsTestData {

inline void Exec(const SqlExecutor& sql, const QString& statement, const QVariantList& values = {})
{
    const Result<int> r = sql.exec(statement, values);
    ASSERT_TRUE(r.ok()) << statement.toStdString() << ": " << r.message().toStdString();
}

inline QVariant Scalar(const SqlExecutor& sql, const QString& statement, const QVariantList& values = {})
{
    const Result<QVariant> r = sql.scalar(statement, values);
    EXPECT_TRUE(r.ok()) << statement.toStdString() << ": " << r.message().toStdString();
    return r.ok() ? r.value() : QVariant();
}

inline int Count(const SqlExecutor& sql, const QString& statement, const QVariantList& values = {})
{
    return Scalar(sql, statement, values).toInt();
}

inline const QStringList& CopiedSubTables()
{
    static const QStringList tables = {"KmStyleSize", "kmSize",      "KmMeasure", "WorkupGuide",
                                       "KmNeedMaterial", "KmTempletPic", "SubTemplate", "TemplateCuttingTable"};
    return tables;
}

inline void AddSheet(const SqlExecutor& sql, const QString& mid, const QVariant& sheetNo, const QVariant& styleNo,
                     const QString& maker = QStringLiteral("u1"), const QVariant& auditMan = QVariant(),
                     const QVariant& type = QVariant())
{
    Exec(sql,
         QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker, cAuditMan, cType, tMakeDate) "
                        "VALUES (?, ?, ?, ?, ?, ?, NOW())"),
         {mid, sheetNo, styleNo, maker, auditMan, type});
}

inline void AddFile(const SqlExecutor& sql, const QString& mid, const QString& lid, const QString& name,
                    const QString& type, const QString& ext = QStringLiteral(".prj"))
{
    Exec(sql,
         QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileExt, cType, cFileType, cFileType_, cAuditMan, "
                        "cSort, SerialNo, iFileVersion, iPlateState, iGradingState, cGradingMan, bIssuanced) "
                        "VALUES (?, ?, ?, ?, ?, 'Pattern', 'old', 'boss', 'v3', 5, 3, 2, 2, 'gm', 1)"),
         {mid, lid, name, ext, type});
}

// The file-type registry knows ".prj" as a pattern file; its iType is NULL, which counts as 0.
inline void AddRegistry(const SqlExecutor& sql)
{
    Exec(sql, QStringLiteral("INSERT INTO FilePathExt (MID, iType, cName, cFileType) "
                             "VALUES ('{REG-PRJ}', NULL, '.prj', 'Pattern')"));
}

inline void AddSourceSheet(const SqlExecutor& sql, const QString& pictureDb)
{
    AddRegistry(sql);
    Exec(sql, QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker, cAuditMan, tAuditDate, "
                             "iTechnicsState, iOrderState, cBrand, cTempleteMan, tMakeDate) VALUES ('src', 'T1', 'S1', "
                             "'other', 'boss', NOW(), 1, 1, 'Brand', 'pm', '2020-01-01')"));
    for (const QString& table : CopiedSubTables())
        Exec(sql, QStringLiteral("INSERT INTO %1 (MID, LID) VALUES (UUID(), 'src')").arg(table));
    Exec(sql, QStringLiteral("INSERT INTO SewingProject (MID, LID, cSerialNo, cType, cName, iNo, dPrice, cDesc, "
                             "cMaker, cModifyMan) VALUES ('sew', 'src', '01', '车缝', '合肩缝', 3, 1.5, 'd', 'other', "
                             "'other')"));
    AddFile(sql, QStringLiteral("f-pat"), QStringLiteral("src"), QStringLiteral("pat"), QStringLiteral("Plate"));
    AddFile(sql, QStringLiteral("f-spec"), QStringLiteral("src"), QStringLiteral("spec"), QStringLiteral("Draw"),
            QStringLiteral(".zzz")); // no registry entry: its category stays
    Exec(sql,
         QStringLiteral("INSERT INTO `%1`.KmPicture (MID, LID, cFileType, cPictureName, iPicture) VALUES "
                        "(UUID(), 'src', 'Plate', 'p', 'bytes'), (UUID(), 'src', 'Product', 'q', 'bytes')")
             .arg(pictureDb));
    Exec(sql, QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo, cBrand, cAuditMan) VALUES "
                             "('style1', 'S1', 'Brand', 'boss')"));
    Exec(sql, QStringLiteral("INSERT INTO DesignBOM (MID, LID) VALUES (UUID(), 'style1')"));
    Exec(sql, QStringLiteral("INSERT INTO KmNeedMaterial (MID, LID) VALUES (UUID(), 'style1')"));
    AddFile(sql, QStringLiteral("f-style"), QStringLiteral("style1"), QStringLiteral("design"), QStringLiteral("Design"));
}

inline void SetB2(const SqlExecutor& sql, bool on)
{
    Exec(sql, QStringLiteral("DELETE FROM FilePathExt WHERE iType = 7"));
    Exec(sql, QStringLiteral("INSERT INTO FilePathExt (MID, iType, b2) VALUES (UUID(), 7, ?)"), {on ? 1 : 0});
}

} // namespace SheetOpsTestData
