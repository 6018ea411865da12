#pragma once

#include <QString>

// Role layout of the workspace; stored as 0 to 6 in the order given.
enum class TUserRole : int
{
    urNone = 0,
    urDesigner = 1,
    urPlater = 2,
    urTemplater = 3,
    urBuyer = 4,
    urManager = 5,
    urServicer = 6,
};

// The role for a stored number; anything outside 0..6 is urNone.
TUserRole UserRoleFromInt(int value);
inline int UserRoleToInt(TUserRole role)
{
    return static_cast<int>(role);
}
