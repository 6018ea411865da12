#pragma once

#include "support/TestInstallation.h"

// The installation of the workspace tests: the picture libraries, skins and language
// files of this build. It becomes the process's installation folder while it lives.
class WorkspaceInstallation : public TestInstallation
{
public:
    WorkspaceInstallation()
        : TestInstallation(
              {.resourceLibraries = true, .skins = true, .languages = checkoutLanguages(), .current = true})
    {
    }
};
