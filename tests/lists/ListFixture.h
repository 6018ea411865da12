#pragma once

#include "support/SchemaFixture.h"

#include <QDateTime>
#include <QSqlRecord>

// A schema with the process sheets every list test reads, dated from one fixed server day:
//
//   no   made   modified audited  maker  brand    tech order mat planned year  season
//   T01  day    -        -        tester "A (B)"  1    1     2   yes     2031  春
//   T02  day-2  -        -        tester NULL     NULL NULL  NULL -      2031  NULL
//   T03  day-10 day-1    -        tester ""       2    0     1   -       NULL  夏
//   T04  day-20 -        day-2    tester Pelmora  0    1     0   -       2030  秋
//   T05  day-3  -        -        other  Pelmora  1    0     0   -       2030  冬
//   T06  day-30 -        -        tester Pelmora  0    0     0   yes     2029  春
//   T07  day-6  -        -        tester Pelmora  1    1     1   -       2031  春
//
// T01 has two product pictures and two spec drawings (the newer of each is P2 and D2).
class ListFixture : public SchemaFixture
{
protected:
    static inline const QDate ServerDay{2031, 3, 10};

    void SetUp() override
    {
        SchemaFixture::SetUp();
        Dm->SetUserCode(QStringLiteral("tester"));
        // The cases of a suite share its schema when they run in one process.
        for (const char* table : {"KmTemplete", "KmBasicStyle", "NAD_File", "OperationLogFile", "SysUserDef"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("DELETE FROM %1").arg(Dm->PictureTable(QStringLiteral("KmPicture"))));
    }

    static QDateTime At(int daysBack, int hour = 10) { return QDateTime(ServerDay.addDays(-daysBack), QTime(hour, 0)); }

    void InsertSheet(const QString& no, int made, QVariant modified, QVariant audited, const QString& maker,
                     const QVariant& brand, const QVariant& tech, const QVariant& order, const QVariant& mat,
                     bool planned, const QVariant& year, const QVariant& season, const QString& category = QString(),
                     const QString& series = QString())
    {
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cMaker, tMakeDate, tModifyDate, "
                            "cAuditMan, tAuditDate, cBrand, iTechnicsState, iOrderState, iMatState, cTempPlaner, "
                            "iYear, cSeason, cStyleType, cStyleSeries) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?)"),
             {Mid(no), no, QStringLiteral("S-") + no, maker, At(made),
              modified.isNull() ? QVariant() : QVariant(At(modified.toInt())),
              audited.isNull() ? QVariant() : QVariant(QStringLiteral("boss")),
              audited.isNull() ? QVariant() : QVariant(At(audited.toInt())), brand, tech, order, mat,
              planned ? QVariant(QStringLiteral("planner")) : QVariant(), year, season,
              category.isNull() ? QVariant() : QVariant(category), series.isNull() ? QVariant() : QVariant(series)});
    }

    void InsertSheets()
    {
        const QVariant none;
        InsertSheet("T01", 0, none, none, "tester", "A (B)", 1, 1, 2, true, 2031, "春", "上衣", "春夏");
        InsertSheet("T02", 2, none, none, "tester", none, none, none, none, false, 2031, none, "上衣", "秋冬");
        InsertSheet("T03", 10, 1, none, "tester", "", 2, 0, 1, false, none, "夏", "裤装", "春夏");
        InsertSheet("T04", 20, none, 2, "tester", "Pelmora", 0, 1, 0, false, 2030, "秋");
        InsertSheet("T05", 3, none, none, "other", "Pelmora", 1, 0, 0, false, 2030, "冬");
        InsertSheet("T06", 30, none, none, "tester", "Pelmora", 0, 0, 0, true, 2029, "春");
        InsertSheet("T07", 6, none, none, "tester", "Pelmora", 1, 1, 1, false, 2031, "春");
        const QString pictures = Dm->PictureTable(QStringLiteral("KmPicture"));
        for (const auto& [mid, daysBack] : {qMakePair(QStringLiteral("P1"), 5), qMakePair(QStringLiteral("P2"), 1)})
            Exec(QStringLiteral("INSERT INTO %1 (MID, LID, cFileType, cPictureName, tMakeDate, iMinPicture) VALUES "
                                "(?, ?, 'Product', ?, ?, ?)")
                     .arg(pictures),
                 {mid, Mid("T01"), mid + QStringLiteral(".jpg"), At(daysBack), QByteArray("jpeg")});
        for (const auto& [mid, daysBack] : {qMakePair(QStringLiteral("D1"), 5), qMakePair(QStringLiteral("D2"), 1)})
            Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileType, cType, tMakeDate, cAuditMan) "
                                "VALUES (?, ?, ?, 'Spec', 'Draw', ?, ?)"),
                 {mid, Mid("T01"), mid + QStringLiteral(".cdr"), At(daysBack),
                  mid == QLatin1String("D2") ? QVariant(QStringLiteral("boss")) : QVariant()});
    }

    static QString Mid(const QString& no) { return QStringLiteral("{LIST-") + no + QLatin1Char('}'); }
};
