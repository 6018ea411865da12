#pragma once

#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "db/TDMSystem.h"
#include "sheets/WorkupStep.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSqlRecord>

// Two sheets and the work-up library on a schema of the suite's own:
//
//   sheet {WU-SHEET-1} "T1" with the work-up drawing {WU-DRAW-1} and the steps
//       1 "锁边"   on the sheet, with a picture
//       2 "压线"   on the drawing
//       3 "打枣"   on the sheet
//   sheet {WU-SHEET-2} "T2" without a drawing or steps
//   library nodes A {WU-CAT-A} (steps "A1", "A2", a picture on "A1") and B {WU-CAT-B}
//       (step "B1") below "缝制工艺分类"
//
// Every case starts from this state; user "tester" writes.
class WorkupFixture : public SchemaFixture
{
protected:
    static inline const QString Sheet = QStringLiteral("{WU-SHEET-1}");
    static inline const QString Sheet2 = QStringLiteral("{WU-SHEET-2}");
    static inline const QString Drawing = QStringLiteral("{WU-DRAW-1}");
    static inline const QString CategoryA = QStringLiteral("{WU-CAT-A}");
    static inline const QString CategoryB = QStringLiteral("{WU-CAT-B}");
    static inline const QString User = QStringLiteral("tester");

    void SetUp() override
    {
        SchemaFixture::SetUp();
        for (const char* table : {"WorkupGuide", "NAD_File", "KmTemplete"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID IN (?, ?)"), {CategoryA, CategoryB});
        Dm->SetUserCode(User);
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo) VALUES (?, 'T1'), (?, 'T2')"), {Sheet, Sheet2});
        Exec(QStringLiteral("INSERT INTO NAD_File (MID, LID, cFileName, cFileType, cType, iImage, iMinPicture) VALUES "
                            "(?, ?, 'old drawing', 'WorkUp', 'Draw', ?, ?)"),
             {Drawing, Sheet, Jpeg(Qt::blue), Jpeg(Qt::blue)});
        AddStep(QStringLiteral("{WU-S1}"), Sheet, 1, "锁边", Jpeg(Qt::red));
        AddStep(QStringLiteral("{WU-S2}"), Drawing, 2, "压线");
        AddStep(QStringLiteral("{WU-S3}"), Sheet, 3, "打枣");

        const QString root = Scalar(QStringLiteral("SELECT MID FROM KmNormalType WHERE cTypeName = ? AND "
                                                   "IFNULL(PreMID, '') = ''"),
                                    {WorkupNames::CategoryRoot})
                                 .toString();
        ASSERT_FALSE(root.isEmpty());
        for (const auto& [mid, name, serial] : {std::tuple{CategoryA, "A", 90}, std::tuple{CategoryB, "B", 91}})
            Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo, cBranchCode) VALUES "
                                "(?, ?, ?, ?, ?)"),
                 {mid, root, QString::fromUtf8(name), serial, DbConstants::DefaultBranchCode});
        AddStep(QStringLiteral("{WU-A1}"), CategoryA, 1, "A1", Jpeg(Qt::green));
        AddStep(QStringLiteral("{WU-A2}"), CategoryA, 2, "A2");
        AddStep(QStringLiteral("{WU-B1}"), CategoryB, 1, "B1");
    }

    // A small JPEG of one colour.
    static QByteArray Jpeg(const QColor& color, const QSize& size = QSize(40, 30))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }

    void AddStep(const QString& mid, const QString& owner, int serial, const char* content,
                 const QByteArray& picture = QByteArray(), const QString& maker = User)
    {
        const QVariant blob = picture.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(picture);
        Exec(QStringLiteral("INSERT INTO WorkupGuide (MID, LID, iSerialNo, cContent, cType, cMaker, tMakeDate, "
                            "iImage, iMinPicture) VALUES (?, ?, ?, ?, 'WorkUp', ?, NOW(), ?, ?)"),
             {mid, owner, serial, QString::fromUtf8(content), maker, blob, blob});
    }

    // The descriptions of the steps whose owner is `owner`, by number.
    QStringList Contents(const QString& owner) const
    {
        QStringList contents;
        const auto rows = Sql().select(
            QStringLiteral("SELECT cContent FROM WorkupGuide WHERE LID = ? ORDER BY iSerialNo, cContent"), {owner});
        for (const QSqlRecord& r : rows.value())
            contents << r.value(0).toString();
        return contents;
    }

    // The work-up drawings of a sheet.
    QStringList Drawings(const QString& sheet) const
    {
        QStringList mids;
        const auto rows = Sql().select(
            QStringLiteral("SELECT MID FROM NAD_File WHERE cFileType = 'WorkUp' AND cType = 'Draw' AND LID = ?"),
            {sheet});
        for (const QSqlRecord& r : rows.value())
            mids << r.value(0).toString();
        return mids;
    }

    QByteArray Picture(const QString& step, const char* column = "iImage") const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM WorkupGuide WHERE MID = ?").arg(QLatin1String(column)), {step})
            .toByteArray();
    }
};
