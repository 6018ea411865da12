#pragma once

#include "support/TestInstallation.h"

// What the login and sign-up pages read from an installation: the picture library,
// skins, region table, distributor record and both language folders. It becomes the
// process's installation folder while it lives.
inline TestInstallation::Options LoginPageInstallation()
{
    return {.resourceLibraries = true,
            .skins = true,
            .signUpFiles = true,
            .languages = {QStringLiteral("CH_CN"), QStringLiteral("EN_US")},
            .current = true};
}
