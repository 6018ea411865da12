#pragma once

#include <QString>

namespace DbConstants {
// The company branch every new row carries; the program never offers another.
inline const QString DefaultBranchCode = QStringLiteral("{BC7CCE93-213B-9CE5-51EE-3AC527721E6D}");
} // namespace DbConstants
