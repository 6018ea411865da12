#include "sheets/MaterialPrice.h"
#include "sheets/ui/TMaterialPriceValidator.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct PriceCase
{
    const char* input;
    const char* typed;  // the field's text after typing the input key by key
    const char* pasted; // the field's text after pasting the input into the empty field
    const char* stored; // the value bound for the field's text ("" = refused)
};
} // namespace

TEST(MaterialPriceValidatorTest, the_price_field_keeps_a_decimal_number_typed_or_pasted)
{
    const QList<PriceCase> cases = {
        {"12.5", "12.5", "12.5", "12.5"},
        {"", "", "", "0.0"},
        {"0.1234", "0.1234", "0.1234", "0.1234"},
        {"0.12345", "0.1234", "", "0.1234"}, // a fifth decimal does not fit
        {"12a3", "123", "", "123"},
        {"1.2.3", "1.23", "", "1.23"},
        {"-5", "5", "", "5"},
        {" 3 5 ", "35", "35", "35"},
        {"１２．５", "12.5", "12.5", "12.5"}, // full-width digits and point
        {"12.", "12.", "12.", "12"},
        {"¥12", "12", "", "12"},
    };
    for (const PriceCase& c : cases) {
        QLineEdit typed;
        typed.setValidator(new TMaterialPriceValidator(&typed));
        // Key by key with the character as the key's text (full-width digits have no key code).
        for (const QChar ch : QString::fromUtf8(c.input))
            QTest::sendKeyEvent(QTest::Click, &typed, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        EXPECT_EQ(typed.text(), QString::fromUtf8(c.typed)) << c.input;

        QLineEdit pasted;
        pasted.setValidator(new TMaterialPriceValidator(&pasted));
        pasted.insert(QString::fromUtf8(c.input)); // what a paste does
        EXPECT_EQ(pasted.text(), QString::fromUtf8(c.pasted)) << c.input;

        const QVariant stored = MaterialPrice::ToValue(typed.text());
        EXPECT_EQ(stored.isValid() ? stored.toString() : QString(), QString::fromUtf8(c.stored)) << c.input;
    }
}
