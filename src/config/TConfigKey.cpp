#include "config/TConfigKey.h"

namespace {
// Keys are made during static initialisation, before any thread starts.
QList<const TConfigKeyBase*>& registry()
{
    static QList<const TConfigKeyBase*> keys;
    return keys;
}
} // namespace

TConfigKeyBase::TConfigKeyBase(const char* section, const char* key)
    : FSection(QString::fromUtf8(section)), FKey(QString::fromUtf8(key))
{
    registry().append(this);
}

TConfigKeyBase::~TConfigKeyBase()
{
    registry().removeOne(this);
}

QList<const TConfigKeyBase*> TConfigKeyBase::declared()
{
    return registry();
}
