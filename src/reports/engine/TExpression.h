#pragma once

#include "base/Result.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

struct TExprNode;

// What an expression reads while it is evaluated.
class TExpressionContext
{
public:
    virtual ~TExpressionContext() = default;
    // The value of a field node (ds."column") in the current row of its dataset.
    virtual QVariant fieldValue(const TExprNode& field) = 0;
    // A system variable by its upper-case name (DATE, TIME, PAGE, TOTALPAGES, LINE).
    virtual QVariant variable(const QString& name) = 0;
    // The current value of the aggregate with this id.
    virtual QVariant aggregateValue(const TExprNode& aggregate) = 0;
};

// One node of a parsed expression.
struct TExprNode
{
    enum class Kind
    {
        Literal,
        Field,
        Variable,
        Unary,
        Binary,
        Call,
        Aggregate
    };
    Kind kind = Kind::Literal;
    QVariant value; // Literal
    QString name;   // dataset (Field), variable, function, operator
    QString column; // Field
    std::vector<std::unique_ptr<TExprNode>> args;
    // Aggregate: the data band it runs over (empty: the nearest one) and
    // whether it runs on without resetting.
    QString band;
    bool running = false;
    // Set by the evaluating engine: the aggregate's id or the field's binding.
    int slot = -1;

    QVariant evaluate(TExpressionContext& context) const;
};

// An expression without scripting: literals ('text', 12.5), fields
// (ds."column"), variables (DATE, TIME, PAGE, TOTALPAGES, LINE), arithmetic
// (+ - * /), joining (&, or + when a side is not a number), comparison
// (= <> < > <= >=), AND/OR/NOT, the functions IIF, FORMAT, ROUND, TRIM,
// UPPER, LOWER, and the aggregates SUM/AVG/MIN/MAX(expression[, band[, 2]])
// and COUNT(band[, 2]) (2: running, never reset).
class TExpression
{
public:
    TExpression() = default;
    static Result<TExpression> parse(const QString& text);

    QVariant evaluate(TExpressionContext& context) const;
    const QString& text() const { return FText; }
    bool isEmpty() const { return !FRoot; }

    // Every node of the tree (for checks and for binding aggregates).
    std::vector<TExprNode*> nodes() const;

private:
    QString FText;
    std::shared_ptr<TExprNode> FRoot;
};
