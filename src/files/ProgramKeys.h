#pragma once

#include "config/TConfigKey.h"

class TSysConfig;

// Settings of the external programs' hand-over.
namespace ProgramKeys {
// The key of the pattern-CAD programs' parameter text (text cipher, selector 0).
inline const TConfigKey<QString> CadHandOverKey{"Cipher", "CadHandOverKey", "KWR&BN"};
// A blank value reads as the default, as the other cipher keys do.
QString ReadCadHandOverKey(const TSysConfig& config);
} // namespace ProgramKeys
