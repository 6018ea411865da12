#include "core/users/TPasswordCheck.h"

#include "lang/TMultiLang.h"

std::optional<QString> TPasswordCheck::Check(const QString& current, const QString& newPassword,
                                             const QString& confirmation)
{
    const QString fresh = newPassword.trimmed();
    const QString again = confirmation.trimmed();
    if (fresh.isEmpty())
        return MultiLang().tr(QStringLiteral("请输入新密码"));
    if (again.isEmpty())
        return MultiLang().tr(QStringLiteral("请确认新密码"));
    if (fresh != again)
        return MultiLang().tr(QStringLiteral("两次输入的密码不一致,请重新输入"));
    if (fresh == current.trimmed())
        return MultiLang().tr(QStringLiteral("新密码与旧密码相同"));
    return std::nullopt;
}
