#pragma once

#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "sheets/SizeTemplateRepository.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// The size library on a schema of its own: two categories below "尺寸分类" with points,
//
//   category  no  point  unit   bSelected (set by "another program")
//   Tops      1   胸围   厘米   1
//   Tops      2   衣长   厘米   0
//   Tops      3   肩宽   英寸   0
//   Pants     1   腰围   厘米   0
//   Pants     2   臀围   厘米   0
//
// and the basic sizes S, M, L, XL (M flagged by another program), with a module context
// whose dialogs are scripted and whose notices are recorded.
class SizeDialogFixture : public SchemaFixture
{
protected:
    static inline const QString Tops = QStringLiteral("{SIZE-CAT-TOPS}");
    static inline const QString Pants = QStringLiteral("{SIZE-CAT-PANTS}");

    void SetUp() override
    {
        SchemaFixture::SetUp();
        Exec(QStringLiteral("DELETE FROM KmSizeTemplete"));
        Exec(QStringLiteral("DELETE FROM KmBasicSize"));
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE MID IN (?, ?)"), {Tops, Pants});
        const QString root = Scalar(QStringLiteral("SELECT MID FROM KmNormalType WHERE cTypeName = ? AND "
                                                   "IFNULL(PreMID, '') = ''"),
                                    {SizeTemplateRepository::CategoryRoot})
                                 .toString();
        ASSERT_FALSE(root.isEmpty());
        for (const auto& [mid, name, serial] : {std::tuple{Tops, "Tops", 10}, std::tuple{Pants, "Pants", 11}})
            Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo, cBranchCode) VALUES "
                                "(?, ?, ?, ?, ?)"),
                 {mid, root, QString::fromUtf8(name), serial, DbConstants::DefaultBranchCode});
        AddPoint("{T1}", Tops, "Tops", 1, "胸围", "厘米", 1);
        AddPoint("{T2}", Tops, "Tops", 2, "衣长", "厘米", 0);
        AddPoint("{T3}", Tops, "Tops", 3, "肩宽", "英寸", 0);
        AddPoint("{P1}", Pants, "Pants", 1, "腰围", "厘米", 0);
        AddPoint("{P2}", Pants, "Pants", 2, "臀围", "厘米", 0);
        int serial = 0;
        for (const char* size : {"S", "M", "L", "XL"})
            Exec(QStringLiteral("INSERT INTO KmBasicSize (MID, cSize, cMixName, iSerialNo, bSelected, cBranchCode) "
                                "VALUES (?, ?, '字母', ?, ?, ?)"),
                 {QStringLiteral("{SIZE-%1}").arg(QLatin1String(size)), QString::fromLatin1(size), ++serial,
                  serial == 2 ? 1 : 0, DbConstants::DefaultBranchCode});
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
    }

    void TearDown() override { Ctx.reset(); }

    void AddPoint(const QString& mid, const QString& category, const char* type, int serial, const char* name,
                  const char* unit, int selected)
    {
        Exec(QStringLiteral("INSERT INTO KmSizeTemplete (MID, LID, cBranchCode, iSerialNo, cType, cNumber, "
                            "cPositionCN, cUnit, bSelected) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {mid, category, DbConstants::DefaultBranchCode, serial, QString::fromUtf8(type),
              QStringLiteral("N%1").arg(serial), QString::fromUtf8(name), QString::fromUtf8(unit), selected});
    }

    // The bSelected column of both libraries, as "key=flag" in key order.
    QStringList SharedFlags() const
    {
        QStringList flags;
        for (const char* table : {"KmSizeTemplete", "KmBasicSize"}) {
            const auto rows =
                Sql().select(QStringLiteral("SELECT MID, bSelected FROM %1 ORDER BY MID").arg(QLatin1String(table)));
            for (const QSqlRecord& r : rows.value())
                flags << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
        }
        return flags;
    }

    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    // Runs `act` on the modal dialog of type D once it is shown (from inside its exec()).
    template <typename D> static void WhenShown(std::function<void(D&)> act)
    {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
            if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*dialog);
            }
        });
        timer->start();
    }

    std::unique_ptr<ModuleTestContext> Ctx;
};
