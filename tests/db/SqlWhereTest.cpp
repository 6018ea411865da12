#include "TrickyTexts.h"
#include "support/SchemaFixture.h"

#include "db/DbErrors.h"
#include "db/SqlWhere.h"

#include <QSqlRecord>
#include <functional>

namespace {
const QStringList Columns = {QStringLiteral("cName"), QStringLiteral("iState"), QStringLiteral("t.tMakeDate"),
                             QStringLiteral("1")};

struct WhereCase
{
    const char* name;
    std::function<void(SqlWhere&)> build;
    QString sql;
    QVariantList values;
};
} // namespace

TEST(SqlWhereTest, conditions_become_one_clause_with_every_value_bound_in_order)
{
    const QDateTime from(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime to(QDate(2024, 1, 31), QTime(23, 59));
    const WhereCase cases[] = {
        {"nothing added", [](SqlWhere&) {}, QString(), {}},
        {"equals, any letter case in, the listed spelling out",
         [](SqlWhere& w) { w.add(w.equals(QStringLiteral("CNAME"), QStringLiteral("O'Brien"))); },
         QStringLiteral("WHERE `cName` = ?"),
         {QStringLiteral("O'Brien")}},
        {"equals null is IS NULL",
         [](SqlWhere& w) { w.add(w.equals(QStringLiteral("iState"), QVariant())); },
         QStringLiteral("WHERE `iState` IS NULL"),
         {}},
        {"like escapes the user's wildcards",
         [](SqlWhere& w) { w.add(w.like(QStringLiteral("cName"), QStringLiteral("50%_a\\b"))); },
         QStringLiteral("WHERE `cName` LIKE ?"),
         {QStringLiteral("%50\\%\\_a\\\\b%")}},
        {"empty IN matches nothing",
         [](SqlWhere& w) { w.add(w.in(QStringLiteral("iState"), {})); },
         QStringLiteral("WHERE 1 = 0"),
         {}},
        {"IN has one placeholder per value",
         [](SqlWhere& w) {
             w.add(w.in(QStringLiteral("iState"), {1, 2, 3}));
         },
         QStringLiteral("WHERE `iState` IN (?, ?, ?)"),
         {1, 2, 3}},
        {"between on a qualified column",
         [&](SqlWhere& w) { w.add(w.between(QStringLiteral("T.TMAKEDATE"), from, to)); },
         QStringLiteral("WHERE `t`.`tMakeDate` BETWEEN ? AND ?"),
         {from, to}},
        {"an OR inside the AND is grouped",
         [](SqlWhere& w) {
             w.add(w.equals(QStringLiteral("cName"), QStringLiteral("a")));
             w.add(w.in(QStringLiteral("iState"), {1}) || w.isNull(QStringLiteral("iState")));
         },
         QStringLiteral("WHERE `cName` = ? AND (`iState` IN (?) OR `iState` IS NULL)"),
         {QStringLiteral("a"), 1}},
        {"an AND inside the OR is grouped, a raw fragment always",
         [](SqlWhere& w) {
             w.add((w.equals(QStringLiteral("cName"), QStringLiteral("a")) && w.equals(QStringLiteral("iState"), 2)) ||
                   w.raw(QStringLiteral("`1` > ? OR `1` < ?"), {5, 0}));
         },
         QStringLiteral("WHERE (`cName` = ? AND `iState` = ?) OR (`1` > ? OR `1` < ?)"),
         {QStringLiteral("a"), 2, 5, 0}},
        {"a question mark in quotes is no placeholder",
         [](SqlWhere& w) { w.add(w.raw(QStringLiteral("cName <> '?' AND iState = ?"), {1})); },
         QStringLiteral("WHERE cName <> '?' AND iState = ?"),
         {1}},
        {"no restriction drops out of AND and absorbs OR",
         [](SqlWhere& w) {
             w.add(SqlCondition() && w.equals(QStringLiteral("iState"), 1));
             w.add(w.equals(QStringLiteral("cName"), QStringLiteral("x")) || SqlCondition());
         },
         QStringLiteral("WHERE `iState` = ?"),
         {1}},
        {"any of nothing matches nothing",
         [](SqlWhere& w) { w.add(SqlCondition::any({})); },
         QStringLiteral("WHERE 1 = 0"),
         {}},
    };
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.name);
        SqlWhere where(Columns);
        c.build(where);
        EXPECT_TRUE(where.status().ok()) << where.status().message().toStdString();
        EXPECT_EQ(where.sql(), c.sql);
        EXPECT_EQ(where.values(), c.values);
    }
}

