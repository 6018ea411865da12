/*
 * Parses expressions with TExpression, evaluates them against a fixed row and compares the text
 * TValue::toText gives. This shows how operators treat mixed numbers, numeric text, empty text and
 * dates. Other tests check that parse errors quote the expression, that deep nesting is refused,
 * how TTextTemplate splits literal text from bracketed expressions, and how TValue formats and
 * compares values.
 */
#include "reports/engine/TExpression.h"
#include "reports/engine/TTextTemplate.h"
#include "reports/engine/TValue.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Fields resolve by name from a fixed row; PAGE is 3.
class FixedContext : public TExpressionContext
{
public:
    // The key is the dataset name and column joined by a dot. Any other field gives an invalid
    // QVariant.
    QVariant fieldValue(const TExprNode& field) override
    {
        const QString key = field.name + u'.' + field.column;
        if (key == u"ds.qty")
            return 4;
        if (key == u"ds.price")
            return QStringLiteral("2.50"); // money arrives as exact text
        if (key == u"ds.name")
            return QStringLiteral("大衣");
        if (key == u"ds.code")
            return QStringLiteral("007");
        if (key == u"ds.blank")
            return QString();
        if (key == u"ds.day")
            return QDate(2026, 3, 5);
        return {};
    }
    QVariant variable(const QString& name) override { return name == u"PAGE" ? QVariant(3) : QVariant(); }
    QVariant aggregateValue(const TExprNode&) override { return {}; }
};

// A parse failure is returned as "ERROR: " plus the message rather than asserted. A bad case then
// shows the parser's message in the mismatch output while the loop goes on.
QString evaluate(const QString& text)
{
    Result<TExpression> expression = TExpression::parse(text);
    if (!expression)
        return QStringLiteral("ERROR: ") + expression.message();
    FixedContext context;
    return TValue::toText(expression->evaluate(context));
}

} // namespace

TEST(TExpressionTest, evaluates_fields_literals_arithmetic_and_functions)
{
    // Each case pairs an expression with the exact expected text. For example, qty 4 times price
    // "2.50" gives "10": the numeric text is used as a number and toText drops the trailing zeros.
    const struct
    {
        const char* expression;
        const char* expected;
    } cases[] = {
        {R"(ds."qty" * ds."price")", "10"},
        {R"(ds."qty" + ds."blank")", "4"},   // empty size cells count as 0
        {R"(ds."code" + 'A')", "007A"},      // text joins
        {R"(ds."code" & ds."qty")", "0074"}, // & always joins
        {R"('第' + PAGE + '页')", "第3页"},
        {R"(ds.name + '（' + ds."code" + '）')", "大衣（007）"},
        {"(1 + 2) * 3 - 4 / 2", "7"},
        {"-2 * 3", "-6"},
        {"10 / 0", ""}, // no "inf" on paper
        {"IIF(ds.\"qty\" >= 4 AND NOT ds.\"qty\" = 5, 'many', 'few')", "many"},
        {"FORMAT(1234.5, '#,##0.00')", "1,234.50"},
        {"FORMAT(0.256, '0.0%')", "25.6%"},
        {R"(FORMAT(ds."day", 'yyyy/MM/dd'))", "2026/03/05"},
        {"ROUND(2.345, 2)", "2.35"},
        {"UPPER(TRIM('  ab '))", "AB"},
        {"[ds.\"qty\"] + [ds.\"qty\"]", "8"}, // bracketed sub-expressions
        {"'it''s'", "it's"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluate(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

TEST(TExpressionTest, reports_syntax_errors_with_the_expression)
{
    // Each string is incomplete, names an unknown identifier or function, or gives a function too
    // few arguments. Parse must fail, and its message must contain the whole input.
    for (const char* bad : {"1 +", "'open", "foo", "NOSUCH(1)", "SUM()", "IIF(1, 2)", "ds.", "(1"}) {
        const Result<TExpression> expression = TExpression::parse(QString::fromUtf8(bad));
        ASSERT_FALSE(expression.ok()) << bad;
        EXPECT_TRUE(expression.message().contains(QString::fromUtf8(bad))) << expression.message().toStdString();
    }
}

TEST(TExpressionTest, refuses_absurdly_deep_nesting_instead_of_overflowing_the_stack)
{
    // 100000 nested parentheses must fail with an error instead of recursing until the stack
    // overflows. 50 levels must still parse, so the depth limit lies between the two.
    const QString deep = QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_FALSE(TExpression::parse(deep).ok());
    EXPECT_TRUE(TExpression::parse(QString(50, u'(') + u'1' + QString(50, u')')).ok());
}

TEST(TTextTemplateTest, splits_literal_text_and_bracketed_expressions)
{
    const Result<TTextTemplate> text =
        TTextTemplate::parse(QStringLiteral(R"(款号：[ds."code"]，[IIF(1 = 1, ']', 'x')] 件)"));
    ASSERT_TRUE(text.ok()) << text.message().toStdString();
    // Five segments: the literal label, the code expression, the literal separator at index 2, the
    // IIF expression and the trailing literal. The ']' inside the quoted string must not close the
    // bracket early.
    ASSERT_EQ(text->segments().size(), 5);
    EXPECT_EQ(text->segments()[0].literal, QStringLiteral("款号："));
    EXPECT_EQ(text->segments()[1].expression.text(), QStringLiteral(R"(ds."code")"));
    EXPECT_EQ(text->segments()[3].expression.text(), QStringLiteral("IIF(1 = 1, ']', 'x')"));
    EXPECT_EQ(text->segments()[4].literal, QStringLiteral(" 件"));
    EXPECT_FALSE(TTextTemplate::parse(QStringLiteral("a [b")).ok());
}

TEST(TValueTest, formats_numbers_and_dates_and_leaves_other_text_alone)
{
    EXPECT_EQ(TValue::format(QStringLiteral("386.5500"), QStringLiteral("#,##0.00")), QStringLiteral("386.55"));
    // Rounding -0.001 to two places prints "0.00" with no minus sign.
    EXPECT_EQ(TValue::format(-0.001, QStringLiteral("0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(TValue::format(QStringLiteral("2026-03-15"), QStringLiteral("yyyy-MM-dd")), QStringLiteral("2026-03-15"));
    // Text that is neither a number nor a date passes through format unchanged.
    EXPECT_EQ(TValue::format(QStringLiteral("n/a"), QStringLiteral("0.00")), QStringLiteral("n/a"));
    // 0.1 + 0.2 is not exactly 0.3 in binary, yet toText prints "0.3".
    EXPECT_EQ(TValue::toText(0.1 + 0.2), QStringLiteral("0.3"));
    // Compared as text, "10" sorts before "9". A result of 1 shows that numeric text is compared
    // as a number.
    EXPECT_EQ(TValue::compare(QStringLiteral("10"), 9), 1);
}
