/*
 * Formats the registered-user counter. Normalised raises low values to the fallback, Digits pads
 * the value to eight digits, and DigitResource names the picture for one digit.
 */
#include "core/account/TRegNum.h"

#include "core/account/AccountDefaults.h"

int TRegNum::Normalised(int value)
{
    return value < 3000 ? AccountDefaults::FallbackRegNum : value;
}

QString TRegNum::Digits(int value)
{
    return QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0'));
}

QString TRegNum::DigitResource(int value, int index)
{
    // For example, 3050 gives "00003050", and index 4 gives "Num_3".
    return QStringLiteral("Num_") + Digits(value).at(index);
}