TEST(SqlWhereTest, a_name_outside_the_list_fails_and_never_reaches_the_text)
{
    const QString bad = QStringLiteral("cName; DROP TABLE Customers");
    struct Case
    {
        const char* name;
        QStringList columns;
        std::function<void(SqlWhere&)> build;
        TDbError error;
    };
    const Case cases[] = {
        {"equals", Columns, [&](SqlWhere& w) { w.add(w.equals(bad, 1)); }, TDbError::UnknownColumn},
        {"empty IN", Columns, [&](SqlWhere& w) { w.add(w.in(bad, {})); }, TDbError::UnknownColumn},
        {"inside an OR after a good condition", Columns,
         [&](SqlWhere& w) {
             w.add(w.isNull(QStringLiteral("cName")));
             w.add(w.like(QStringLiteral("cName"), QStringLiteral("x")) || w.isNull(bad));
             w.add(w.equals(QStringLiteral("iState"), 1));
         },
         TDbError::UnknownColumn},
        {"a listed table without its alias", Columns, [](SqlWhere& w) { w.add(w.isNull(QStringLiteral("tMakeDate"))); },
         TDbError::UnknownColumn},
        {"a bad list",
         {QStringLiteral("cName"), bad},
         [](SqlWhere& w) { w.add(w.isNull(QStringLiteral("cName"))); },
         TDbError::BadIdentifier},
        {"a raw fragment with too few values", Columns,
         [](SqlWhere& w) { w.add(w.raw(QStringLiteral("a = ? AND b = ?"), {1})); }, TDbError::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqlWhere where(c.columns);
        c.build(where);
        EXPECT_TRUE(where.status().is(c.error)) << where.status().code();
        EXPECT_FALSE(where.status().message().isEmpty());
        // A caller that forgot to look at the status reads nothing rather than everything.
        EXPECT_EQ(where.sql(), QStringLiteral("WHERE 1 = 0"));
        EXPECT_TRUE(where.values().isEmpty());
    }
}

class SqlWhereQueryTest : public SchemaFixture
{
protected:
    QStringList Names(const SqlWhere& where) const
    {
        EXPECT_TRUE(where.status().ok()) << where.status().message().toStdString();
        Result<QList<QSqlRecord>> rows = Sql().select(QStringLiteral("SELECT cName FROM Customers c ") + where.sql() +
                                                          QStringLiteral(" ORDER BY MID"),
                                                      where.values());
        EXPECT_TRUE(rows.ok()) << rows.message().toStdString();
        QStringList names;
        for (const QSqlRecord& r : rows.ok() ? rows.value() : QList<QSqlRecord>())
            names << r.value(0).toString();
        return names;
    }
};

TEST_F(SqlWhereQueryTest, lists_of_any_length_and_tricky_texts_find_exactly_their_rows)
{
    const QStringList texts = TrickyTexts();
    for (int i = 0; i < texts.size(); ++i)
        Exec(QStringLiteral("INSERT INTO Customers (MID, cName, tMakeDate) VALUES (?, ?, ?)"),
             {QStringLiteral("c%1").arg(i), texts.at(i), QDateTime(QDate(2024, 1, 1 + i), QTime(12, 0))});
    const QStringList columns = {QStringLiteral("c.MID"), QStringLiteral("c.cName"), QStringLiteral("c.tMakeDate")};

    QVariantList many;
    for (int i = 0; i < 5000; ++i)
        many << QStringLiteral("absent-%1").arg(i);
    many[1234] = QStringLiteral("c1");
    many[4999] = QStringLiteral("c3");
    const struct
    {
        QVariantList mids;
        QStringList found;
    } lists[] = {{{}, {}}, {{QStringLiteral("c2")}, {texts.at(2)}}, {many, {texts.at(1), texts.at(3)}}};
    for (const auto& l : lists) {
        SqlWhere where(columns);
        where.add(where.in(QStringLiteral("c.MID"), l.mids));
        EXPECT_EQ(Names(where), l.found) << l.mids.size();
    }

    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        SqlWhere exact(columns);
        exact.add(exact.equals(QStringLiteral("c.cName"), text));
        EXPECT_EQ(Names(exact), QStringList{text});
        SqlWhere contains(columns);
        contains.add(contains.like(QStringLiteral("c.cName"), text.mid(1)));
        EXPECT_EQ(Names(contains), QStringList{text});
    }

    SqlWhere window(columns);
    window.add(window.between(QStringLiteral("c.tMakeDate"), QDateTime(QDate(2024, 1, 2), QTime(0, 0)),
                              QDateTime(QDate(2024, 1, 3), QTime(23, 59))) ||
               window.equals(QStringLiteral("c.cName"), texts.last()));
    window.add(window.raw(QStringLiteral("c.cName <> ?"), {texts.at(2)}));
    EXPECT_EQ(Names(window), (QStringList{texts.at(1), texts.last()}));
}
