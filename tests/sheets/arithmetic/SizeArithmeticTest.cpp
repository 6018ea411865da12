/*
 * Checks the size-chart number helpers. ParseMeasure reads decimals, whole-inch and fraction
 * notation such as 12'1/2, and anything it cannot read as 0. FormatInchFraction and FormatNumber
 * write values back as text. ToInchText turns typed decimals into inch notation. ReadDecimal and
 * ReadInch are stricter readers that return no value for bad input. Most cases are tables of text
 * and expected value, checked in a loop with the input attached to each failure.
 */
#include "sheets/SizeArithmetic.h"
#include "sheets/SizeGradingStep.h"

#include <QLocale>

#include <cmath>
#include <gtest/gtest.h>

using namespace SizeArithmetic;

namespace {
struct ParseCase
{
    const char* Text;
    double Expected;
};

struct FormatCase
{
    double Value;
    const char* Expected;
};
} // namespace

TEST(SheetArithmeticTest, measures_read_as_decimals_inches_and_fractions_and_anything_else_as_zero)
{
    // Unreadable text gives 0, not a partial value. "12'1" is 0 while "12'" is 12, and "1'1/2/3"
    // is 0. A leading minus covers the whole value, so "-2'1/2" is −2.5. A double quote works like
    // the apostrophe: "1\"1/4" is 1.25.
    const ParseCase cases[] = {
        {"", 0},        {".", 0},         {"-", 0},         {"1..2", 0},    {"1'1/", 0},      {"-'1/2", -0.5},
        {"-.5", -0.5},  {"12'1/2", 12.5}, {"-2'1/2", -2.5}, {"1/2", 0.5},   {"1\"1/4", 1.25}, {"12'", 12},
        {"12'1", 0},    {"1/0", 0},       {"1'1/0", 0},     {"abc", 0},     {"12.5", 12.5},   {"5.", 5},
        {"-7", -7},     {"-1/4", -0.25},  {"1/-2", 0},      {"1'2'1/2", 0}, {" 12", 0},       {"1-2", 0},
        {"1.5'1/2", 0}, {"'1/2", 0.5},    {"1'/2", 1},      {"1'1/2/3", 0}, {"-0'1/2", -0.5},
    };
    for (const ParseCase& c : cases) {
        EXPECT_DOUBLE_EQ(ParseMeasure(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
    }
    // Full-width digits are not measurements.
    EXPECT_EQ(ParseMeasure(QStringLiteral("１２")), 0.0);
    // More digits than a double holds read as 0, not as infinity.
    EXPECT_EQ(ParseMeasure(QString(400, QLatin1Char('9'))), 0.0);
    // A 400-digit denominator overflows a double as well, and the whole text reads as 0.
    EXPECT_EQ(ParseMeasure(QStringLiteral("1'1/") + QString(400, QLatin1Char('9'))), 0.0);
}

TEST(SheetArithmeticTest, inch_fractions_never_write_whole_units_as_fractions)
{
    // Values within 0.0004 of a whole number are written as that whole: 12.9996 becomes 13, and
    // −0.0004 becomes 0 without a minus sign. 0.3 gives 3/10, so denominators are not limited to
    // powers of two.
    const FormatCase cases[] = {
        {0.9996, "1"},   {-2.9996, "-3"},  {0.0004, "0"},      {-0.0004, "0"},
        {-0.9996, "-1"}, {0.3, "3/10"},    {2.5, "2'1/2"},     {12.9996, "13"},
        {12.0004, "12"}, {-2.5, "-2'1/2"}, {-0.25, "-1/4"},    {3, "3"},
        {-1.0004, "-1"}, {0.5, "1/2"},     {12.125, "12'1/8"}, {1e20, "100000000000000000000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatInchFraction(c.Value), QString::fromUtf8(c.Expected)) << c.Value;
    }
}

TEST(SheetArithmeticTest, inch_fractions_read_back_within_a_thousandth)
{
    // Every 1/64 step from −100 to 100, 12 801 values in all, must survive formatting and parsing
    // within 0.001.
    for (int i = -100 * 64; i <= 100 * 64; ++i) {
        const double x = i / 64.0;
        const QString text = FormatInchFraction(x);
        EXPECT_NEAR(ParseMeasure(text), x, 0.001) << x << " " << text.toStdString();
    }
}

TEST(SheetArithmeticTest, numbers_are_rounded_to_six_decimals_with_a_dot_in_every_locale)
{
    const QLocale previous;
    // A German default locale uses a decimal comma, so this shows that FormatNumber still writes a
    // dot.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 72 − 72.1 is not exactly −0.1 in binary, but it rounds to −0.1 at six decimals. −0.0000001
    // and −0.0 print as 0 without a sign, and NaN and infinity print as 0.
    const FormatCase cases[] = {
        {72 - 72.1, "-0.1"}, {-0.0000001, "0"}, {-0.0, "0"}, {1.23456789, "1.234568"}, {1e16, "10000000000000000"},
        {2.5, "2.5"},        {-3, "-3"},        {NAN, "0"},  {INFINITY, "0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.Value), QString::fromUtf8(c.Expected)) << c.Value;
    }
    EXPECT_EQ(FormatInchFraction(1.25e7 + 0.5), QStringLiteral("12500000'1/2"));
    // Only EXPECT checks run above, so this restore is always reached and later tests see the
    // earlier default locale.
    QLocale::setDefault(previous);
}

TEST(SheetArithmeticTest, typed_decimals_become_inches_only_with_the_inch_box)
{
    EXPECT_EQ(ToInchText(QStringLiteral("12.5"), true), QStringLiteral("12'1/2"));
    EXPECT_EQ(ToInchText(QStringLiteral("0.25"), true), QStringLiteral("1/4"));
    EXPECT_EQ(ToInchText(QStringLiteral(".5"), true), QStringLiteral("1/2"));
    EXPECT_EQ(ToInchText(QStringLiteral("12.5"), false), QStringLiteral("12.5"));
    // Only non-negative decimals with a dot are converted. Whole numbers, negatives, inch text,
    // trailing letters, a lone dot and empty text come back unchanged.
    for (const char* kept : {"3", ".", "1..2", "-1.5", "1'1/2", "1.5a", ""}) {
        EXPECT_EQ(ToInchText(QString::fromUtf8(kept), true), QString::fromUtf8(kept)) << kept;
    }
}

TEST(SheetArithmeticTest, grading_readers_refuse_what_they_cannot_read)
{
    using SizeGradingStep::ReadDecimal;
    using SizeGradingStep::ReadInch;
    // ReadDecimal accepts only non-negative plain decimals. Negative, fraction, inch, full-width
    // or malformed text gives no value.
    for (const char* bad : {"", ".", "1..2", "-2", "1'1/", "1'2", "１２", "2a", "1/2"}) {
        EXPECT_FALSE(ReadDecimal(QString::fromUtf8(bad)).has_value()) << bad;
    }
    EXPECT_EQ(ReadDecimal(QStringLiteral("2")), 2.0);
    EXPECT_EQ(ReadDecimal(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(ReadDecimal(QStringLiteral("5.")), 5.0);
    // ReadInch accepts a whole number alone or with an apostrophe, a fraction with or without a
    // leading apostrophe, and whole'fraction. It refuses negatives, decimals, a zero denominator
    // and incomplete parts such as "1/" or "/2".
    for (const char* bad : {"", ".", "1..2", "1'1/", "1'2", "1/0", "'", "/2", "1/", "-1", "1.5", "1'2'1/2", "1/2/3"}) {
        EXPECT_FALSE(ReadInch(QString::fromUtf8(bad)).has_value()) << bad;
    }
    EXPECT_EQ(ReadInch(QStringLiteral("12'1/2")), 12.5);
    EXPECT_EQ(ReadInch(QStringLiteral("1/4")), 0.25);
    EXPECT_EQ(ReadInch(QStringLiteral("'1/4")), 0.25);
    EXPECT_EQ(ReadInch(QStringLiteral("12'")), 12.0);
    EXPECT_EQ(ReadInch(QStringLiteral("3")), 3.0);
}
