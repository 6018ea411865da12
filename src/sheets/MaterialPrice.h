#pragma once

#include <QString>
#include <QVariant>

// The price (单价) as the user types or pastes it: a decimal number that fits the price
// column (14 digits before the point, 4 after), in half- or full-width digits.
namespace MaterialPrice {

enum class TState
{
    Invalid,      // no keystroke or paste can make this a price
    Intermediate, // on the way to one ("" or "12.")
    Acceptable
};

// The text reduced to what is stored: blanks dropped, full-width digits and point made
// ASCII. Other characters are kept, so that the state shows them as invalid.
QString Normalised(const QString& text);
// The state of a normalised text.
TState Check(const QString& text);
// The value to bind for a price text: "0.0" when empty, else the normalised number; an
// invalid QVariant when the text is no price.
QVariant ToValue(const QString& text);

} // namespace MaterialPrice
