/*
 * Checks a code against the user-code rule: first the length and leading dot, then each character
 * in turn.
 */
#include "base/UserCode.h"

bool IsValidUserCode(const QString& code)
{
    if (code.isEmpty() || code.size() > MaxUserCodeLength || code.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : code) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}
