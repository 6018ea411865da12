#pragma once

#include "config/TConfigKey.h"

// Keys of the start-up, the theme, the interface language and the cipher.
namespace CoreKeys {
inline const TConfigKey<QString> Language{"AutoInfo", "Language", "CH_CN"};
inline const TConfigKey<bool> BlackTheme{"AutoInfo", "BlackTheme", true};
// The role layout chosen last (TUserRole as a number).
inline const TConfigKey<int> UserRole{"AutoInfo", "UserRole", 0};
// Read only: while true the settings frame does not mark the chosen role.
inline const TConfigKey<bool> FirstLogin{"AutoInfo", "FirstLogin", true};
inline const TConfigKey<bool> AutoLogin{"AutoInfo", "AutoLogin", false};
// Port of the account service, written back at every start.
inline const TConfigKey<int> HttpPort{"Server", "HttpPort", 8001};
// Full path of the current language's resource-string file, for the web engine.
inline const TConfigKey<QString> LanguageFile{"Language", "File", QString()};
// Keys of the text cipher; an installation may set its own.
inline const TConfigKey<QString> SuiteKey{"Cipher", "SuiteKey", "Kormu@7391_!"};
inline const TConfigKey<QString> ConfigWord{"Cipher", "ConfigWord", "pelto"};

// Language, SuiteKey and ConfigWord: a blank value also reads as the default.
QString ReadLanguage(const TSysConfig& config);
QString ReadSuiteKey(const TSysConfig& config);
QString ReadConfigWord(const TSysConfig& config);
} // namespace CoreKeys
