#pragma once

#include "core/sysparams/ui/TSysParamsModule.h"
#include "core/users/ui/TUsersModule.h"

#include <memory>
#include <vector>

// The modules of subsystem 1, as the program lists them.
inline std::vector<std::unique_ptr<TModule>> CoreModules()
{
    std::vector<std::unique_ptr<TModule>> modules;
    modules.push_back(std::make_unique<TUsersModule>());
    modules.push_back(std::make_unique<TSysParamsModule>());
    return modules;
}
