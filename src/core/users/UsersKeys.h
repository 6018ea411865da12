#pragma once

#include "config/TConfigKey.h"

// Keys of user management.
namespace UsersKeys {
// The password of new and reset users.
inline const TConfigKey<QString> InitialPassword{"Users", "InitialPassword", "123"};
} // namespace UsersKeys
