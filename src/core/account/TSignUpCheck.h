#pragma once

#include <QString>
#include <optional>

class TServiceAnswer;

// What the sign-up page holds when "注 册" is pressed.
struct TSignUpForm
{
    QString account;
    QString password;
    QString confirmation;
    std::optional<int> provinceId;
    std::optional<int> cityId;
    std::optional<int> countyId;
    bool garment = false;
    bool bags = false;
};

enum class TSignUpField
{
    Account,
    Password,
    Confirmation,
    Province,
    City,
    County,
    Industry,
};

struct TSignUpProblem
{
    TSignUpField field;
    QString message; // in the interface language
};

namespace TSignUpCheck {

// The first problem in the fixed order of the checks, or none.
std::optional<TSignUpProblem> Check(const TSignUpForm& form);

// The notice for a refused registration; empty for codes that get none.
QString FailureMessage(const TServiceAnswer& answer, const QString& account);

} // namespace TSignUpCheck
