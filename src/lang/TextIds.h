#pragma once

// Text-table entries that several modules show.
namespace TextIds {
constexpr int Done = 98;        // "操作完成"
constexpr int NoRight = 130;    // "您不具备该操作的权限"
constexpr int RoleLayout = 717; // role layout applied, "%s" = the role
} // namespace TextIds
