/*
 * Validates the sign-up form and turns the account service's refusal codes into notices for the
 * user. Check runs its tests in a fixed order and stops at the first one that fails, returning the
 * field to blame with a message in the interface language. FailureMessage reads the answer's error
 * code and builds the matching text, inserting the account where the text has "%s".
 */
#include "core/account/TSignUpCheck.h"

#include "base/UserCode.h"
#include "core/account/TServiceAnswer.h"
#include "lang/Texts.h"

std::optional<TSignUpProblem> TSignUpCheck::Check(const TSignUpForm& f)
{
    // The account is trimmed, so a box holding only spaces counts as empty.
    if (f.account.trimmed().isEmpty())
        return TSignUpProblem{TSignUpField::Account, Txt(TTextId::SignUpChooseAccount)};
    // The account box is editable: the code must follow the rule every user code follows.
    if (!IsValidUserCode(f.account.trimmed()))
        return TSignUpProblem{TSignUpField::Account,
                              Txt(TTextId::AccountInvalid).replace(QLatin1String("%s"), f.account.trimmed())};
    if (f.password.isEmpty())
        return TSignUpProblem{TSignUpField::Password, Txt(TTextId::EnterPassword)};
    if (f.confirmation.isEmpty())
        return TSignUpProblem{TSignUpField::Confirmation, Txt(TTextId::EnterConfirmation)};
    // Both boxes are known to be non-empty here, so an empty confirmation gets EnterConfirmation
    // rather than ConfirmationDiffers.
    if (f.password != f.confirmation)
        return TSignUpProblem{TSignUpField::Confirmation, Txt(TTextId::ConfirmationDiffers)};
    // Province, city and county are checked in that order and share the ChooseRegion message; only
    // the field to focus differs.
    if (!f.provinceId)
        return TSignUpProblem{TSignUpField::Province, Txt(TTextId::ChooseRegion)};
    if (!f.cityId)
        return TSignUpProblem{TSignUpField::City, Txt(TTextId::ChooseRegion)};
    if (!f.countyId)
        return TSignUpProblem{TSignUpField::County, Txt(TTextId::ChooseRegion)};
    // At least one of the two industry boxes must be ticked.
    if (!f.garment && !f.bags)
        return TSignUpProblem{TSignUpField::Industry, Txt(TTextId::ChooseIndustry)};
    return std::nullopt;
}

QString TSignUpCheck::FailureMessage(const TServiceAnswer& answer, const QString& account)
{
    const QString code = answer.errorInfo();
    if (code == QLatin1String("NoSuchAccount"))
        return Txt(TTextId::AccountInvalid).replace(QLatin1String("%s"), account);
    if (code == QLatin1String("InvalidPassword"))
        return Txt(TTextId::AccountWrongPassword).replace(QLatin1String("%s"), account);
    if (code == QLatin1String("SameAccountAlreadyExist"))
        return Txt(TTextId::AccountRegistered);
    if (code == QLatin1String("RegistrationFailed"))
        return Txt(TTextId::SignUpFailed) + answer.value(QStringLiteral("MoreInfo"));
    // Any other code, including an empty one, gives an empty string.
    return QString();
}
