/*
 * Tests TListModel against the sheets the fixture seeds before each test. Everything builds the
 * one statement most tests open: TTemplateList's source over the KmPicture picture table with an
 * empty filter. The tests cover opening and loading the rows, the first screen plus background
 * chunks, key-to-row lookups, value captions, a failed Open and a reopen, and ReadRows' handling
 * of a key whose record is gone. Rows are read by column name through Value, and only after Open
 * has been called and WaitUntilLoaded has returned.
 */
#include "ListFixture.h"

#include "lists/TListModel.h"
#include "lists/TListQuery.h"
#include "lists/TTemplateList.h"

#include <QSignalSpy>
#include <QSqlQuery>

namespace {
class ListModelTest : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        InsertSheets();
    }
    // Filters with a default TFilterChoice, false and an empty user text, so nothing is restricted
    // and all seven seeded sheets match.
    TListStatement Everything() const
    {
        const TListSource source = TTemplateList::Source(Dm->PictureTable(QStringLiteral("KmPicture")));
        return TListStatement(source, TListQuery::Filter(source, TFilterChoice(), false, {}));
    }
    // Reads cTempleteNo row by row in model order, so comparing two lists checks both which sheets
    // are there and their order.
    static QStringList Numbers(const TListModel& model)
    {
        QStringList numbers;
        for (int row = 0; row < model.rowCount(); ++row)
            numbers << model.Value(row, QStringLiteral("cTempleteNo")).toString();
        return numbers;
    }
};
} // namespace

TEST_F(ListModelTest, one_row_per_sheet_with_its_newest_picture_and_drawing_and_no_contents)
{
    TListModel model(TTemplateList::Columns());
    const TListStatement statement = Everything();
    ASSERT_TRUE(model.Open(*Dm, statement).ok());
    ASSERT_TRUE(model.WaitUntilLoaded());
    EXPECT_EQ(model.rowCount(), 7);
    // RowOfKey returns -1 for an unknown key (see the "nobody" check below), so the ASSERT stops
    // the test before Value reads a bad row.
    const int t01 = model.RowOfKey(Mid("T01"));
    ASSERT_GE(t01, 0);
    EXPECT_EQ(model.Value(t01, QStringLiteral("TProductPicMID")).toString(), QStringLiteral("P2"));
    EXPECT_EQ(model.Value(t01, QStringLiteral("SpecMID")).toString(), QStringLiteral("D2"));
    EXPECT_EQ(model.Value(t01, QStringLiteral("SpecState")).toString(), QStringLiteral("Audit"));
    EXPECT_EQ(model.Value(model.RowOfKey(Mid("T02")), QStringLiteral("SpecState")).toString(),
              QStringLiteral("UnStart"));
    // Blob columns may appear in conditions but must never be selected under an alias or read
    // through a table prefix, so opening a list never fetches picture or file contents.
    for (const char* blob : {"iMinPicture", "iPicture", "iImage", "iFile"})
        EXPECT_FALSE(statement.sql().contains(QLatin1String(blob) + QStringLiteral(" AS"))) << blob;
    EXPECT_FALSE(statement.sql().contains(QStringLiteral(".iMinPicture")));
}

TEST_F(ListModelTest, rows_after_the_first_screen_come_from_a_worker_in_the_statements_order)
{
    TListModel model(TTemplateList::Columns());
    // With two rows in the first screen and chunks of two, the seven rows arrive as 2 at once,
    // then the other five in chunks of at most two from the worker.
    model.SetFirstRows(2);
    model.SetChunkRows(2);
    QSignalSpy finished(&model, &TListModel::loadingFinished);
    const TListStatement statement = Everything();
    ASSERT_TRUE(model.Open(*Dm, statement).ok());
    // rowCount reports all seven rows right after Open, even though only rows 0 and 1 are loaded
    // yet.
    EXPECT_EQ(model.rowCount(), 7) << "the total is there at once";
    EXPECT_TRUE(model.IsRowLoaded(0) && model.IsRowLoaded(1));
    ASSERT_TRUE(model.WaitUntilLoaded());
    ASSERT_EQ(finished.size(), 1);
    // loadingFinished carries an error text, and it is empty when every chunk loaded.
    EXPECT_EQ(finished.first().first().toString(), QString());

    // The same rows as the plain statement, in its order.
    const Result<QList<QSqlRecord>> plain = Sql().select(statement.sql(), statement.values());
    ASSERT_TRUE(plain.ok()) << plain.message().toStdString();
    QStringList expected;
    for (const QSqlRecord& r : plain.value())
        expected << r.value(QStringLiteral("cTempleteNo")).toString();
    EXPECT_EQ(Numbers(model), expected);
    EXPECT_EQ(expected.first(), QStringLiteral("T01")) << "newest first";
    EXPECT_EQ(model.KeyAt(model.RowOfKey(Mid("T05"))), Mid("T05"));
    EXPECT_EQ(model.RowOfKey(QStringLiteral("nobody")), -1);

    // A state shows its caption; the edit role keeps the value.
    model.SetValueTexts(QStringLiteral("iOrderState"), {{QString(), "none"}, {"1", "placed"}});
    const int order = model.ColumnIndex(QStringLiteral("iOrderState"));
    EXPECT_EQ(model.data(model.index(model.RowOfKey(Mid("T02")), order)).toString(), QStringLiteral("none"));
    EXPECT_EQ(model.data(model.index(model.RowOfKey(Mid("T01")), order)).toString(), QStringLiteral("placed"));
    EXPECT_EQ(model.data(model.index(model.RowOfKey(Mid("T01")), order), Qt::EditRole).toInt(), 1);
}

TEST_F(ListModelTest, a_failing_statement_leaves_an_empty_model_that_opens_again)
{
    TListModel model(TTemplateList::Columns());
    ASSERT_TRUE(model.Open(*Dm, Everything()).ok());
    TListSource broken = Everything().source();
    // Appending a column the table lacks makes the database reject the statement. SqlCondition()
    // adds no filter, so the column is the only cause of the failure.
    broken.Columns << QStringLiteral("a.cNoSuchColumn");
    const Status failed = model.Open(*Dm, TListStatement(broken, SqlCondition()));
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.message().isEmpty());
    // A failed Open clears the rows that the earlier successful Open loaded.
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(model.Open(*Dm, Everything()).ok());
    EXPECT_EQ(model.rowCount(), 7);
}

TEST_F(ListModelTest, a_record_gone_between_the_keys_and_its_row_reads_as_an_empty_row)
{
    TListModel::TBlock block;
    // Two keys read from row 5: T01 exists and {GONE} does not. First is 5 and Count is 2, but
    // Rows lists only row 5, the row that was actually filled.
    ASSERT_TRUE(TListModel::ReadRows(Sql(), Everything(), {Mid("T01"), QStringLiteral("{GONE}")}, 5,
                                     TTemplateList::Columns(), QStringLiteral("MID"), block)
                    .ok());
    EXPECT_EQ(block.First, 5);
    EXPECT_EQ(block.Count, 2) << "both rows count as read, so that loading ends";
    ASSERT_EQ(block.Rows.size(), 1u);
    EXPECT_EQ(block.Rows.front(), 5);
}
