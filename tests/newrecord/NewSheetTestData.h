/*
 * Seeds the rows the new-record tests start from. Exec and Scalar wrap SqlExecutor calls with
 * bound values and report failures to gtest. AddSheet inserts a KmTemplete sheet row, and AddStyle
 * inserts a KmBasicStyle style with its ordered sizes, one material line and one detail drawing.
 * ValidSheet builds a TNewSheet for the writer.
 */
#pragma once

#include "db/SqlExecutor.h"
#include "newrecord/TNewSheet.h"

#include <QStringList>
#include <gtest/gtest.h>

// Rows the new-record tests start from, written with bound values.
namespace NewSheetTestData {

inline void Exec(const SqlExecutor& sql, const QString& statement, const QVariantList& values = {})
{
    // A failed ASSERT_TRUE returns from Exec only; the calling test goes on, with the failure and
    // the statement text already reported.
    const Result<int> r = sql.exec(statement, values);
    ASSERT_TRUE(r.ok()) << statement.toStdString() << ": " << r.message().toStdString();
}

inline QVariant Scalar(const SqlExecutor& sql, const QString& statement, const QVariantList& values = {})
{
    const Result<QVariant> r = sql.scalar(statement, values);
    EXPECT_TRUE(r.ok()) << statement.toStdString() << ": " << r.message().toStdString();
    // Gives an invalid QVariant on failure, which Count in the tests reads as 0.
    return r.ok() ? r.value() : QVariant();
}

inline void AddSheet(const SqlExecutor& sql, const QString& mid, const QVariant& sheetNo, const QString& styleNo,
                     const QString& brand = QString())
{
    // sheetNo is a QVariant so that a null can be bound, which gives a sheet row without a number.
    Exec(sql,
         QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cBrand, tMakeDate) "
                        "VALUES (?, ?, ?, ?, NOW())"),
         {mid, sheetNo, styleNo, brand});
}

// A style with its sizes in order, one material line, one detail drawing and a base size.
inline void AddStyle(const SqlExecutor& sql, const QString& mid, const QString& styleNo, const QStringList& sizes,
                     const QString& baseSize = QStringLiteral("M"))
{
    Exec(sql,
         QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo, cStyleA, cStyleB, cStandardSize) "
                        "VALUES (?, ?, '上衣', '衬衫', ?)"),
         {mid, styleNo, baseSize});
    // Adds one KmStyleSize row per size under the style's MID, numbered from 1 in list order:
    // {"S", "M"} gives S at 1 and M at 2.
    for (int i = 0; i < sizes.size(); ++i)
        Exec(sql, QStringLiteral("INSERT INTO KmStyleSize (MID, LID, cSize, iSerialNo) VALUES (UUID(), ?, ?, ?)"),
             {mid, sizes.at(i), i + 1});
    Exec(sql, QStringLiteral("INSERT INTO KmNeedMaterial (MID, LID, cMaterialName) VALUES (UUID(), ?, '面料')"), {mid});
    // The writer test expects this description to come back as the sheet's WorkupGuide content
    // when a sheet is created from the style.
    Exec(sql,
         QStringLiteral("INSERT INTO NAD_File (MID, LID, cType, cFileType, cDescription, iMinPicture) "
                        "VALUES (UUID(), ?, 'Draw', 'Details', '袖口细节', 'jpg')"),
         {mid});
}

// Values that pass every check: a new number, a style, a year and a season.
inline TNewSheet ValidSheet(const QString& key, const QString& sheetNo, const QString& styleNo)
{
    TNewSheet sheet;
    sheet.Key = key;
    sheet.SheetNo = sheetNo;
    sheet.StyleNo = styleNo;
    sheet.Year = 2024;
    sheet.Season = QStringLiteral("春");
    // The writer stores this follower as the sheet row's cMaker, which the style test tells apart
    // from the current user.
    sheet.Follower = QStringLiteral("u1");
    sheet.Brand = QStringLiteral("A (B)");
    return sheet;
}

} // namespace NewSheetTestData
