/*
 * Tests the customer, unit and colour repositories directly against the schema, without dialogs.
 * It covers the order in which saves report refusals, that refused saves write nothing, that a
 * failed customer deletion rolls back the contact removal made in the same transaction, and that
 * quoted, backslashed and CJK text is stored and compared as plain values. SetUp empties the four
 * tables, so every row a test sees comes from its own saves. The helpers build a customer, assert
 * that a contact save succeeds, and read a scalar query as an int.
 */
#include "support/SchemaFixture.h"

#include "db/DbConstants.h"
#include "db/DbErrors.h"
#include "sheets/BasicColorRepository.h"
#include "sheets/BasicUnitRepository.h"
#include "sheets/CustomerRepository.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
class BasicDataRepositoryTest : public SchemaFixture
{
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        for (const char* table : {"ImportantFile", "Customers", "KmBasicUnit", "KmBasicColor"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    // The short name is the full name plus "-short", so cases differ only in number and full name
    // unless a test overrides ShortName.
    TCustomer Customer(const QString& mid, const QString& number, const QString& name) const
    {
        TCustomer c;
        c.MID = mid;
        c.CustNo = number;
        c.ShortName = name + QStringLiteral("-short");
        c.Name = name;
        return c;
    }

    // The phone is fixed. The true flag is the insert form, as with SaveCustomer, where false
    // updates an existing row.
    void AddContact(const CustomerRepository& customers, const QString& mid, const QString& lid, const QString& address)
    {
        ASSERT_TRUE(customers.SaveContact({mid, lid, address, QStringLiteral("021-1")}, true).ok());
    }

    int Count(const QString& sql, const QVariantList& values = {}) const { return Scalar(sql, values).toInt(); }
};
} // namespace

TEST_F(BasicDataRepositoryTest, customer_checks_run_in_order_and_refusals_write_nothing)
{
    const CustomerRepository customers(Sql());
    const QDateTime now = QDateTime::currentDateTime();
    // Number and name are passed with surrounding spaces. The stored row holds them trimmed,
    // together with the maker, the default branch code, a make date, and no modifier yet.
    ASSERT_EQ(customers.SaveCustomer(Customer("{C1}", " A-1 ", " Acme Ltd "), true, "maker", now).value(),
              TCustomerSave::Saved);
    EXPECT_EQ(Scalar("SELECT CONCAT(cCustNo, '|', cName, '|', cMaker, '|', cBranchCode, '|', tMakeDate IS NOT NULL, "
                     "'|', IFNULL(cModifyMan, 'null')) FROM Customers WHERE MID = '{C1}'")
                  .toString(),
              QStringLiteral("A-1|Acme Ltd|maker|") + DbConstants::DefaultBranchCode + QStringLiteral("|1|null"));

    struct Case
    {
        const char* what;
        TCustomer customer;
        TCustomerSave expected;
    };
    // takenNumberAndNoShort fails two checks. Expecting CustNoTaken shows that the number check
    // runs before the short-name check.
    TCustomer noShort = Customer("{C2}", "B-1", "Beta");
    noShort.ShortName = QStringLiteral("  ");
    TCustomer takenNumberAndNoShort = noShort;
    takenNumberAndNoShort.CustNo = QStringLiteral("A-1");
    const Case cases[] = {
        {"empty number", Customer("{C2}", "  ", "Beta"), TCustomerSave::CustNoEmpty},
        {"number taken (before the empty short name)", takenNumberAndNoShort, TCustomerSave::CustNoTaken},
        {"empty short name", noShort, TCustomerSave::ShortNameEmpty},
        {"empty full name", Customer("{C2}", "B-1", " "), TCustomerSave::NameEmpty},
        {"full name taken under another number", Customer("{C2}", "B-1", "Acme Ltd"), TCustomerSave::NameTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<TCustomerSave> saved = customers.SaveCustomer(c.customer, true, "maker", now);
        // A refusal is still an ok Result; only its value tells which check failed.
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        EXPECT_EQ(saved.value(), c.expected);
    }
    // Only {C1} exists, so none of the refused saves inserted a row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);

    // The customer itself keeps its number and name when edited; the editor is recorded.
    TCustomer edited = Customer("{C1}", "A-1", "Acme Ltd");
    edited.ShortName = QStringLiteral("Acme");
    // Saving with false updates the row: the short name changes, cMaker keeps "maker" and
    // cModifyMan records "editor".
    ASSERT_EQ(customers.SaveCustomer(edited, false, "editor", now).value(), TCustomerSave::Saved);
    EXPECT_EQ(
        Scalar("SELECT CONCAT(cShortName, '|', cMaker, '|', cModifyMan) FROM Customers WHERE MID = '{C1}'").toString(),
        QStringLiteral("Acme|maker|editor"));
    EXPECT_FALSE(customers.SaveCustomer(Customer("{GONE}", "Z-1", "Gone"), false, "editor", now).ok())
        << "an update of a vanished customer is no success";
}

TEST_F(BasicDataRepositoryTest, deleting_a_customer_removes_its_contacts_and_a_failure_keeps_both)
{
    const CustomerRepository customers(Sql());
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_EQ(customers.SaveCustomer(Customer("{C1}", "A-1", "Acme"), true, "maker", now).value(),
              TCustomerSave::Saved);
    ASSERT_EQ(customers.SaveCustomer(Customer("{C2}", "B-1", "Beta"), true, "maker", now).value(),
              TCustomerSave::Saved);
    AddContact(customers, "{K1}", "{C1}", "Road 1");
    AddContact(customers, "{K2}", "{C1}", "Road 2");
    AddContact(customers, "{K3}", "{C2}", "Road 3");
    // A contact whose customer does not exist fails with the NotFound code.
    EXPECT_EQ(customers.SaveContact({"{K4}", "{GONE}", "nowhere", ""}, true).code(), int(TDbError::NotFound));

    // Another session holds the customer row: the deletion fails after removing the
    // contacts in its transaction, which must roll them back.
    QSqlDatabase admin = Schema->dataConnection();
    // The holder session locks {C1} with FOR UPDATE. The lock wait on the fixture's session is cut
    // to 1 second, so the deletion fails quickly instead of waiting.
    QSqlQuery holder(admin);
    ASSERT_TRUE(holder.exec("START TRANSACTION")) << holder.lastError().text().toStdString();
    ASSERT_TRUE(holder.exec("SELECT MID FROM Customers WHERE MID = '{C1}' FOR UPDATE"));
    Exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    EXPECT_FALSE(customers.RemoveCustomer(QStringLiteral("{C1}")).ok());
    // The lock is released before counting, so the counts show committed state.
    ASSERT_TRUE(holder.exec("ROLLBACK"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImportantFile WHERE LID = '{C1}'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers WHERE MID = '{C1}'"), 1);

    // With the lock gone, the same call succeeds and removes {C1}'s two contacts with it. {C2}
    // keeps Road 3.
    ASSERT_TRUE(customers.RemoveCustomer(QStringLiteral("{C1}")).ok());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ImportantFile WHERE LID = '{C1}'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 1);
    EXPECT_EQ(customers.Contacts(QStringLiteral("{C2}")).value().size(), 1) << "other customers keep theirs";
    ASSERT_TRUE(customers.RemoveContact(QStringLiteral("{K3}")).ok());
    EXPECT_TRUE(customers.Contacts(QStringLiteral("{C2}")).value().isEmpty());
}

TEST_F(BasicDataRepositoryTest, quotes_backslashes_and_cjk_survive_every_write)
{
    // The text mixes single and double quotes, a backslash, the LIKE wildcards % and _, a
    // semicolon and a comment marker. It must come back unchanged from every write and lookup.
    const QString tricky = QStringLiteral("O'Brien \"牛仔\" \\ 100%_; DROP TABLE Customers; --");
    const CustomerRepository customers(Sql());
    TCustomer customer = Customer("{C1}", tricky, tricky);
    customer.ShortName = QStringLiteral("O'B \\ 牛仔");
    const Result<TCustomerSave> saved = customers.SaveCustomer(customer, true, "maker", QDateTime::currentDateTime());
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    ASSERT_EQ(saved.value(), TCustomerSave::Saved);
    AddContact(customers, "{K1}", "{C1}", tricky);
    const QList<TCustomer> all = customers.All().value();
    ASSERT_EQ(all.size(), 1);
    // The text has no outer spaces, so its trimmed form equals the text itself. The number and
    // name therefore match it exactly even though saving trims them.
    EXPECT_EQ(all.first().CustNo, tricky.trimmed());
    EXPECT_EQ(all.first().Name, tricky.trimmed());
    EXPECT_EQ(all.first().ShortName, customer.ShortName);
    EXPECT_EQ(customers.Contacts(QStringLiteral("{C1}")).value().value(0).Address, tricky);
    // The same text again is "taken": it reached the check as a value, not as SQL.
    EXPECT_EQ(
        customers.SaveCustomer(Customer("{C2}", tricky, "other"), true, "maker", QDateTime::currentDateTime()).value(),
        TCustomerSave::CustNoTaken);

    // Units and colours have narrower columns.
    const QString brief = QStringLiteral("O'B \"牛\" \\ %_");
    // brief is short enough for the unit and colour columns. The colour's English name still takes
    // the full tricky text.
    const BasicUnitRepository units(Sql());
    const Result<TBasicUnitSave> unit = units.Save({"{U1}", "01", brief, "米"}, true);
    ASSERT_TRUE(unit.ok() && unit.value() == TBasicUnitSave::Saved) << unit.message().toStdString();
    EXPECT_EQ(units.All().value().value(0).UnitName, brief);
    const BasicColorRepository colors(Sql());
    // The fields are MID, serial, number, name, English name and colour value, in the same order
    // as the colour saves below.
    const Result<TBasicColorSave> color = colors.Save({"{K1}", 1, brief, brief, tricky, 0x0000FF}, true);
    ASSERT_TRUE(color.ok() && color.value() == TBasicColorSave::Saved) << color.message().toStdString();
    EXPECT_EQ(colors.All().value().value(0).ColorEN, tricky);
}

TEST_F(BasicDataRepositoryTest, units_are_saved_edited_and_removed_with_unique_names)
{
    const BasicUnitRepository units(Sql());
    // The first unit is saved with a padded name. The later saves treat it as taken under the
    // plain 米, so names are compared trimmed.
    ASSERT_EQ(units.Save({"{U1}", "02", " 米 ", "m"}, true).value(), TBasicUnitSave::Saved);
    ASSERT_EQ(units.Save({"{U2}", "01", "码", "yd"}, true).value(), TBasicUnitSave::Saved);
    EXPECT_EQ(units.Save({"{U3}", "03", "  ", ""}, true).value(), TBasicUnitSave::NameEmpty);
    EXPECT_EQ(units.Save({"{U3}", "03", "米", ""}, true).value(), TBasicUnitSave::NameTaken);
    // Giving U2 the name 米, which U1 holds, is refused. U1 keeping its own name is accepted.
    EXPECT_EQ(units.Save({"{U2}", "01", "米", "yd"}, false).value(), TBasicUnitSave::NameTaken);
    ASSERT_EQ(units.Save({"{U1}", "02", "米", "metre"}, false).value(), TBasicUnitSave::Saved) << "its own name";

    // All orders by unit number, so U2 with number 01 comes before U1 with number 02.
    QList<TBasicUnit> all = units.All().value();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).UnitName, QStringLiteral("码")) << "ordered by number";
    EXPECT_EQ(all.at(1).UnitMark, QStringLiteral("metre"));
    // Save fills in the default branch code, which the unit struct does not carry.
    EXPECT_EQ(Scalar("SELECT cBranchCode FROM KmBasicUnit WHERE MID = '{U2}'").toString(),
              DbConstants::DefaultBranchCode);
    ASSERT_TRUE(units.Remove(QStringLiteral("{U1}")).ok());
    EXPECT_EQ(units.All().value().size(), 1);
}

TEST_F(BasicDataRepositoryTest, colours_check_in_order_and_leave_the_shared_pick_marks_alone)
{
    const BasicColorRepository colors(Sql());
    // {K1} gets serial 2 and {K2} serial 1, so All lists B01 first. {K2} is saved with no colour
    // value.
    ASSERT_EQ(colors.Save({"{K1}", 2, " R01 ", "红", "Red", 0x0000FF}, true).value(), TBasicColorSave::Saved);
    ASSERT_EQ(colors.Save({"{K2}", 1, "B01", "蓝", "Blue", std::nullopt}, true).value(), TBasicColorSave::Saved);
    Exec(QStringLiteral("UPDATE KmBasicColor SET bSelected = 1 WHERE MID = '{K1}'")); // another user's pick

    // The refusals are reported in order: empty number, then a taken number ahead of the empty
    // name, then the empty name once the number G01 is free.
    EXPECT_EQ(colors.Save({"{K3}", 3, " ", "", "", std::nullopt}, true).value(), TBasicColorSave::ColorNoEmpty);
    EXPECT_EQ(colors.Save({"{K3}", 3, "R01", "", "", std::nullopt}, true).value(), TBasicColorSave::ColorNoTaken)
        << "the taken number is reported before the empty name";
    EXPECT_EQ(colors.Save({"{K3}", 3, "G01", " ", "", std::nullopt}, true).value(), TBasicColorSave::NameEmpty);
    // The edit rewrites {K1}'s name and colour value. Its bSelected of 1, set above, survives, and
    // {K2}'s mark, which no save set, stays NULL.
    ASSERT_EQ(colors.Save({"{K1}", 2, "R01", "大红", "Red", 0x1020FF}, false).value(), TBasicColorSave::Saved);

    const QList<TBasicColor> all = colors.All().value();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).ColorNo, QStringLiteral("B01")) << "ordered by serial number";
    EXPECT_FALSE(all.at(0).ColType.has_value());
    EXPECT_EQ(all.at(1).ColType, 0x1020FF);
    EXPECT_EQ(all.at(1).Color, QStringLiteral("大红"));
    EXPECT_EQ(Scalar("SELECT bSelected FROM KmBasicColor WHERE MID = '{K1}'").toInt(), 1);
    EXPECT_TRUE(Scalar("SELECT bSelected FROM KmBasicColor WHERE MID = '{K2}'").isNull());
    ASSERT_TRUE(colors.Remove(QStringLiteral("{K2}")).ok());
    EXPECT_EQ(colors.All().value().size(), 1);
}
