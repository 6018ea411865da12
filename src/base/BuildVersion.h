#pragma once

#include <QString>

// This release's version: the build's project version with a fourth part
// ("1.0.0.0"). The update server publishes the same text with the release.
QString BuildVersion();
