/*
 * Builds the service settings in two layers: defaults() fills the suite's identifiers and the
 * default module rights. load() starts from those defaults and overrides each key found in the
 * [Account] section of an optional INI file. Missing or blank keys keep their defaults.
 */
#include "TAccountSettings.h"

#include "base/IniFile.h"
#include "core/account/AccountDefaults.h"

#include <QFileInfo>

namespace {
const QString Section = QStringLiteral("Account");

// Bits 1 to 4: pattern making, process sheets, designs, pattern templates.
constexpr qint64 DefaultModuleRights = 0x1E;
} // namespace

TAccountSettings TAccountSettings::defaults()
{
    TAccountSettings s;
    s.sid = AccountDefaults::SID;
    s.suiteKey = AccountDefaults::SuiteKey;
    s.updateHost = AccountDefaults::UpdateHost;
    s.defaultModuleRights = DefaultModuleRights;
    return s;
}

Result<TAccountSettings> TAccountSettings::load(const QString& fileName)
{
    TAccountSettings s = defaults();
    // An empty name or a missing file is not an error; the defaults are returned.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return s;
    if (!QFileInfo(fileName).isReadable())
        return Result<TAccountSettings>::failure(1, QStringLiteral("cannot read %1").arg(fileName));
    const TIniFile ini(fileName);
    auto text = [&](const char* key, const QString& fallback) {
        // A value of only blanks counts as missing and keeps the fallback.
        const QString v = ini.ReadString(Section, QLatin1String(key), QString()).trimmed();
        return v.isEmpty() ? fallback : v;
    };
    auto number = [&](const char* key, qint64 fallback) {
        bool ok = false;
        const qint64 v = ini.ReadString(Section, QLatin1String(key), QString()).trimmed().toLongLong(&ok);
        // A value that is not a decimal number keeps the fallback; "abc" and "0x10" both do.
        return ok ? v : fallback;
    };
    s.sid = text("SID", s.sid);
    s.suiteKey = text("SuiteKey", s.suiteKey);
    s.updateHost = text("UpdateHost", s.updateHost);
    s.serviceQQ = text("ServiceQQ", s.serviceQQ);
    s.serviceInfo = text("ServiceInfo", s.serviceInfo);
    s.defaultUserRights = number("DefaultUserRights", s.defaultUserRights);
    s.defaultModuleRights = number("DefaultModuleRights", s.defaultModuleRights);
    // Without the key, registrationOpen keeps its member default of false, which defaults() does
    // not change.
    s.registrationOpen = ini.ReadBool(Section, QStringLiteral("RegistrationOpen"), s.registrationOpen);
    return s;
}
