#pragma once

#include <QString>
#include <optional>

// The checks of a password change, in order; the warning text of the first
// that fails, or nothing. All values are compared trimmed.
namespace TPasswordCheck {
std::optional<QString> Check(const QString& current, const QString& newPassword, const QString& confirmation);
}
