#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <variant>

class TSysConfig;

// A key of SoftConfig.ini as the module that uses it declares it: section,
// key and the value a missing key reads as. Keys are declared once, at
// namespace scope beside the module's code, and read and written through
// TSysConfig::Read and Write. Every key object lists itself in declared(),
// so a test can hold the documented key table against the code.
class TConfigKeyBase
{
public:
    TConfigKeyBase(const TConfigKeyBase&) = delete;
    TConfigKeyBase& operator=(const TConfigKeyBase&) = delete;

    const QString& section() const { return FSection; }
    const QString& key() const { return FKey; }
    // The value a missing key reads as on `config` (computed defaults use its clock).
    virtual QVariant defaultVariant(const TSysConfig& config) const = 0;

    // Every key object of the process, in order of creation.
    static QList<const TConfigKeyBase*> declared();

protected:
    TConfigKeyBase(const char* section, const char* key);
    virtual ~TConfigKeyBase();

private:
    QString FSection;
    QString FKey;
};

// T is QString, int, bool or QDate. The default is a value, or a function of
// the configuration where it depends on the day ("today", "the current year").
template <typename T> class TConfigKey final : public TConfigKeyBase
{
public:
    using Computed = T (*)(const TSysConfig& config);

    TConfigKey(const char* section, const char* key, T defaultValue)
        : TConfigKeyBase(section, key), FDefault(std::move(defaultValue))
    {
    }
    TConfigKey(const char* section, const char* key, Computed defaultValue)
        : TConfigKeyBase(section, key), FDefault(defaultValue)
    {
    }

    T defaultValue(const TSysConfig& config) const
    {
        if (const Computed* computed = std::get_if<Computed>(&FDefault))
            return (*computed)(config);
        return std::get<T>(FDefault);
    }
    QVariant defaultVariant(const TSysConfig& config) const override
    {
        return QVariant::fromValue(defaultValue(config));
    }

private:
    std::variant<T, Computed> FDefault;
};
