#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QVariantList>

// One condition of a WHERE clause: SQL text with "?" placeholders and the values bound to
// them, in order. Column conditions come from SqlWhere, which checks the column names; a
// condition made from a bad name carries the failure instead of any text, and so does
// every condition combined from it. A default-made condition restricts nothing.
class SqlCondition
{
public:
    SqlCondition() = default;

    // A fragment written in the code, never taken from user text, with its own values
    // for its "?" placeholders; a different number of values is a failure.
    static SqlCondition raw(QString fragment, QVariantList values = {});
    // A condition that only carries `failure`.
    static SqlCondition failed(Status failure);
    // A condition that matches nothing ("1 = 0").
    static SqlCondition nothing();

    // All of the conditions; those that restrict nothing are left out, so none at all
    // restricts nothing.
    static SqlCondition all(const QList<SqlCondition>& conditions);
    // Any of the conditions; one that restricts nothing makes the whole restrict nothing,
    // and none at all matches nothing.
    static SqlCondition any(const QList<SqlCondition>& conditions);
    SqlCondition operator&&(const SqlCondition& other) const { return all({*this, other}); }
    SqlCondition operator||(const SqlCondition& other) const { return any({*this, other}); }

    bool isEmpty() const { return FSql.isEmpty(); }
    const Status& status() const { return FStatus; }
    // The text, without "WHERE"; empty when the condition restricts nothing or failed.
    const QString& sql() const { return FSql; }
    const QVariantList& values() const { return FValues; }

private:
    // How the text is joined at its top level, which decides where parentheses go.
    enum class Shape
    {
        Atom, // one comparison; never needs parentheses
        And,
        Or,
        Raw // unknown inside; always parenthesised when combined
    };
    friend class SqlWhere;
    SqlCondition(QString sql, QVariantList values, Shape shape);
    static SqlCondition join(const QList<SqlCondition>& parts, Shape shape);

    QString FSql;
    QVariantList FValues;
    Status FStatus;
    Shape FShape = Shape::Atom;
};
