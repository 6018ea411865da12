/*
 * Stateless rules of the login. Check validates the panel's values. PortOf and StoredPassword
 * derive values from the form. Grant reads a successful LoginCheck answer, and FailureMessage
 * turns a failed one into a notice.
 */
#include "core/account/TLoginLogic.h"

#include "base/TextCipher.h"
#include "core/account/TServiceAnswer.h"
#include "lang/Texts.h"

#include <QUrl>

namespace {
} // namespace

std::optional<TLoginProblem> TLoginLogic::Check(const TLoginForm& f)
{
    // The order decides which field is reported: account fields first, then database fields. The
    // three database cases share one message and ask for the database panel. Passwords are not
    // trimmed, so a password made only of blanks passes.
    if (f.userCode.trimmed().isEmpty())
        return TLoginProblem{TLoginField::UserCode, Txt(TTextId::UserCodeEmpty)};
    if (f.password.isEmpty())
        return TLoginProblem{TLoginField::Password, Txt(TTextId::PasswordEmpty)};
    const QString database = Txt(TTextId::ConfigureDatabaseFirst);
    if (f.server.trimmed().isEmpty())
        return TLoginProblem{TLoginField::Server, database, true};
    if (f.dbUser.trimmed().isEmpty())
        return TLoginProblem{TLoginField::DBUser, database, true};
    if (f.dbPassword.isEmpty())
        return TLoginProblem{TLoginField::DBPassword, database, true};
    return std::nullopt;
}

int TLoginLogic::PortOf(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // Text that is not a number or lies outside 1..65535, such as "", "0" or "70000", gives 3306.
    return ok && port > 0 && port < 65536 ? port : 3306;
}

QString TLoginLogic::StoredPassword(const QString& userCode, const QString& password, const QString& loginKey,
                                    const QString& configWord)
{
    // Lower-casing the code makes "Admin" and "admin" share one per-user key.
    const QString userKey = EncryptText(userCode.toLower() + configWord, loginKey, 2);
    return EncryptText(password, userKey, 2);
}

TLoginGrant TLoginLogic::Grant(const TServiceAnswer& answer)
{
    TLoginGrant g;
    g.userRight = answer.value(QStringLiteral("UserRight")).trimmed().toLongLong();
    // Module rights arrive as any decimal; only the low 32 bits carry modules.
    const QString modules = answer.value(QStringLiteral("ModuleRight")).trimmed();
    bool ok = false;
    // Values above the qint64 range fail toLongLong and are read as unsigned. Either way only the
    // low 32 bits survive, taken as signed: "4294967295" gives -1, and "4294967297" gives 1.
    qint64 wide = modules.toLongLong(&ok);
    if (!ok)
        wide = static_cast<qint64>(modules.toULongLong());
    g.userTabRight = static_cast<qint32>(static_cast<quint32>(wide));
    g.serviceQQ = QUrl::fromPercentEncoding(answer.value(QStringLiteral("ServiceQQ")).toUtf8());
    g.serviceInfo = QUrl::fromPercentEncoding(answer.value(QStringLiteral("ServiceInfo")).toUtf8());
    // An SvrIP key that is missing or blank leaves svrIP unset.
    if (answer.has(QStringLiteral("SvrIP")) && !answer.value(QStringLiteral("SvrIP")).trimmed().isEmpty())
        g.svrIP = answer.value(QStringLiteral("SvrIP")).trimmed();
    return g;
}

QString TLoginLogic::FailureMessage(const TServiceAnswer& answer, const QString& userCode)
{
    const QString code = answer.errorInfo();
    // "%s" in the text is replaced by the user code.
    if (code == QLatin1String("NoSuchAccount"))
        return Txt(TTextId::AccountInvalid).replace(QLatin1String("%s"), userCode);
    if (code == QLatin1String("InvalidPassword"))
        return Txt(TTextId::AccountWrongPassword).replace(QLatin1String("%s"), userCode);
    if (answer.isEmpty())
        return QString();
    // Any other failure gives the LoginFailed text followed by all the answer's lines joined by CR
    // LF.
    return Txt(TTextId::LoginFailed) + answer.text();
}
