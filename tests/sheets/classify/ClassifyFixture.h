#pragma once

#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "sheets/ClassificationStore.h"
#include "sheets/ui/TNormalDataFrm.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTimer>
#include <functional>
#include <memory>

// The style classification on a schema of its own, in place of the seeded one:
//
//   款式 (root)
//     A  1   series S1 1, S2 2, S3 3
//     B  2   series S1 1
//     C  3   (no series)
//
// a sheet and a pattern file in A/S1 and in B/S1, a module context whose dialogs are
// scripted, and a second data module that plays another user.
class ClassifyFixture : public SchemaFixture
{
protected:
    static inline const QString CatA = QStringLiteral("{CAT-A}");
    static inline const QString CatB = QStringLiteral("{CAT-B}");
    static inline const QString CatC = QStringLiteral("{CAT-C}");
    static inline const QString SerA1 = QStringLiteral("{SER-A1}");
    static inline const QString SerA2 = QStringLiteral("{SER-A2}");
    static inline const QString SerA3 = QStringLiteral("{SER-A3}");
    static inline const QString SerB1 = QStringLiteral("{SER-B1}");

    void SetUp() override
    {
        SchemaFixture::SetUp();
        StyleRoot = Scalar(QStringLiteral("SELECT MID FROM KmNormalType WHERE cTypeName = ? AND IFNULL(PreMID, '') = ''"),
                           {ClassificationNames::Style})
                        .toString();
        ASSERT_FALSE(StyleRoot.isEmpty());
        Exec(QStringLiteral("DELETE FROM KmNormalType WHERE IFNULL(PreMID, '') <> ''"));
        Exec(QStringLiteral("DELETE FROM KmTemplete WHERE MID IN ('a', 'b')"));
        Exec(QStringLiteral("DELETE FROM NAD_File WHERE MID IN ('a', 'b')"));
        AddNode(CatA, StyleRoot, "A", 1);
        AddNode(CatB, StyleRoot, "B", 2);
        AddNode(CatC, StyleRoot, "C", 3);
        AddNode(SerA1, CatA, "S1", 1);
        AddNode(SerA2, CatA, "S2", 2);
        AddNode(SerA3, CatA, "S3", 3);
        AddNode(SerB1, CatB, "S1", 1);
        for (const auto& [mid, category] : {std::pair{"a", "A"}, std::pair{"b", "B"}}) {
            Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cStyleType, cStyleSeries) VALUES (?, ?, 'S1')"),
                 {QLatin1String(mid), QLatin1String(category)});
            Exec(QStringLiteral("INSERT INTO NAD_File (MID, cStyleA, cStyleB) VALUES (?, ?, 'S1')"),
                 {QLatin1String(mid), QLatin1String(category)});
        }
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        Other = std::make_unique<TDMSystem>();
        Schema->applyTo(*Other);
        ASSERT_TRUE(Other->InitializeConnection().ok());
    }

    void TearDown() override
    {
        Other.reset();
        Ctx.reset();
    }

    void AddNode(const QString& mid, const QString& parent, const char* name, const QVariant& serial)
    {
        Exec(QStringLiteral("INSERT INTO KmNormalType (MID, PreMID, cTypeName, iSerialNo, cBranchCode, bselect) "
                            "VALUES (?, ?, ?, ?, ?, 0)"),
             {mid, parent, QString::fromUtf8(name), serial, DbConstants::DefaultBranchCode});
    }

    // "name:serial" of a node's children in key order (serial empty when NULL).
    QStringList ChildSerials(const QString& parent) const
    {
        QStringList out;
        const auto rows = Sql().select(
            QStringLiteral("SELECT cTypeName, iSerialNo FROM KmNormalType WHERE PreMID = ? ORDER BY MID"), {parent});
        for (const QSqlRecord& r : rows.value())
            out << r.value(0).toString() + QLatin1Char(':') + r.value(1).toString();
        return out;
    }

    // "key=type/series" of the sheets and then the pattern files, compared exactly.
    QStringList StyleRefs() const
    {
        QStringList out;
        for (const char* sql : {"SELECT MID, cStyleType, cStyleSeries FROM KmTemplete ORDER BY MID",
                                "SELECT MID, cStyleA, cStyleB FROM NAD_File ORDER BY MID"}) {
            const auto rows = Sql().select(QLatin1String(sql));
            for (const QSqlRecord& r : rows.value())
                out << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString() + QLatin1Char('/') +
                           r.value(2).toString();
        }
        return out;
    }

    QString NameOf(const QString& mid) const
    {
        return Scalar(QStringLiteral("SELECT cTypeName FROM KmNormalType WHERE MID = ?"), {mid}).toString();
    }

    // A shown maintenance dialog on `normalType`.
    std::unique_ptr<TNormalDataFrm> OpenDialog(const QString& normalType = ClassificationNames::Style)
    {
        auto dialog = std::make_unique<TNormalDataFrm>(Ctx->Context);
        dialog->NormalType = normalType;
        dialog->show();
        return dialog;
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

    QString StyleRoot;
    std::unique_ptr<ModuleTestContext> Ctx;
    std::unique_ptr<TDMSystem> Other;
};
