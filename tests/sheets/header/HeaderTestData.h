/*
 * Helpers for the header tests that write and read rows through SqlExecutor with bound values. A
 * failed statement is reported together with its text and the error message.
 */
#pragma once

#include "db/SqlExecutor.h"

#include <QStringList>
#include <gtest/gtest.h>

// Rows the header tests start from, written with bound values.
namespace HeaderTestData {

// ASSERT in a void helper returns only from the helper, so the calling test keeps running after a
// failure.
inline void Exec(const SqlExecutor& sql, const QString& statement, const QVariantList& values = {})
{
    const Result<int> r = sql.exec(statement, values);
    ASSERT_TRUE(r.ok()) << statement.toStdString() << ": " << r.message().toStdString();
}

// A failure is recorded without stopping the test and a null QVariant is returned, which Count
// turns into 0.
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

// tMakeDate is set by the server; auditMan defaults to null.
inline void AddSheet(const SqlExecutor& sql, const QString& mid, const QVariant& sheetNo, const QVariant& styleNo,
                     const QString& maker = QStringLiteral("u1"), const QVariant& auditMan = QVariant())
{
    Exec(sql,
         QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker, cAuditMan, tMakeDate) "
                        "VALUES (?, ?, ?, ?, ?, NOW())"),
         {mid, sheetNo, styleNo, maker, auditMan});
}

// A stored file of a sheet or style: cType "Draw" for drawings, else a stored file.
inline void AddFile(const SqlExecutor& sql, const QString& mid, const QString& lid, const QString& type,
                    const QString& fileType, const QString& fileType_, const QVariant& styleNo,
                    const QString& name = QStringLiteral("f"))
{
    Exec(sql,
         QStringLiteral("INSERT INTO NAD_File (MID, LID, cType, cFileType, cFileType_, cStyleNo, cFileName, cFileExt) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, '.prj')"),
         {mid, lid, type, fileType, fileType_, styleNo, name});
}

inline void AddStyle(const SqlExecutor& sql, const QString& mid, const QVariant& styleNo)
{
    Exec(sql, QStringLiteral("INSERT INTO KmBasicStyle (MID, cCompStyleNo) VALUES (?, ?)"), {mid, styleNo});
}

// Deletes first, so exactly one iType 7 row remains, holding b2 as 1 or 0.
inline void SetB2(const SqlExecutor& sql, bool on)
{
    Exec(sql, QStringLiteral("DELETE FROM FilePathExt WHERE iType = 7"));
    Exec(sql, QStringLiteral("INSERT INTO FilePathExt (MID, iType, b2) VALUES (UUID(), 7, ?)"), {on ? 1 : 0});
}

} // namespace HeaderTestData
