/*
 * Maps a stored role number to TUserRole; e.g. 7 or -1 give urNone.
 */
#include "db/TUserRole.h"

TUserRole UserRoleFromInt(int value)
{
    return value >= 0 && value <= 6 ? static_cast<TUserRole>(value) : TUserRole::urNone;
}
