/*
 * Reads the string keys for which a stored blank value must count as unset, falling back to each
 * key's default.
 */
#include "config/CoreKeys.h"
#include "config/SysConfig.h"

namespace {
QString nonBlank(const TSysConfig& config, const TConfigKey<QString>& key)
{
    const QString value = config.Read(key);
    // Read already supplies the default for a missing key; this also covers a key that is present
    // with an empty value.
    return value.isEmpty() ? key.defaultValue(config) : value;
}
} // namespace

QString CoreKeys::ReadLanguage(const TSysConfig& config)
{
    return nonBlank(config, Language);
}

QString CoreKeys::ReadSuiteKey(const TSysConfig& config)
{
    return nonBlank(config, SuiteKey);
}

QString CoreKeys::ReadConfigWord(const TSysConfig& config)
{
    return nonBlank(config, ConfigWord);
}
