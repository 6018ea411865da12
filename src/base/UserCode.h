#pragma once

#include <QString>

// The rule every user code follows (account service, sign-up, paths built from a
// code): 1 to 20 characters (the width of the code columns), letters of any
// script, digits, '_', '-' and '.', not starting with '.'.
inline constexpr int MaxUserCodeLength = 20;
bool IsValidUserCode(const QString& code);
