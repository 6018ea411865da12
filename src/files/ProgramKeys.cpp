#include "files/ProgramKeys.h"

#include "config/SysConfig.h"

QString ProgramKeys::ReadCadHandOverKey(const TSysConfig& config)
{
    const QString value = config.Read(CadHandOverKey);
    return value.isEmpty() ? CadHandOverKey.defaultValue(config) : value;
}
