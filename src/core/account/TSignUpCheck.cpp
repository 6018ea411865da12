#include "core/account/TSignUpCheck.h"

#include "core/account/TServiceAnswer.h"
#include "lang/TMultiLang.h"

namespace {
QString text(const char* builtIn)
{
    return MultiLang().tr(QString::fromUtf8(builtIn));
}
} // namespace

std::optional<TSignUpProblem> TSignUpCheck::Check(const TSignUpForm& f)
{
    if (f.account.trimmed().isEmpty())
        return TSignUpProblem{TSignUpField::Account, text("请选择已登录的QQ号码作为注册帐号")};
    if (f.password.isEmpty())
        return TSignUpProblem{TSignUpField::Password, text("请输入密码")};
    if (f.confirmation.isEmpty())
        return TSignUpProblem{TSignUpField::Confirmation, text("请输入确认密码")};
    if (f.password != f.confirmation)
        return TSignUpProblem{TSignUpField::Confirmation, text("两次输入的密码不一致,请确认")};
    if (!f.provinceId)
        return TSignUpProblem{TSignUpField::Province, text("请选择您所在的区域")};
    if (!f.cityId)
        return TSignUpProblem{TSignUpField::City, text("请选择您所在的区域")};
    if (!f.countyId)
        return TSignUpProblem{TSignUpField::County, text("请选择您所在的区域")};
    if (!f.garment && !f.bags)
        return TSignUpProblem{TSignUpField::Industry, text("请选择您所在的行业")};
    return std::nullopt;
}

QString TSignUpCheck::FailureMessage(const TServiceAnswer& answer, const QString& account)
{
    const QString code = answer.errorInfo();
    if (code == QLatin1String("NoSuchAccount"))
        return text("帐号%s无效").replace(QLatin1String("%s"), account);
    if (code == QLatin1String("InvalidPassword"))
        return text("帐号%s的密码不正确").replace(QLatin1String("%s"), account);
    if (code == QLatin1String("SameAccountAlreadyExist"))
        return text("当前帐号已注册");
    if (code == QLatin1String("RegistrationFailed"))
        return text("注册失败,出错信息:\n") + answer.value(QStringLiteral("MoreInfo"));
    return QString();
}
