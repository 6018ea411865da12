/*
 * Shared ground for the material-tab tests. SetUp gives each test a fresh module context on the
 * test schema, signed in as "tester", with TAnomalyNotes registered as its ISheetOperations
 * service. It then empties the touched tables and seeds one open sheet, three materials, one
 * customer with a contact row, and two units. Tests build forms on Ctx->Context and fire toolbar
 * actions by object name through Trigger. TakeNotices then reads, and clears, the messages the
 * workspace collected since the last call.
 */
#pragma once

#include "modulekit/ModuleTestContext.h"
#include "support/SchemaFixture.h"

#include "core/users/TUserRights.h"
#include "lists/ISheetOperations.h"
#include "modulekit/TModuleServices.h"

#include <QAction>
#include <memory>

// A process sheet of the user "tester", a small material library with a supplier whose
// contact the rows take, and a module context with scripted dialogs on the test schema.
class MaterialTabFixture : public SchemaFixture
{
protected:
    static inline const QString Sheet = QStringLiteral("{SHEET-MAT-1}");
    static inline const QString Style = QStringLiteral("{STYLE-MAT-1}");
    static inline const QString M1 = QStringLiteral("{MAT-1}"); // supplier with a contact
    static inline const QString M2 = QStringLiteral("{MAT-2}"); // no supplier
    static inline const QString M3 = QStringLiteral("{MAT-3}"); // supplier without a customer row
    // An apostrophe and non-Latin letters in the supplier name; the form test checks that it
    // reaches the stored row unchanged.
    static inline const QString Supplier = QStringLiteral("O'Neill 布业");

    // Records the anomaly notes asked for and answers them.
    struct TAnomalyNotes : ISheetOperations
    {
        // Only AskAnomalyNote is scripted; the other operations answer false or empty.
        bool DeleteProcessSheet(TModuleContext&, QWidget*, const QString&) override { return false; }
        bool ScheduleTemplate(TModuleContext&, QWidget*, const QString&, bool) override { return false; }
        QString FullCopyTemplate(TModuleContext&, QWidget*, const QString&) override { return QString(); }
        std::optional<QString> AskAnomalyNote(TModuleContext&, QWidget*, TExceptionKind kind,
                                              const QString& hint) override
        {
            // Records the kind and the hint so a test can check which anomaly kind and caption the
            // form asked about.
            Asked << std::make_pair(kind, hint);
            // Always answers with a non-empty note, so the form goes on and logs the anomaly.
            return QStringLiteral("备注:\n") + hint;
        }
        void ShowExceptionRecords(TModuleContext&, QWidget*, const QString&, int) override {}
        // In call order, one entry per question.
        QList<std::pair<TExceptionKind, QString>> Asked;
    };

