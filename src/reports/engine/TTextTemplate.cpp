/*
 * Splits memo text into literal and bracketed expression segments and parses each expression once,
 * so later evaluation can walk the segment list. A "[" without its "]" or a bad expression fails
 * the whole text.
 */
#include "reports/engine/TTextTemplate.h"

#include "reports/engine/TReportError.h"

#include <QCoreApplication>

namespace {

// Index of the "]" closing the "[" at `open`, skipping quoted text and nested
// brackets; -1 when there is none.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // Scanning starts at the "[" itself, so quotes are only tracked inside brackets; in "[a =
        // ']']" the quoted "]" does not close the expression.
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'[')
            ++depth;
        else if (c == u']' && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace

Result<TTextTemplate> TTextTemplate::parse(const QString& text)
{
    TTextTemplate result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0) {
            // For example, "Total: [x] EUR" gives the literal "Total: ", the expression x and the
            // literal " EUR".
            result.FSegments.append({text.mid(pos), {}});
            break;
        }
        if (open > pos)
            result.FSegments.append({text.mid(pos, open - pos), {}});
        const qsizetype close = closingBracket(text, open);
        if (close < 0)
            return Result<TTextTemplate>::failure(
                int(TReportError::BadExpression),
                QCoreApplication::translate("TTextTemplate", "\"[\" without \"]\" in \"%1\"").arg(text));
        Result<TExpression> expression = TExpression::parse(text.mid(open + 1, close - open - 1));
        if (!expression)
            return Result<TTextTemplate>::failure(expression.code(), expression.message());
        result.FSegments.append({QString(), std::move(expression.value())});
        pos = close + 1;
    }
    return result;
}

const TExpression* TTextTemplate::soleExpression() const
{
    if (FSegments.size() == 1 && !FSegments.first().expression.isEmpty())
        return &FSegments.first().expression;
    return nullptr;
}

bool TTextTemplate::isStatic() const
{
    // Empty text yields no segments, so it counts as static and soleExpression() returns nullptr.
    return std::all_of(FSegments.begin(), FSegments.end(), [](const Segment& s) { return s.expression.isEmpty(); });
}
