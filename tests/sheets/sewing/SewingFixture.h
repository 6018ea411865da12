#pragma once

#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "sheets/SewingProjectRepository.h"

// Sewing operations on a schema of their own: no SewingProject rows, and the categories of
// "缝制工程分类" replaced by
//
//   缝制工程分类 (root)
//     前片  CatA
//     后片  CatB
//
// with the data module's user "tester".
class SewingFixture : public SchemaFixture
{
protected:
    static inline const QString CatA = QStringLiteral("{SEW-CAT-A}");
    static inline const QString CatB = QStringLiteral("{SEW-CAT-B}");
    static inline const QString Sheet1 = QStringLiteral("{SEW-SHEET-1}");
    static inline const QString Sheet2 = QStringLiteral("{SEW-SHEET-2}");
    static inline const QString Clipboard = SewingProjectRepository::ClipboardKey;

    void SetUp() override
    {
        SchemaFixture::SetUp();
        Exec(QStringLiteral("DELETE FROM SewingProject"));
        Root = Scalar(QStringLiteral("SELECT MID FROM KmNormalType WHERE cTypeName = ? AND IFNULL(PreMID, '') = ''"),
                      {SewingProjectRepository::CategoryRoot})
                   .toString();
        ASSERT_FALSE(Root.isEmpty());
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE PreMID = ?"), {Root});
        AddNode(CatA, "前片", 1);
        AddNode(CatB, "后片", 2);
        Dm->SetUserCode(QStringLiteral("tester"));
    }

    void AddNode(const QString& mid, const char* name, int serial)
    {
        Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo, cBranchCode) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {mid, Root, QString::fromUtf8(name), serial, DbConstants::DefaultBranchCode});
    }

    // A row made a day ago by `maker`.
    void AddRow(const QString& mid, const QString& lid, const char* serial, const char* name,
                const char* maker = "tester", const char* desc = "desc")
    {
        Exec(QStringLiteral("INSERT INTO SewingProject (MID, LID, cSerialNo, cName, cDesc, cMaker, tMakeDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, NOW() - INTERVAL 1 DAY)"),
             {mid, lid, QString::fromUtf8(serial), QString::fromUtf8(name), QString::fromUtf8(desc),
              QString::fromUtf8(maker)});
    }

    // The rows of an owner as "serial name maker", by serial and name.
    QStringList RowsOf(const QString& lid, const QString& maker = QString()) const
    {
        const QString sql = QStringLiteral("SELECT CONCAT_WS(' ', cSerialNo, cName, cMaker) FROM SewingProject "
                                           "WHERE LID = ? AND cMaker LIKE ? ORDER BY cSerialNo, cName");
        const auto rows = Sql().select(sql, {lid, maker.isEmpty() ? QStringLiteral("%") : maker});
        QStringList texts;
        for (const QSqlRecord& r : rows.value())
            texts << r.value(0).toString();
        return texts;
    }

    // A context on the test's connection that writes as `user`.
    TDbContext As(const char* user) const
    {
        TDbContext context = Dm->Context();
        context.UserCode = QString::fromUtf8(user);
        return context;
    }

    QString Root;
};