    void SetUp() override
    {
        SchemaFixture::SetUp();
        // A new context per test, so no state from a form of an earlier test carries over.
        Ctx = std::make_unique<ModuleTestContext>();
        Schema->applyTo(Ctx->Dm);
        // An ASSERT in SetUp stops the test here if the connection fails, before any seeding runs.
        ASSERT_TRUE(Ctx->Dm.InitializeConnection().ok());
        Ctx->Dm.SetUserCode(QStringLiteral("tester"));
        // Kept in a member so tests read the very object the service registry hands to the form.
        Notes = std::make_shared<TAnomalyNotes>();
        Services.Provide<ISheetOperations>(Notes);
        // The context keeps the address of the Services member, so Services must live as long as
        // the context does.
        Ctx->Context.SetServices(&Services);
        // The cases of a suite share its schema when they run in one process.
        for (const char* table : {"KmTemplete", "KmNeedMaterial", "KmMaterial", "TemplateCuttingTable", "Customers",
                                  "ImportantFile", "FilePathExt", "OperationLogFile", "KmStyleSize", "KmBasicUnit"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The picture table's name comes from the data module, so it is cleared apart from the
        // fixed list.
        Exec(QStringLiteral("DELETE FROM %1").arg(PictureTable()));
        // Maker "tester" with no auditor: an unlocked sheet of the signed-in user.
        AddSheet(Sheet, QStringLiteral("tester"), QString());
        // M1's supplier matches the Customers row below. M2 has no supplier. M3's supplier 'YKK'
        // has no customer row, so only M1 can take a contact.
        Exec(QStringLiteral(
                 "INSERT INTO KmMaterial (MID, cMaterialNo, cMaterialName, cBigType, cPrintType, cUnit, "
                 "cWidth, cWidthUnit, cColor, cSpecs, cVariety, cSetupMode, dPrice, cSupplierName) VALUES "
                 "(?, 'M-001', '府绸', '面料', 'MainMat', '米', '145', '厘米', '白色', '40x40', '全棉', '平铺', "
                 "18.5, ?), (?, 'M-002', '纽扣', '辅料', NULL, '粒', NULL, NULL, '黑色', '18L', NULL, NULL, "
                 "0.12, NULL), (?, 'M-003', '拉链', '辅料', NULL, '条', NULL, NULL, '铜色', '5#', NULL, NULL, "
                 "3.2, 'YKK')"),
             {M1, Supplier, M2, M3});
        Exec(QStringLiteral("INSERT INTO Customers (MID, cCustNo, cName, cShortName) VALUES ('{CUST-1}', 'S1', ?, "
                            "'ON')"),
             {Supplier});
        // The contact hangs on the customer through LID = '{CUST-1}'; its address and phone are
        // what rows of M1 copy.
        Exec(QStringLiteral("INSERT INTO ImportantFile (MID, LID, cAddress, cPhone) VALUES ('{CONTACT-1}', "
                            "'{CUST-1}', 'Quay 1, Belfast', '028-555')"));
        // These two units are what the unit drop-downs of the form test offer, in this order.
        Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo, cUnitName) VALUES ('{U1}', '01', '米'), ('{U2}', "
                            "'02', '粒')"));
    }

    // Destroys the context before the members are destroyed. Ctx is declared before Services, so
    // it would otherwise outlive the services its context points to.
    void TearDown() override { Ctx.reset(); }

    QString PictureTable() const { return Ctx->Dm.PictureTable(QStringLiteral("KmPicture")); }

    void AddSheet(const QString& mid, const QString& maker, const QString& auditMan)
    {
        // An empty auditor is stored as a typed SQL NULL rather than as text, so the sheet counts
        // as unlocked.
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cMaker, cAuditMan) VALUES (?, ?, ?, ?)"),
             {mid, mid, maker, auditMan.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(auditMan)});
    }

    // The system switches b8 (sheets) and b18 (designs): manual entry of materials.
    void SetManualEntry(bool sheets, bool designs)
    {
        // Removed first so that exactly one row of iType 7 holds the switches.
        Exec(QStringLiteral("DELETE FROM FilePathExt WHERE iType=7"));
        Exec(QStringLiteral("INSERT INTO FilePathExt (MID, iType, b8, b18) VALUES (UUID(), 7, ?, ?)"),
             {sheets ? 1 : 0, designs ? 1 : 0});
    }

    void SetRights(const QList<TFunctionRight>& rights)
    {
        // The rights are ORed into one bit mask; an empty list gives 0, a user with no rights.
        qint64 value = 0;
        for (TFunctionRight right : rights)
            value |= RightValue(right);
        Ctx->Dm.SetUserRight(value);
    }

    void Trigger(QWidget* form, const char* name)
    {
        QAction* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        // A disabled action fails the test, because triggering it would do nothing and hide the
        // refusal.
        ASSERT_TRUE(action->isEnabled()) << name << " is disabled";
        action->trigger();
    }

    // std::exchange returns the collected notices and leaves the list empty, so each check sees
    // only what happened since the last call.
    QStringList TakeNotices() { return std::exchange(Ctx->Workspace.Notices, {}); }

    int Rows(const QString& table, const QString& owner)
    {
        // The table name is spliced into the text because it cannot be bound; the owner key is
        // bound.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LID=?").arg(table), {owner}).toInt();
    }

    std::unique_ptr<ModuleTestContext> Ctx;
    TModuleServices Services;
    std::shared_ptr<TAnomalyNotes> Notes;
};
