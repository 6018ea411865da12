/*
 * Creates a scratch database with TestDatabase and fills a table with decimal amounts. It then
 * opens TSqlDataset queries through SqlExecutor and checks bound parameters, decimals kept as
 * exact text, and a report summing those values. It also checks that an unknown column fails with
 * its name, that a statement without a result set reports NoRows, and that an empty result still
 * exposes its columns.
 */
#include "db/DbErrors.h"
#include "db/SqlExecutor.h"
#include "reports/engine/TMemoryDataset.h"
#include "reports/engine/TReport.h"
#include "reports/engine/TReportEngine.h"
#include "reports/engine/TSqlDataset.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(TSqlDatasetTest, serves_query_rows_with_exact_decimals_to_a_report)
{
    TestDatabase server(QStringLiteral("reports"));
    const QString name = server.createDatabase();
    QSqlDatabase db = server.connection(name);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE kmMaterialFee (LID VARCHAR(38), cMaterialName VARCHAR(50), "
                                      "dAmount DECIMAL(18,4)) DEFAULT CHARSET=utf8mb4")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO kmMaterialFee VALUES ('Q1','羊毛呢',243.2000),('Q1','里布',37.1300),"
                                      "('Q2','other',1.0000)")));

    const SqlExecutor sql(db.connectionName());
    // Sorted by amount descending, so row 0 is 243.2000 and row 1 the lining material. The value
    // keeps DECIMAL's four places as text.
    auto dataset = TSqlDataset::open(sql,
                                     QStringLiteral("SELECT cMaterialName, dAmount FROM kmMaterialFee WHERE LID=? "
                                                    "ORDER BY dAmount DESC"),
                                     {QStringLiteral("Q1")});
    ASSERT_TRUE(dataset.ok()) << dataset.message().toStdString();
    ASSERT_EQ(dataset.value()->rowCount(), 2);
    EXPECT_EQ(dataset.value()->value(1, 0).toString(), QStringLiteral("里布"));
    EXPECT_EQ(dataset.value()->value(0, 1).toString(), QStringLiteral("243.2000"));

    TReport report;
    report.datasets().registerDataset(QStringLiteral("frxDB_MaterialFee"), dataset.value());
    ASSERT_TRUE(report
                    .loadFromBytes(R"(<PelmoraReport version="1"><Page>
        <Band name="MasterData1" type="MasterData" dataset="frxDB_MaterialFee">
          <Memo name="Name">[frxDB_MaterialFee."cMaterialName"]</Memo></Band>
        <Band name="Summary" type="ReportSummary">
          <Memo name="Total" format="0.00">[SUM(frxDB_MaterialFee."dAmount", MasterData1)]</Memo></Band>
        </Page></PelmoraReport>)")
                    .ok());
    // Two master rows then the summary make three bands. 243.2000 + 37.1300 = 280.3300, shown as
    // "280.33" by the 0.00 format.
    Result<TPreparedReport> prepared = TReportEngine(report).prepare();
    ASSERT_TRUE(prepared.ok()) << prepared.message().toStdString();
    const auto& bands = prepared->pages.first().bands;
    ASSERT_EQ(bands.size(), 3);
    EXPECT_EQ(bands[2].items.first().text, QStringLiteral("280.33"));

    const auto unknown = TSqlDataset::open(sql, QStringLiteral("SELECT nosuch FROM kmMaterialFee"));
    ASSERT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral("nosuch"))) << unknown.message().toStdString();
    // A DELETE yields no result set, which is reported as TDbError::NoRows rather than as an empty
    // dataset.
    EXPECT_TRUE(
        TSqlDataset::open(sql, QStringLiteral("DELETE FROM kmMaterialFee WHERE LID = 'none'")).is(TDbError::NoRows));

    // An empty result still names its columns, so the report's fields resolve.
    auto empty = TSqlDataset::open(sql, QStringLiteral("SELECT cMaterialName FROM kmMaterialFee WHERE LID = ?"),
                                   {QStringLiteral("'; --")});
    // The parameter is bound as a value, so the quote and comment marker are compared as a literal
    // LID, match nothing and give zero rows.
    ASSERT_TRUE(empty.ok()) << empty.message().toStdString();
    EXPECT_EQ(empty.value()->rowCount(), 0);
    // columnIndex ignores case: lower-case "cmaterialname" finds column 0.
    EXPECT_EQ(empty.value()->columnIndex(QStringLiteral("cmaterialname")), 0);
}
