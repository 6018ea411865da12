#pragma once

#include "base/Result.h"
#include "reports/engine/TExpression.h"

#include <QList>

// A memo's text split into literal parts and [expression] parts.
class TTextTemplate
{
public:
    struct Segment
    {
        QString literal;
        TExpression expression; // empty for a literal part
    };

    static Result<TTextTemplate> parse(const QString& text);

    const QList<Segment>& segments() const { return FSegments; }
    // The single expression when the text is exactly one "[...]" (its value
    // keeps its type, e.g. for spreadsheet cells); nullptr otherwise.
    const TExpression* soleExpression() const;
    bool isStatic() const;

private:
    QList<Segment> FSegments;
};
