#pragma once

#include "config/TConfigKey.h"

// Settings of the workspace itself.
namespace ShellKeys {
// The maker's site that the web-page tiles open.
inline const TConfigKey<QString> WebHost{"Server", "WebHost", "https://www.pelmora.net"};
} // namespace ShellKeys
