#include "TrickyTexts.h"
#include "support/SchemaFixture.h"

#include "db/DbErrorMessage.h"
#include "db/FileMoveLogWriter.h"
#include "db/OperationLogWriter.h"
#include "db/SqlIdentifiers.h"
#include "db/SqlLike.h"
#include "db/TransactionGuard.h"

#include <QSqlRecord>

class StatementLayerTest : public SchemaFixture
{
};

TEST_F(StatementLayerTest, tricky_values_round_trip_through_every_writer)
{
    const QString user = QStringLiteral("u'1\\");
    Dm->SetUserCode(user);
    OperationLogWriter log(Dm->Context());
    FileMoveLogWriter moves(Dm->Context(), QStringLiteral("Pelmora"));
    int n = 0;
    for (const QString& text : TrickyTexts()) {
        const QString key = QStringLiteral("rec-%1").arg(++n);
        Exec(QStringLiteral("INSERT INTO KmTemplete (MID, cTempleteNo, cCompStyleNo, cRemark) VALUES (?, ?, ?, ?)"),
             {key, QStringLiteral("T%1").arg(n), text.left(50), text});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT cRemark FROM KmTemplete WHERE cCompStyleNo = ?"), {text.left(50)}),
                  text);

        ASSERT_TRUE(log.WriteException(key, TExceptionKind::etSize, text).ok());
        ASSERT_TRUE(log.WriteState(key, QStringLiteral("iOrderState"), 1).ok());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT cDesc FROM OperationLogFile WHERE LID = ? AND cOperateType = 'etSize' "
                                        "AND iSerialNo = 4 AND cMaker = ?"),
                         {key, user}),
                  text);
        EXPECT_EQ(Scalar(QStringLiteral(
                             "SELECT iSerialNo FROM OperationLogFile WHERE LID = ? AND cOperateType = 'StateLable' "
                             "AND cSort = 'iOrderState'"),
                         {key})
                      .toInt(),
                  1);

        FileMoveEntry entry;
        entry.FileMid = key;
        entry.FileName = text;
        entry.MoveType = TFileMoveType::Edit;
        entry.ActionText = QStringLiteral("编辑文件");
        entry.Owner = text.left(30);
        ASSERT_TRUE(moves.Write(entry).ok());
        Result<QList<QSqlRecord>> row = Sql().select(
            QStringLiteral(
                "SELECT cFileName, cMoveType, cMoveDescribe, tStartTime FROM TorvaneLogManager WHERE cFileMID = ?"),
            {key});
        ASSERT_EQ(row.value().size(), 1);
        EXPECT_EQ(row.value().first().value(0).toString(), text);
        EXPECT_EQ(row.value().first().value(1).toString(), QStringLiteral("4"));
        EXPECT_EQ(row.value().first().value(2).toString(), user + QStringLiteral("'编辑文件"));
        EXPECT_FALSE(row.value().first().value(3).isNull());
    }
}

TEST_F(StatementLayerTest, like_patterns_match_user_text_literally)
{
    const QStringList names = {QStringLiteral("50%"), QStringLiteral("50 pieces"), QStringLiteral("a_b"),
                               QStringLiteral("axb"), QStringLiteral("x\\y"),      QStringLiteral("x\\\\y")};
    for (const QString& name : names)
        Exec(QStringLiteral("INSERT INTO Customers (MID, cName) SELECT UUID(), ?"), {name});
    const struct
    {
        QString typed;
        QStringList found;
    } cases[] = {{QStringLiteral("50%"), {QStringLiteral("50%")}},
                 {QStringLiteral("a_b"), {QStringLiteral("a_b")}},
                 {QStringLiteral("x\\y"), {QStringLiteral("x\\y")}},
                 {QStringLiteral("50"), {QStringLiteral("50 pieces"), QStringLiteral("50%")}}};
    for (const auto& c : cases) {
        Result<QList<QSqlRecord>> rows =
            Sql().select(QStringLiteral("SELECT cName FROM Customers WHERE cName LIKE ? ORDER BY cName"),
                         {SqlLike::contains(c.typed)});
        ASSERT_TRUE(rows.ok());
        QStringList found;
        for (const QSqlRecord& r : rows.value())
            found << r.value(0).toString();
        EXPECT_EQ(found, c.found) << c.typed.toStdString();
    }
}

