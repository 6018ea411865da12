/*
 * Returns the version text fixed at build time by a macro.
 */
#include "base/BuildVersion.h"

QString BuildVersion()
{
    return QStringLiteral(PELMORA_BUILD_VERSION);
}
