#pragma once

#include "core/account/TLoginSequence.h"

#include <QObject>
#include <QTest>
#include <optional>

// Runs a login to its end: the report of an incomplete form at once, otherwise the
// one the account service's answer leads to (events processed meanwhile).
inline TLoginSequence::Report RunLogin(const TLoginSequence& login, const TLoginForm& form,
                                       const TLoginSequence::Options& options = {})
{
    QObject context;
    std::optional<TLoginSequence::Report> report =
        login.Start(form, options, &context, [&](const TLoginSequence::Report& r) { report = r; });
    if (!report && !QTest::qWaitFor([&] { return report.has_value(); }, 30000))
        return {TLoginSequence::Outcome::ServiceRefused, std::nullopt, QStringLiteral("the login did not end")};
    return *report;
}
