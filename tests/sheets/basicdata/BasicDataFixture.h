#pragma once

#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

// The reference data on a schema of its own: customers A-1 "Acme" (two contacts, "Road 1"
// and "Road 2") and B-1 "Beta" (none); colours R01 red and B01 blue (R01's shared pick mark
// set by "another user"); the unit 米. A module context with scripted dialogs and recorded
// notices, the user "tester".
class BasicDataFixture : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        for (const char* table : {"ImportantFile", "Customers", "KmBasicUnit", "KmBasicColor"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("INSERT INTO Customers (MID, cCustNo, cShortName, cName, cBranchCode) VALUES "
                            "('{C1}', 'A-1', 'Acme', 'Acme Ltd', ?), ('{C2}', 'B-1', 'Beta', 'Beta Ltd', ?)"),
             {DbConstants::DefaultBranchCode, DbConstants::DefaultBranchCode});
        Exec(QStringLiteral("INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) VALUES "
                            "('{K1}', '{C1}', 'Road 1', '1'), ('{K2}', '{C1}', 'Road 2', '2')"));
        Exec(
            QStringLiteral("INSERT INTO KmBasicColor (MID, iSerialNo, cColorNo, cColor, cColorEN, iColType, bSelected, "
                           "cBranchCode) VALUES ('{R}', 1, 'R01', '红', 'Red', 255, 1, ?), "
                           "('{B}', 2, 'B01', '蓝', 'Blue', 16711680, 0, ?)"),
            {DbConstants::DefaultBranchCode, DbConstants::DefaultBranchCode});
        Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo, cUnitName, cUnitMark, cBranchCode) VALUES "
                            "('{U1}', '01', '米', 'm', ?)"),
             {DbConstants::DefaultBranchCode});
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
    }

    void TearDown() override { Ctx.reset(); }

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