TEST_F(StatementLayerTest, transaction_guard_commits_all_or_nothing)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM KmBasicUnit WHERE cUnitNo LIKE 'tx%'");
    {
        TransactionGuard tx(Sql());
        Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('tx1', 'tx1')"));
        // Leaving the scope without commit() undoes the write.
    }
    EXPECT_EQ(Scalar(count).toInt(), 0);
    {
        TransactionGuard outer(Sql());
        Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('tx2', 'tx2')"));
        {
            TransactionGuard inner(Sql());
            Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('tx3', 'tx3')"));
        }
        EXPECT_FALSE(outer.commit().ok());
    }
    EXPECT_EQ(Scalar(count).toInt(), 0);
    {
        TransactionGuard outer(Sql());
        Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('tx4', 'tx4')"));
        {
            TransactionGuard inner(Sql());
            Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('tx5', 'tx5')"));
            EXPECT_TRUE(inner.commit().ok());
        }
        EXPECT_TRUE(outer.commit().ok());
    }
    EXPECT_EQ(Scalar(count).toInt(), 2);
}

TEST_F(StatementLayerTest, failures_come_back_as_clear_messages)
{
    Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('dup', 'a')"));
    Result<int> duplicate = Sql().exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo) VALUES ('dup', 'b')"));
    EXPECT_EQ(duplicate.code(), DbErrorMessage::DuplicateKey);
    EXPECT_TRUE(duplicate.message().startsWith(QStringLiteral("记录已存在")))
        << duplicate.message().toStdString();

    const Status lost = Sql().execExpecting(QStringLiteral("UPDATE KmBasicUnit SET cUnitName = 'x' WHERE MID = ?"),
                                            {QStringLiteral("gone")}, 1);
    EXPECT_TRUE(lost.is(TDbError::UnexpectedRowCount));

    Result<int> tooLong = Sql().exec(QStringLiteral("INSERT INTO KmStyleSize (MID, cSize) VALUES ('long', ?)"),
                                     {QString(21, QLatin1Char('x'))});
    EXPECT_FALSE(tooLong.ok());
    EXPECT_FALSE(tooLong.message().isEmpty());

    EXPECT_FALSE(Sql().call(QStringLiteral("SP_SearchType; DROP TABLE KmTemplete")).ok());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT COUNT(*) FROM KmTemplete")).isValid());

    SqlExecutor closed(QStringLiteral("no-such-connection"));
    EXPECT_TRUE(closed.exec(QStringLiteral("SELECT 1")).is(TDbError::NotConnected));
}

TEST_F(StatementLayerTest, an_update_that_writes_the_values_a_row_already_has_counts_the_row)
{
    Exec(QStringLiteral("INSERT INTO KmBasicUnit (MID, cUnitNo, cUnitName) VALUES ('same', 'u', ?)"),
         {TrickyTexts().first()});
    const QString update = QStringLiteral("UPDATE KmBasicUnit SET cUnitNo = ?, cUnitName = ? WHERE MID = 'same'");
    EXPECT_EQ(Sql().exec(update, {QStringLiteral("u"), TrickyTexts().first()}).value(), 1);
    const Status unchanged = Sql().execExpecting(update, {QStringLiteral("u"), TrickyTexts().first()}, 1);
    EXPECT_TRUE(unchanged.ok()) << unchanged.message().toStdString();
}

TEST_F(StatementLayerTest, identifiers_come_from_the_fixed_list)
{
    EXPECT_EQ(SqlIdentifiers::dataTable(QStringLiteral("kmtemplete")).value(), QStringLiteral("KmTemplete"));
    EXPECT_EQ(SqlIdentifiers::dataTable(QStringLiteral(" WORKUPGUIDE ")).value(), QStringLiteral("WorkupGuide"));
    for (const QString& bad : {QStringLiteral("mysql.user"), QStringLiteral("KmTemplete;"), QStringLiteral("Unknown")})
        EXPECT_FALSE(SqlIdentifiers::dataTable(bad).ok()) << bad.toStdString();
    EXPECT_EQ(SqlIdentifiers::quoted(QStringLiteral("1")).value(), QStringLiteral("`1`"));
    EXPECT_FALSE(SqlIdentifiers::quoted(QStringLiteral("a`b")).ok());

    // Every listed table exists, and every table of the schema is listed.
    Result<QList<QSqlRecord>> tables =
        Sql().select(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_NAME NOT LIKE 'schema%'"));
    QStringList listed;
    for (const QString& t : SqlIdentifiers::dataTables())
        listed << t.toLower();
    QStringList present;
    for (const QSqlRecord& r : tables.value())
        present << r.value(0).toString();
    listed.sort();
    present.sort();
    EXPECT_EQ(listed, present);
}
