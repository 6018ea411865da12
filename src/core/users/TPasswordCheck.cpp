/*
 * Trims the new password and its confirmation, then returns the warning of the first failed check:
 * new password empty, confirmation empty, the two differ, or the new one equals the trimmed
 * current password.
 */
#include "core/users/TPasswordCheck.h"

#include "lang/Texts.h"

std::optional<QString> TPasswordCheck::Check(const QString& current, const QString& newPassword,
                                             const QString& confirmation)
{
    const QString fresh = newPassword.trimmed();
    const QString again = confirmation.trimmed();
    if (fresh.isEmpty())
        return Txt(TTextId::EnterNewPassword);
    if (again.isEmpty())
        return Txt(TTextId::ConfirmNewPassword);
    if (fresh != again)
        return Txt(TTextId::NewPasswordsDiffer);
    if (fresh == current.trimmed())
        return Txt(TTextId::NewPasswordUnchanged);
    return std::nullopt;
}
