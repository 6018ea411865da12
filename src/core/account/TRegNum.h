#pragma once

#include <QString>

// The registered-user counter of the login panel.
namespace TRegNum {

// A value below 3000 is shown as 3050.
int Normalised(int value);
// Eight digits with leading zeros ("%.8d").
QString Digits(int value);
// The picture resource of digit i (0-based from the left): "Num_" + digit.
QString DigitResource(int value, int index);

} // namespace TRegNum
