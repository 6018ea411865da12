/*
 * Gives the single program-wide registry, created on first use.
 */
#include "sheets/ui/TTabFormRegistry.h"

TTabFormRegistry& TabFormRegistry()
{
    static TTabFormRegistry registry;
    return registry;
}
