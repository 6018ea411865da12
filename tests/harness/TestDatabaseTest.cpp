/*
 * Checks that a TestDatabase creates a named database that stores and returns Chinese text, and
 * that the database is gone from the server once its owner is destroyed.
 */
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(TestDatabaseFixture, creates_databases_and_drops_them_afterwards)
{
    QString name;
    {
        TestDatabase db(QStringLiteral("harness"));
        name = db.createDatabase(QStringLiteral("x"));
        QSqlQuery q(db.connection(name));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (c VARCHAR(10))")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO t VALUES ('汉字')")));
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT c FROM t")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("汉字"));
    }
    // A second TestDatabase, opened after the first went out of scope, looks for the old name and
    // must find no database.
    TestDatabase probe(QStringLiteral("probe"));
    QSqlQuery q(probe.connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(name)));
    EXPECT_FALSE(q.next());
}
