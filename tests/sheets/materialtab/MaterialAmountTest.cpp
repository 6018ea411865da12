/*
 * Checks the decimal helpers for material rows. Multiply turns a price and a quantity, given as
 * text or numbers, into an exact amount rounded to four places, or gives nothing for text that is
 * no number. Fits and IsWhole test a value against a decimal column and for being a whole number.
 */
#include "sheets/MaterialAmount.h"

#include <gtest/gtest.h>

// The amount of a material row comes from its decimal digits, never from binary floating
// point, so that what the user typed multiplies exactly.
TEST(MaterialAmount, multiplies_exactly_and_rounds_half_away_from_zero_to_four_places)
{
    struct Case
    {
        QVariant Price;
        QVariant Quantity;
        QString Amount;
    };
    // Rounding sends 1.00005 to 1.0001 and -1.00005 to -1.0001, away from zero, while 0.00004 goes
    // to 0. Trailing zeros are dropped, so 24.8000 × 120 gives 2976. A null or empty price counts
    // as zero. 99999999999999 squared keeps all 28 digits, 10^28 − 2·10^14 + 1.
    const QList<Case> cases = {
        {QStringLiteral("2.5"), QStringLiteral("4"), QStringLiteral("10")},
        {2.5, 4, QStringLiteral("10")},
        {0.1, 3, QStringLiteral("0.3")}, // 0.1 × 3 in doubles is 0.30000000000000004
        {QStringLiteral("19.999"), QStringLiteral("3"), QStringLiteral("59.997")},
        {QStringLiteral("1.00005"), QStringLiteral("1"), QStringLiteral("1.0001")},
        {QStringLiteral("-1.00005"), QStringLiteral("1"), QStringLiteral("-1.0001")},
        {QStringLiteral("0.00004"), QStringLiteral("1"), QStringLiteral("0")},
        {QStringLiteral(" 24.8000 "), QStringLiteral("120"), QStringLiteral("2976")},
        {QStringLiteral("1e2"), QStringLiteral("2.5"), QStringLiteral("250")},
        {QVariant(), QStringLiteral("4"), QStringLiteral("0")},
        {QString(), QStringLiteral("4"), QStringLiteral("0")},
        {QStringLiteral("99999999999999"), QStringLiteral("99999999999999"),
         QStringLiteral("9999999999999800000000000001")},
    };
    // value_or shows a missing result as ?, so a failed case prints readably instead of comparing
    // against an empty optional.
    for (const Case& c : cases)
        EXPECT_EQ(MaterialAmount::Multiply(c.Price, c.Quantity).value_or(QStringLiteral("?")), c.Amount)
            << c.Price.toString().toStdString() << " x " << c.Quantity.toString().toStdString();
}

TEST(MaterialAmount, text_that_is_no_number_gives_no_amount)
{
    // A comma as the decimal mark, a lone point and an exponent without digits are all refused.
    for (const char* text : {"abc", "2.5.1", "1,5", "--2", "12a", ".", "1e"})
        EXPECT_FALSE(MaterialAmount::Multiply(QString::fromLatin1(text), 2)) << text;
}

TEST(MaterialAmount, fits_tells_whether_a_decimal_column_takes_the_value)
{
    // A column of precision 18 and scale 4 leaves 14 integer digits, so fourteen nines with four
    // decimals fit and a 15-digit integer does not.
    EXPECT_TRUE(MaterialAmount::Fits(QStringLiteral("99999999999999.9999"), 18, 4));
    EXPECT_FALSE(MaterialAmount::Fits(QStringLiteral("99999999999999.99996"), 18, 4)); // rounds up to 15 digits
    EXPECT_FALSE(MaterialAmount::Fits(QStringLiteral("100000000000000"), 18, 4));
    EXPECT_TRUE(MaterialAmount::Fits(QStringLiteral("-5.25"), 18, 4));
    EXPECT_TRUE(MaterialAmount::IsWhole(QStringLiteral("12")));
    EXPECT_FALSE(MaterialAmount::IsWhole(QStringLiteral("12.5")));
}
