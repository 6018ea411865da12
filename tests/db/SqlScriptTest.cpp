#include "db/schema/SchemaInstaller.h"
#include "db/schema/SqlScript.h"
#include "db/SqlLike.h"

#include <gtest/gtest.h>

TEST(SqlScriptTest, splits_at_semicolons_outside_quotes_and_comments)
{
    const QString script = QStringLiteral("-- heading; not a statement\n"
                                          "INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s; \\\\'); \n"
                                          "UPDATE `we;ird` SET x = 'e\\'s;' -- trailing; comment\n"
                                          ";\n\n;  -- only a comment\n"
                                          "SELECT 1");
    const QStringList statements = SqlScript::split(script);
    ASSERT_EQ(statements.size(), 3) << statements.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(statements.at(0), QStringLiteral("INSERT INTO t VALUES ('a;b', \"c;d\", 'it''s; \\\\')"));
    EXPECT_TRUE(statements.at(1).startsWith(QStringLiteral("UPDATE `we;ird` SET x = 'e\\'s;'")));
    EXPECT_EQ(statements.at(2), QStringLiteral("SELECT 1"));
}

TEST(SqlScriptTest, a_procedure_is_one_statement)
{
    const QString script =
        QStringLiteral("-- what it does\nCREATE PROCEDURE p()\nBEGIN\n  SELECT 1;\n  SELECT 2;\nEND\n");
    const QStringList statements = SqlScript::split(script);
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements.first().startsWith(QStringLiteral("CREATE PROCEDURE p()")));
    EXPECT_TRUE(statements.first().endsWith(QStringLiteral("END")));
}

TEST(SqlLikeTest, escapes_wildcards_and_the_escape_character)
{
    const struct
    {
        QString text;
        QString pattern;
    } cases[] = {{QStringLiteral("50%"), QStringLiteral("%50\\%%")},
                 {QStringLiteral("a_b"), QStringLiteral("%a\\_b%")},
                 {QStringLiteral("x\\"), QStringLiteral("%x\\\\%")},
                 {QStringLiteral("款号"), QStringLiteral("%款号%")},
                 {QString(), QStringLiteral("%%")}};
    for (const auto& c : cases)
        EXPECT_EQ(SqlLike::contains(c.text), c.pattern) << c.text.toStdString();
    EXPECT_EQ(SqlLike::startsWith(QStringLiteral("T_1")), QStringLiteral("T\\_1%"));
}

TEST(SchemaServerCheck, only_mariadb_from_10_6_on_is_supported)
{
    const QList<QPair<QString, bool>> cases = {
        {QStringLiteral("10.11.6-MariaDB-0+deb12u1"), true},
        {QStringLiteral("10.6.18-MariaDB-log"), true},
        {QStringLiteral("11.4.2-MariaDB"), true},
        {QStringLiteral("10.5.23-MariaDB"), false},
        {QStringLiteral("8.0.36"), false},
        {QStringLiteral("8.0.36-MySQL Community Server"), false},
        {QString(), false},
    };
    for (const auto& [version, supported] : cases) {
        const Status s = SchemaInstaller::CheckServerVersion(version);
        EXPECT_EQ(s.ok(), supported) << version.toStdString();
        if (!supported) {
            EXPECT_TRUE(s.message().contains(QStringLiteral("MariaDB 10.6"))) << s.message().toStdString();
        }
    }
}
